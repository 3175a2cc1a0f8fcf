#pragma once
#include <exception>
#include <string>

namespace worvanta::ui {

// What the user reads for an error: an AppError's own message; for an error
// that is not the program's own, a Romanian message that says what happened.
std::string userMessage(const std::exception& error);

inline constexpr const char* kOutOfMemoryMessage =
    "Memoria disponibila nu ajunge pentru aceasta operatie; inchideti alte programe sau folositi un fisier mai mic";
inline constexpr const char* kUnexpectedErrorPrefix = "Eroare neasteptata: ";
inline constexpr const char* kUnknownErrorMessage = "Eroare necunoscuta";

}  // namespace worvanta::ui
