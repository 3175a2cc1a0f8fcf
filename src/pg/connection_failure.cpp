/*
 * Turns the client library's connection error texts into the user's messages. isRaisedByServer and
 * withoutVerboseParts both rely on severityAt, which recognises the library's "SEVERITY:  " form.
 * connectionFailureMessage picks a Romanian lead by searching for known phrases.
 * withoutVerboseParts rewrites a verbose message line by line, dropping label lines and lifting
 * out the error code. The last two builders put a fixed Romanian text before the library's words.
 */
#include "pg/connection_failure.h"

#include <cctype>

namespace worvanta::pg {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A word in capitals right before ":  " at the start of a line or after
// the library's "failed: " (several addresses give several lines).
bool severityAt(std::string_view text, std::size_t start) {
    // Example: "FATAL:  no" gives end 5, and substr(5,3) is ":  ", so true; "ERROR: x" has one
    // space and fails.
    std::size_t end = start;
    while (end < text.size() && std::isupper(static_cast<unsigned char>(text[end])) != 0) ++end;
    return end > start && text.substr(end, 3) == ":  ";
}

// An SQLSTATE and its ": " at `at`: five digits or capitals.
bool sqlStateAt(std::string_view text, std::size_t at) {
    // Length checked first, so the reads below stay in range. "28P01: " passes; "28p01: " fails on
    // the lower-case letter.
    if (at + 7 > text.size() || text.substr(at + 5, 2) != ": ") return false;
    for (std::size_t i = at; i < at + 5; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c) == 0 && std::isupper(c) == 0) return false;
    }
    return true;
}

bool verboseOnlyLine(std::string_view line) {
    // Each label ends with a colon and two spaces and must start the line.
    for (const std::string_view label : {"LOCATION:  ", "SCHEMA NAME:  ", "TABLE NAME:  ", "COLUMN NAME:  ",
                                         "DATATYPE NAME:  ", "CONSTRAINT NAME:  "}) {
        if (line.substr(0, label.size()) == label) return true;
    }
    return false;
}

}  // namespace

bool isRaisedByServer(std::string_view libpqMessage) {
    if (severityAt(libpqMessage, 0)) return true;
    constexpr std::string_view kFailed = "failed: ";
    // Every occurrence of "failed: " is tried, stepping one past the last match.
    for (std::size_t at = libpqMessage.find(kFailed); at != std::string_view::npos;
         at = libpqMessage.find(kFailed, at + 1)) {
        if (severityAt(libpqMessage, at + kFailed.size())) return true;
    }
    // Each line after a line break is tried too, for messages with several lines.
    for (std::size_t at = libpqMessage.find('\n'); at != std::string_view::npos; at = libpqMessage.find('\n', at + 1)) {
        if (severityAt(libpqMessage, at + 1)) return true;
    }
    return false;
}

std::string connectionFailureMessage(const std::string& server, int port, const std::string& libpqMessage) {
    const std::string where = "Serverul " + server + ":" + std::to_string(port);
    std::string lead;
    // The first phrase found wins. A message that names both SSL support and a certificate gets
    // the SSL lead.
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
        // This lead opens with a different Romanian phrase, so it does not use where.
        lead = "Legatura cu serverul " + server + ":" + std::to_string(port) +
               " s-a intrerupt in timpul conectarii; verificati reteaua si incercati din nou.";
    } else {
        lead = where +
               " nu poate fi contactat; verificati legatura la retea si adresa serverului, apoi incercati "
               "din nou.";
    }
    // The library's text always follows after one line break.
    return lead + "\n" + libpqMessage;
}

std::string withoutVerboseParts(std::string_view verboseMessage, std::string* sqlState) {
    std::string message;
    std::size_t start = 0;
    // Using <= lets the last segment after a final line break run once. For "A\n" the empty second
    // line makes "A\n", and the trim below removes it.
    while (start <= verboseMessage.size()) {
        std::size_t end = verboseMessage.find('\n', start);
        if (end == std::string_view::npos) end = verboseMessage.size();
        std::string line(verboseMessage.substr(start, end - start));
        if (!verboseOnlyLine(line)) {
            // The severity's ":  " comes at the line's start or after the
            // library's "failed: ".
            for (std::size_t at = line.find(":  "); at != std::string::npos; at = line.find(":  ", at + 1)) {
                std::size_t word = at;
                while (word > 0 && std::isupper(static_cast<unsigned char>(line[word - 1])) != 0) --word;
                // The candidate is skipped unless capitals come right before the colon, they form
                // a severity, and a valid code follows.
                if (word == at || !severityAt(line, word) || !sqlStateAt(line, at + 3)) continue;
                // Only the first code found is stored; codes on later lines are still removed.
                if (sqlState != nullptr && sqlState->empty()) *sqlState = line.substr(at + 3, 5);
                line.erase(at + 3, 7);
                // At most one code is removed per line.
                break;
            }
            // Kept lines are joined by single breaks, so dropped lines leave no blank line behind.
            if (!message.empty()) message += '\n';
            message += line;
        }
        if (end == verboseMessage.size()) break;
        start = end + 1;
    }
    while (!message.empty() && message.back() == '\n') message.pop_back();
    return message;
}

std::string roleLoginRefusedMessage(const std::string& role, const std::string& server, int port,
                                    const std::string& libpqMessage) {
    return "Serverul " + server + ":" + std::to_string(port) + " nu a primit parola rolului " + role +
           ", cu care programul se conecteaza: parola rolului a fost schimbata pe server sau programul a fost "
           "construit cu alta. Nici o operatie nu se poate face pana nu este refacuta. Contactati administratorul.\n" +
           libpqMessage;
}

std::string connectionLostMessage(const std::string& libpqMessage) {
    std::string message =
        "Legatura cu serverul s-a pierdut; verificati reteaua si incercati din nou (programul se conecteaza din nou "
        "la urmatoarea operatie).";
    // An empty library text adds nothing, so no trailing break appears.
    if (!libpqMessage.empty()) message += "\n" + libpqMessage;
    return message;
}

}  // namespace worvanta::pg
