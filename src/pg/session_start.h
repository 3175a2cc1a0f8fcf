#pragma once
#include <string>
#include <vector>

#include "pg/connection_handle.h"

namespace worvanta::pg {

// A session set up, or the reason it was not: the client library's message
// in its usual form, and the SQLSTATE of the error the server raised, if it
// raised one (empty otherwise).
struct StartedSession {
    ConnectionHandle conn;
    std::string message;
    std::string sqlState;
};

// Connects with the keywords and values (null-terminated arrays in step),
// waiting at most `connectSeconds` for each address tried (0: no limit), as
// the client library's blocking call would; the server's error code is
// kept, which that call's message alone does not carry.
StartedSession startSession(const std::vector<const char*>& keywords, const std::vector<const char*>& values,
                            int connectSeconds);

}  // namespace worvanta::pg
