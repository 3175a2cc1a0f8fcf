#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "pg/parameters.h"
#include "pg/result_handle.h"

struct pg_result;

namespace worvanta::pg {

class Connection;
class OperationProgress;

struct RunOptions {
    // Told of bytes sent and rows read, asked whether to stop; may be null.
    OperationProgress* progress = nullptr;
    // Frees the parameters' texts once the client library holds its copy.
    bool releaseParamsWhenSent = false;
    // When set, takes each released text instead of freeing it (to reuse
    // its memory).
    std::function<void(std::string&&)> takeReleasedValue;
    // When set, the rows stream one by one (single-row mode) into this
    // callback, and the returned result holds only the columns' description.
    std::function<void(const pg_result*)> onRow;
};

// Runs a parsed statement once over the connection with its parameters bound
// as text (never spliced into the statement). The statement is sent without
// blocking, so progress is reported and a cancel is taken at any moment:
// before anything was sent it stops at once; afterwards the server is asked
// to cancel and its answer is read to the end.
//
// Throws DbError with the server's primary message, or the network's
// message, when it fails; ConnectionLost (the session is then closed) when
// the session broke; StatementCancelled when stopped before sending, when
// the server confirms the cancel, or, for streamed rows, whenever a cancel
// was asked for (a read has no effect to wait for).
ResultHandle runStatement(Connection& connection, const ParsedStatement& statement, Parameters& params,
                          const RunOptions& options = {});

}  // namespace worvanta::pg
