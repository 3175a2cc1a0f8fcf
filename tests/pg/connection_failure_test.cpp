// Telling the connection's own failures from a server's refusal, by the
// client library's message alone.
#include <gtest/gtest.h>

#include <string>

#include "pg/connection_failure.h"

namespace worvanta::pg {
namespace {

// isRaisedByServer judges from the library's text alone. A message counts as the server's when a
// severity such as "FATAL:" appears, even after an earlier address failed in the same text (second
// case). Refusals, timeouts, SSL failures, name lookups, a dropped link and a bad port count as
// the connection's own.
TEST(ConnectionFailure, ServerRaisedErrorsAreToldByTheirSeverity) {
    const struct {
        const char* message;
        bool server;
    } cases[] = {
        {"connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password authentication failed for user "
         "\"varnok\"",
         true},
        {"connection to server at \"::1\", port 5432 failed: Connection refused\n\tIs the server running on that host "
         "and accepting TCP/IP connections?\nconnection to server at \"127.0.0.1\", port 5432 failed: FATAL:  database "
         "\"x\" does not exist",
         true},
        {"FATAL:  no pg_hba.conf entry for host \"127.0.0.1\", user \"varnok\", database \"d\", no encryption", true},
        {"connection to server at \"127.0.0.1\", port 1 failed: Connection refused\n\tIs the server running on that "
         "host and accepting TCP/IP connections?",
         false},
        {"connection to server at \"10.0.0.1\", port 5432 failed: timeout expired", false},
        {"connection to server at \"127.0.0.1\", port 5432 failed: server does not support SSL, but SSL was required",
         false},
        {"connection to server at \"127.0.0.1\", port 5432 failed: SSL error: certificate verify failed", false},
        {"could not translate host name \"nu.exista\" to address: Name or service not known", false},
        {"connection to server at \"127.0.0.1\", port 5432 failed: server closed the connection unexpectedly", false},
        {"invalid port number: \"0\"", false},
    };
    // The message is streamed into the failure output so a mismatch names its case.
    for (const auto& c : cases) EXPECT_EQ(isRaisedByServer(c.message), c.server) << c.message;
}

// connectionFailureMessage(host, port, text) puts one sentence first, chosen by the kind of
// failure and naming host:port, then a newline and the library's text unchanged. A timeout and an
// unknown host name share one lead. A failed certificate check and a host-name mismatch share
// another. A closed connection and an SSL EOF share a third.
TEST(ConnectionFailure, EachKindLeadsWithItsSentenceThenTheLibrarysWords) {
    const struct {
        const char* libpq;
        const char* lead;
    } cases[] = {
        {"x failed: Connection refused", "Serverul db:5433 refuza conexiunea;"},
        {"x failed: timeout expired", "Serverul db:5433 nu poate fi contactat;"},
        {"could not translate host name \"db\" to address", "Serverul db:5433 nu poate fi contactat;"},
        {"x failed: server does not support SSL, but SSL was required",
         "Serverul db:5433 nu ofera o conexiune criptata (SSL)"},
        {"x failed: SSL error: certificate verify failed", "Serverul db:5433 nu a dovedit ca este serverul asteptat"},
        {"x failed: server certificate for \"localhost\" does not match host name \"db\"",
         "Serverul db:5433 nu a dovedit ca este serverul asteptat"},
        {"x failed: server closed the connection unexpectedly",
         "Legatura cu serverul db:5433 s-a intrerupt in timpul conectarii;"},
        {"x failed: SSL SYSCALL error: EOF detected",
         "Legatura cu serverul db:5433 s-a intrerupt in timpul conectarii;"},
    };
    for (const auto& c : cases) {
        const std::string message = connectionFailureMessage("db", 5433, c.libpq);
        // rfind(lead, 0) == 0 holds only when the message starts with the lead.
        EXPECT_EQ(message.rfind(c.lead, 0), 0u) << message;
        // Everything after the first newline must be the library's text, word for word.
        EXPECT_EQ(message.substr(message.find('\n') + 1), c.libpq);
        // Equal first and last newline positions mean there is exactly one newline, so the lead
        // stays on a single line.
        EXPECT_EQ(message.find('\n'), message.rfind('\n')) << "one sentence, one line";
    }
}

// The server's error code taken from the verbose form, which is then given
// in the usual form.
TEST(ConnectionFailure, VerboseMessagesLoseTheirCodeAndLocation) {
    // withoutVerboseParts returns the usual form of the text and stores the five-character
    // SQLSTATE through its pointer, empty when there is none. For example, "FATAL:  28P01:
    // password..." becomes "FATAL:  password..." with "28P01". The LOCATION line is dropped, a
    // DETAIL line is kept, and a code counts only right after the severity, so the "ABCDE:" inside
    // the quoted role name stays.
    const struct {
        const char* verbose;
        const char* usual;
        const char* sqlState;
    } cases[] = {
        {"connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  28P01: password authentication failed "
         "for user \"varnok\"\nLOCATION:  auth_failed, auth.c:326",
         "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password authentication failed for user "
         "\"varnok\"",
         "28P01"},
        {"connection to server at \"::1\", port 5432 failed: Connection refused\n\tIs the server running?\n"
         "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  3D000: database \"x\" does not exist\n"
         "LOCATION:  InitPostgres, postinit.c:885",
         "connection to server at \"::1\", port 5432 failed: Connection refused\n\tIs the server running?\n"
         "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  database \"x\" does not exist",
         "3D000"},
        {"FATAL:  28000: no pg_hba.conf entry for host \"127.0.0.1\"\nDETAIL:  a detail\nLOCATION:  f, a.c:1",
         "FATAL:  no pg_hba.conf entry for host \"127.0.0.1\"\nDETAIL:  a detail", "28000"},
        {"connection to server at \"10.0.0.1\", port 5432 failed: timeout expired",
         "connection to server at \"10.0.0.1\", port 5432 failed: timeout expired", ""},
        {"invalid port number: \"0\"", "invalid port number: \"0\"", ""},
        // A text that only looks like a code after a severity is left alone.
        {"FATAL:  role \"ABCDE: x\" does not exist", "FATAL:  role \"ABCDE: x\" does not exist", ""},
    };
    for (const auto& c : cases) {
        std::string sqlState;
        // sqlState starts empty for each case, so an empty expectation checks that it also ends
        // empty for texts without a code.
        EXPECT_EQ(withoutVerboseParts(c.verbose, &sqlState), c.usual);
        EXPECT_EQ(sqlState, c.sqlState) << c.verbose;
    }
}

}  // namespace
}  // namespace worvanta::pg
