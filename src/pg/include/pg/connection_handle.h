#pragma once
#include <memory>

struct pg_conn;

namespace worvanta::pg {

struct ConnectionDeleter {
    void operator()(pg_conn* conn) const;
};

// Owns a session of the client library: finished when the handle goes.
using ConnectionHandle = std::unique_ptr<pg_conn, ConnectionDeleter>;

}  // namespace worvanta::pg
