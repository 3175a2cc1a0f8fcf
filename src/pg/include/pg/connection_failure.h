#pragma once
#include <string>
#include <string_view>

#include "pg/db_error.h"

namespace worvanta::pg {

// A session that could not be set up for a reason of the connection itself
// (no answer, refused, broken, the server's encryption or certificate not
// as required); its message leads with what happened and what to do, then
// the client library's words.
class ConnectionFailed : public DbError {
public:
    using DbError::DbError;
};

// Whether the client library's message for a failed connection carries an
// error that a server raised (a wrong password, a missing database, a
// refusal of its access rules): the server's severity, a colon and two
// spaces, as the library writes every error it received.
bool isRaisedByServer(std::string_view libpqMessage);

// The user's message for a connection to server:port that failed with the
// client library's message: one Romanian sentence, a line break, the
// library's words.
std::string connectionFailureMessage(const std::string& server, int port, const std::string& libpqMessage);

// The client library's message in its usual form from its verbose one:
// the error code after each server severity ("FATAL:  28P01: ...") taken
// out and kept in *sqlState (the first one), the lines that only the
// verbose form has ("LOCATION:  ...", the object names) left out.
std::string withoutVerboseParts(std::string_view verboseMessage, std::string* sqlState);

// The server refused the role's password (SQLSTATE 28P01): the password
// every workstation uses was changed on the server, or the build carries
// another one. A Romanian sentence that asks for the administrator, then
// the client library's words.
std::string roleLoginRefusedMessage(const std::string& role, const std::string& server, int port,
                                    const std::string& libpqMessage);

// The user's message for a session that broke while a statement was under way.
std::string connectionLostMessage(const std::string& libpqMessage);

}  // namespace worvanta::pg
