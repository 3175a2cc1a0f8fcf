#pragma once

namespace worvanta::import {

// The phases the progress window names during an import and a "Cauta".
inline constexpr const char* kPhaseReadingFile = "Se citeste fisierul";
inline constexpr const char* kPhaseCheckingHeader = "Se verifica antetul";
inline constexpr const char* kPhasePreparingData = "Se pregatesc datele";
inline constexpr const char* kPhaseSending = "Se trimit datele la server";
inline constexpr const char* kPhaseServerSaving = "Serverul salveaza randurile";
inline constexpr const char* kPhaseReadingRows = "Se citesc randurile";

// A cancel is the user's decision, not a fault of the file: these messages
// go to the user as they are, without "Err - " and without the file's panel.
inline constexpr const char* kMessageCancelledNothingSent =
    "Importul a fost anulat inainte de trimiterea datelor; nimic nu a ajuns la server.";
inline constexpr const char* kMessageCancelledNothingStored =
    "Importul a fost anulat; serverul a confirmat ca nu a salvat nici un rand.";
inline constexpr const char* kMessageViewCancelled =
    "Citirea randurilor a fost anulata; tabelul arata randurile de dinainte.";
inline constexpr const char* kMessageStoredViewCancelled =
    "Fisierul Excel a fost preluat, dar citirea randurilor a fost anulata; apasati \"Cauta\" pentru a le vedea.";

// The connection broke during the insert function's call (reported with
// "Err - " like any failure of the call).
inline constexpr const char* kMessageOutcomeUnknown =
    "Legatura cu serverul s-a pierdut in timpul importului; nu se stie daca randurile au fost salvate. "
    "Apasati \"Cauta\" pentru a vedea ce s-a salvat.";

}  // namespace worvanta::import
