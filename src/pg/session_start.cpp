#include "session_start.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "os/socket_wait.h"
#include "pg/connection_failure.h"

namespace worvanta::pg {

namespace {

using Clock = std::chrono::steady_clock;

std::string trimmed(std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

// The client library's words for an address that did not answer in time.
std::string timeoutMessage(pg_conn* conn) {
    const std::string host = PQhost(conn) != nullptr ? PQhost(conn) : "";
    const std::string address = PQhostaddr(conn) != nullptr ? PQhostaddr(conn) : "";
    const std::string port = PQport(conn) != nullptr ? PQport(conn) : "";
    std::string where = "\"" + host + "\"";
    if (!address.empty() && address != host) where += " (" + address + ")";
    return "connection to server at " + where + ", port " + port + " failed: timeout expired";
}

}  // namespace

StartedSession startSession(const std::vector<const char*>& keywords, const std::vector<const char*>& values,
                            int connectSeconds) {
    StartedSession session;
    session.conn.reset(PQconnectStartParams(keywords.data(), values.data(), 0));
    pg_conn* conn = session.conn.get();
    if (conn == nullptr) {
        session.message = "out of memory";
        return session;
    }
    // The server's error code comes only with the verbose form of its
    // errors; the message is given back in the usual form.
    PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    // As the client library's own blocking call: at least 2 seconds, counted
    // anew for each address it tries.
    const int limitSeconds = connectSeconds > 0 ? std::max(connectSeconds, 2) : 0;
    PostgresPollingStatusType state = PQstatus(conn) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    int socket = -1;
    Clock::time_point deadline{};
    bool timedOut = false;
    while (state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
        const int current = PQsocket(conn);
        if (current != socket) {
            socket = current;
            deadline = Clock::now() + std::chrono::seconds(limitSeconds);
        }
        int waitMilliseconds = -1;
        if (limitSeconds > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                timedOut = true;
                break;
            }
            waitMilliseconds = static_cast<int>(std::min<long long>(left, INT_MAX));
        }
        const os::SocketReady ready = os::waitForSocket(socket, state == PGRES_POLLING_WRITING, waitMilliseconds);
        if (!ready.readable && !ready.writable) continue;  // the time ran out; checked above
        state = PQconnectPoll(conn);
    }
    if (state == PGRES_POLLING_OK && !timedOut) {
        PQsetErrorVerbosity(conn, PQERRORS_DEFAULT);
        return session;
    }
    std::string message = trimmed(PQerrorMessage(conn));
    if (timedOut) message += (message.empty() ? "" : "\n") + timeoutMessage(conn);
    session.message = withoutVerboseParts(message, &session.sqlState);
    return session;
}

}  // namespace worvanta::pg
