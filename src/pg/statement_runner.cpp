/*
 * Runs one parsed statement on a leased libpq session in nonblocking mode, so the caller can
 * cancel and see progress while it waits. runStatement checks the parameters and the cancel flag,
 * takes a lease and hands the work to StatementCall. StatementCall sends the statement, flushes it
 * while reporting acknowledged bytes, then reads results until the library has none left. Failures
 * end as DbError, StatementCancelled or ConnectionLost. A lost connection, or a throw that leaves
 * results unread, closes the connection so the next operation connects anew.
 */
#include "pg/statement_runner.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "pg/connection.h"
#include "pg/connection_failure.h"
#include "pg/db_error.h"
#include "pg/operation_progress.h"
#include "pg/socket_bytes.h"
#include "os/socket_wait.h"

namespace worvanta::pg {

// Lets ResultHandle free its result with PQclear when the handle goes out of scope.
void ResultDeleter::operator()(pg_result* result) const { PQclear(result); }

namespace {

using Clock = std::chrono::steady_clock;

// How long one wait on the socket lasts before the cancel flag is read again.
constexpr int kPollMilliseconds = 50;
// A cancel that reaches the server while it still reads the statement is
// ignored there, so it is repeated until the answer comes.
constexpr auto kCancelRepeat = std::chrono::milliseconds(400);
// Compared in finish, and only once a cancel was asked, to tell a server-side cancel from other
// errors.
constexpr const char* kSqlStateCancelled = "57014";

const char* const kMessageCancelledBeforeSending = "Operatia a fost anulata inainte de a trimite ceva la server";
const char* const kMessageCancelledByServer = "Operatia a fost anulata; serverul a oprit-o fara efect";

// Strips trailing newlines, carriage returns and spaces, so a library message that ends in a
// newline reads as one line.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

// Prefers the server's primary message field, then the result's whole error text, then the
// connection's message. So a server error shows its primary text alone.
std::string failureMessage(const pg_result* result, const pg_conn* conn) {
    if (result != nullptr) {
        if (const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) return primary;
        std::string message = trimmed(PQresultErrorMessage(result));
        if (!message.empty()) return message;
    }
    return trimmed(PQerrorMessage(conn));
}

// Text parameters go as C strings; a NUL byte would silently cut the value.
void rejectNulBytes(const Parameters& params) {
    // Null values are skipped; they go to the server as SQL NULL.
    for (std::size_t i = 0; i < params.values().size(); ++i) {
        const auto& value = params.values()[i];
        if (value && std::memchr(value->data(), '\0', value->size()) != nullptr) {
            throw DbError("Parametrul " + params.names()[i] + " contine caracterul NUL");
        }
    }
}

// One statement in flight on one session: sending, cancelling, reading.
class StatementCall {
public:
    // Keeps the raw session and a reference to the options; both must outlive the call.
    StatementCall(pg_conn* conn, const RunOptions& options) : conn_(conn), options_(options) {}
    // Frees the cancel object and, while the session still works, puts it back into blocking mode
    // for whatever runs on the connection next.
    ~StatementCall() {
        if (cancel_ != nullptr) PQfreeCancel(cancel_);
        if (PQstatus(conn_) == CONNECTION_OK) PQsetnonblocking(conn_, 0);
    }
    StatementCall(const StatementCall&) = delete;
    StatementCall& operator=(const StatementCall&) = delete;

    // Whether the session is free again (every result of the statement read).
    bool drained() const { return drained_; }

    bool cancelRequested() const { return options_.progress != nullptr && options_.progress->cancelRequested(); }

    // total is only an estimate of the bytes on the wire, for progress: the SQL plus 64, plus 8
    // and the length of each value. For example, 100 bytes of SQL with two 10-byte values give 100
    // + 64 + 2 × 18 = 200.
    void send(const ParsedStatement& statement, Parameters& params) {
        std::vector<const char*> values;
        std::size_t total = statement.sql().size() + 64;
        values.reserve(params.values().size());
        for (const auto& value : params.values()) {
            values.push_back(value ? value->c_str() : nullptr);
            total += 8 + (value ? value->size() : 0);
        }
        // Baseline taken before anything is sent, so report counts only this statement's bytes.
        const std::uint64_t before = socketBytesAcknowledged(PQsocket(conn_));
        if (PQsetnonblocking(conn_, 1) != 0) lost();
        // Parameter types are left to the server (as for a quoted literal), so a
        // text value compares with any character column or casts where needed.
        if (PQsendQueryParams(conn_, statement.sql().c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                              nullptr, nullptr, 0) == 0) {
            failedToSend();
        }
        // values points into params, so the release must come after PQsendQueryParams has queued
        // the message.
        if (options_.releaseParamsWhenSent) params.releaseValues(options_.takeReleasedValue);
        // Single-row mode must be set after the send and before any result is read; each row then
        // comes as its own result for onRow.
        if (options_.onRow && PQsetSingleRowMode(conn_) == 0) failedToSend();
        flush(total, before);
    }

    // Takes results while the library can give them without blocking; a null result means the
    // statement is done and the session is free. Otherwise it checks for a cancel, waits up to
    // kPollMilliseconds for input and consumes it. take collects rows, the final result and the
    // first failure; finish turns them into the outcome.
    ResultHandle answer() {
        ResultHandle final;
        ResultHandle failure;
        for (;;) {
            while (PQisBusy(conn_) == 0) {
                ResultHandle result(PQgetResult(conn_));
                if (!result) {
                    drained_ = true;
                    return finish(std::move(final), std::move(failure));
                }
                take(std::move(result), final, failure);
            }
            checkCancel();
            // A wait that times out with nothing to read just loops, so the cancel flag is read at
            // least once every kPollMilliseconds.
            if (os::waitForSocket(PQsocket(conn_), false, kPollMilliseconds).readable && PQconsumeInput(conn_) == 0)
                lost();
        }
    }

private:
    // PQflush returns 1 while data is still queued, 0 once all has gone and -1 on failure. Between
    // tries it reports progress, checks for a cancel and waits for the socket to become writable.
    void flush(std::size_t total, std::uint64_t before) {
        for (;;) {
            const int pending = PQflush(conn_);
            if (pending < 0) lost();
            if (pending == 0) break;
            report(total, before);
            checkCancel();
            const os::SocketReady ready = os::waitForSocket(PQsocket(conn_), true, kPollMilliseconds);
            // The server may answer (an error) before it took the whole message.
            if (ready.readable && PQconsumeInput(conn_) == 0) lost();
        }
        // Once the last byte has left, progress shows the full total and moves on to the
        // server-working state.
        if (options_.progress != nullptr) {
            options_.progress->bytesSent(total, total);
            options_.progress->serverWorking();
        }
    }

    // Counts the bytes acknowledged since the baseline, capped at total - 1 so the count never
    // reads complete before flush ends. For example, with total 200 and 250 acknowledged, it shows
    // 199.
    void report(std::size_t total, std::uint64_t before) const {
        if (options_.progress == nullptr) return;
        const std::uint64_t acknowledged = socketBytesAcknowledged(PQsocket(conn_)) - before;
        options_.progress->bytesSent(acknowledged < total ? static_cast<std::size_t>(acknowledged) : total - 1, total);
    }

    // Asks the server to cancel once the caller wants it, and again now and
    // then until the answer comes.
    void checkCancel() {
        if (!cancelRequested()) return;
        const Clock::time_point now = Clock::now();
        // The first request goes out at once; later ones at most once per kCancelRepeat.
        if (cancelAsked_ && now - lastCancel_ < kCancelRepeat) return;
        // If PQgetCancel returns null, it is tried again at the next repeat, while cancelAsked_ is
        // still set.
        if (cancel_ == nullptr) cancel_ = PQgetCancel(conn_);
        if (cancel_ != nullptr) {
            char error[256];
            // The error text is not read; the repeat covers a request that did not take.
            PQcancel(cancel_, error, sizeof error);
        }
        cancelAsked_ = true;
        lastCancel_ = now;
    }

    // Streamed rows go to onRow only until a cancel is asked, so no row is passed on after it.
    // TUPLES_OK and COMMAND_OK replace final, so the last one wins. Only the first error result is
    // kept.
    void take(ResultHandle result, ResultHandle& final, ResultHandle& failure) {
        switch (PQresultStatus(result.get())) {
            case PGRES_SINGLE_TUPLE:
                if (!cancelAsked_ && !cancelRequested()) {
                    options_.onRow(result.get());
                    ++rows_;
                    // Progress every 1024 rows, at 1024, 2048 and so on; finish reports the exact
                    // count.
                    if (options_.progress != nullptr && rows_ % 1024 == 0) options_.progress->rowsRead(rows_);
                }
                break;
            case PGRES_TUPLES_OK:
            case PGRES_COMMAND_OK:
                final = std::move(result);
                break;
            default:
                if (!failure) failure = std::move(result);
                break;
        }
    }

    // The session is checked first, so a dropped session is reported as lost rather than as a
    // statement error. A failure with the cancel SQLSTATE after a cancel becomes
    // StatementCancelled. A streamed statement is also reported cancelled once a cancel was asked,
    // even if it completed, because rows after the cancel were dropped. With neither a final
    // result nor a failure, the connection's message is used.
    ResultHandle finish(ResultHandle final, ResultHandle failure) {
        if (PQstatus(conn_) != CONNECTION_OK) lost();
        const bool streamed = static_cast<bool>(options_.onRow);
        if (failure) {
            const char* state = PQresultErrorField(failure.get(), PG_DIAG_SQLSTATE);
            if (cancelAsked_ && state != nullptr && std::strcmp(state, kSqlStateCancelled) == 0) {
                throw StatementCancelled(kMessageCancelledByServer, true);
            }
            throw DbError(failureMessage(failure.get(), conn_));
        }
        if (streamed && (cancelAsked_ || cancelRequested())) throw StatementCancelled(kMessageCancelledByServer, true);
        if (!final) throw DbError(failureMessage(nullptr, conn_));
        if (options_.progress != nullptr && streamed) options_.progress->rowsRead(rows_);
        return final;
    }

    // Tells a dead session from a send the library refused.
    [[noreturn]] void failedToSend() {
        if (PQstatus(conn_) != CONNECTION_OK) lost();
        throw DbError(failureMessage(nullptr, conn_));
    }

    [[noreturn]] void lost() { throw ConnectionLost(connectionLostMessage(trimmed(PQerrorMessage(conn_)))); }

    pg_conn* conn_;
    const RunOptions& options_;
    PGcancel* cancel_ = nullptr;
    bool cancelAsked_ = false;
    // Meaningful only while cancelAsked_ is set.
    Clock::time_point lastCancel_;
    std::size_t rows_ = 0;
    // Set only when PQgetResult returns null; runStatement closes the connection after a throw
    // when this is false.
    bool drained_ = false;
};

}  // namespace

// Parameters are checked before the lease is taken. The cancel flag is read again after the lease,
// so a cancel that came in the meantime still sends nothing.
ResultHandle runStatement(Connection& connection, const ParsedStatement& statement, Parameters& params,
                          const RunOptions& options) {
    rejectNulBytes(params);
    const auto cancelledBeforeSending = [&options] {
        return options.progress != nullptr && options.progress->cancelRequested();
    };
    if (cancelledBeforeSending()) throw StatementCancelled(kMessageCancelledBeforeSending, false);

    Connection::Lease lease(connection);
    if (cancelledBeforeSending()) throw StatementCancelled(kMessageCancelledBeforeSending, false);
    StatementCall call(lease.get(), options);
    try {
        call.send(statement, params);
        return call.answer();
    } catch (const ConnectionLost&) {
        connection.close();  // the next operation connects anew
        throw;
    } catch (...) {
        // A session left with a statement in flight is not used again.
        if (!call.drained()) connection.close();
        throw;
    }
}

}  // namespace worvanta::pg
