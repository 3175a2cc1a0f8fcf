#include "pg/connection_failure.h"

#include <cctype>

namespace worvanta::pg {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A word in capitals right before ":  " at the start of a line or after
// the library's "failed: " (several addresses give several lines).
bool severityAt(std::string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && std::isupper(static_cast<unsigned char>(text[end])) != 0) ++end;
    return end > start && text.substr(end, 3) == ":  ";
}

}  // namespace

bool isRaisedByServer(std::string_view libpqMessage) {
    if (severityAt(libpqMessage, 0)) return true;
    constexpr std::string_view kFailed = "failed: ";
    for (std::size_t at = libpqMessage.find(kFailed); at != std::string_view::npos;
         at = libpqMessage.find(kFailed, at + 1)) {
        if (severityAt(libpqMessage, at + kFailed.size())) return true;
    }
    for (std::size_t at = libpqMessage.find('\n'); at != std::string_view::npos; at = libpqMessage.find('\n', at + 1)) {
        if (severityAt(libpqMessage, at + 1)) return true;
    }
    return false;
}

std::string connectionFailureMessage(const std::string& server, int port, const std::string& libpqMessage) {
    const std::string where = "Serverul " + server + ":" + std::to_string(port);
    std::string lead;
    if (contains(libpqMessage, "does not support SSL")) {
        lead = where +
               " nu ofera o conexiune criptata (SSL), iar programul o cere, asa ca nu i s-a trimis nici o "
               "parola; anuntati administratorul serverului.";
    } else if (contains(libpqMessage, "certificate")) {
        lead = where +
               " nu a dovedit ca este serverul asteptat (certificatul lui nu a trecut verificarea), asa ca "
               "nu i s-a trimis nici o parola; anuntati administratorul serverului.";
    } else if (contains(libpqMessage, "Connection refused")) {
        lead = where +
               " refuza conexiunea; verificati ca serverul de baze de date functioneaza si ca adresa si "
               "portul sunt corecte, apoi incercati din nou.";
    } else if (contains(libpqMessage, "server closed the connection") || contains(libpqMessage, "reset by peer") ||
               contains(libpqMessage, "EOF detected")) {
        lead = "Legatura cu serverul " + server + ":" + std::to_string(port) +
               " s-a intrerupt in timpul conectarii; verificati reteaua si incercati din nou.";
    } else {
        lead = where +
               " nu poate fi contactat; verificati legatura la retea si adresa serverului, apoi incercati "
               "din nou.";
    }
    return lead + "\n" + libpqMessage;
}

std::string connectionLostMessage(const std::string& libpqMessage) {
    std::string message =
        "Legatura cu serverul s-a pierdut; verificati reteaua si incercati din nou (programul se conecteaza din nou "
        "la urmatoarea operatie).";
    if (!libpqMessage.empty()) message += "\n" + libpqMessage;
    return message;
}

}  // namespace worvanta::pg
