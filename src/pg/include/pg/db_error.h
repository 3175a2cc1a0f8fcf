#pragma once
#include "common/app_error.h"
#include "common/operation_cancelled.h"

namespace worvanta::pg {

// A failure of the database layer. The message is the server's own primary
// message text, the network's message, or the layer's own (missing column,
// unknown parameter).
class DbError : public AppError {
public:
    using AppError::AppError;
};

// The session broke while a statement was under way (the network went
// silent past the keepalive bound, or the server went away). Whether the
// statement took effect on the server is unknown. The session is closed;
// the next operation connects anew.
class ConnectionLost : public DbError {
public:
    using DbError::DbError;
};

// A statement stopped at the caller's request: either before anything was
// sent, or after the server confirmed the cancel (so it had no effect).
class StatementCancelled : public OperationCancelled {
public:
    StatementCancelled(const std::string& message, bool reachedServer)
        : OperationCancelled(message), reachedServer_(reachedServer) {}
    bool reachedServer() const { return reachedServer_; }

private:
    bool reachedServer_;
};

}  // namespace worvanta::pg
