/*
 * CompanySession opens one libpq connection to a test database and keeps a single transaction open
 * for its whole life: the constructor begins it and the destructor rolls it back, so nothing a
 * test stores outlasts the session. run wraps every statement in a savepoint, so a failing
 * statement comes back as an Outcome holding the server's message while the transaction stays
 * usable for the next call. Otherwise the Outcome holds the rows as optional texts, with null for
 * SQL NULL.
 */
#include "company_session.h"

#include <stdexcept>

#include "support/test_db.h"

namespace worvanta::sqltest {

namespace {

using ResultHandle = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Only for statements that return no rows: any status but PGRES_COMMAND_OK throws, naming the
// statement.
void mustRun(PGconn* conn, const char* sql) {
    ResultHandle r(PQexec(conn, sql), &PQclear);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
        throw std::runtime_error(std::string(sql) + ": " + PQerrorMessage(conn));
    }
}

}  // namespace

std::optional<std::string> Outcome::value(size_t row, size_t column) const {
    if (error) throw std::runtime_error("statement failed: " + *error);
    if (row >= rows.size() || column >= rows[row].size()) throw std::out_of_range("no such cell");
    return rows[row][column];
}

CompanySession::CompanySession(const std::string& database) : conn_(nullptr, &PQfinish) {
    const std::string port = std::to_string(testdb::port());
    const char* keywords[] = {"host", "port", "dbname", "user", "password", "sslmode", "client_encoding", nullptr};
    const char* values[] = {testdb::kHost,     port.c_str(), database.c_str(), testdb::kUser,
                            testdb::kPassword, "require",    "UTF8",           nullptr};
    conn_.reset(PQconnectdbParams(keywords, values, 0));
    // PQconnectdbParams returns null only when it cannot allocate, hence the fallback message.
    if (!conn_ || PQstatus(conn_.get()) != CONNECTION_OK) {
        throw std::runtime_error("cannot connect as varnok: " +
                                 std::string(conn_ ? PQerrorMessage(conn_.get()) : "out of memory"));
    }
    // Drops server notices, which libpq would otherwise print to stderr.
    PQsetNoticeProcessor(
        conn_.get(), [](void*, const char*) {}, nullptr);
    mustRun(conn_.get(), "BEGIN");
}

// Rolling back discards every row the session stored; the result is freed and its status ignored,
// so the destructor never throws.
CompanySession::~CompanySession() {
    if (conn_) {
        ResultHandle r(PQexec(conn_.get(), "ROLLBACK"), &PQclear);
    }
}

Outcome CompanySession::run(const std::string& sql, const std::vector<std::string>& params) {
    mustRun(conn_.get(), "SAVEPOINT statement");
    std::vector<const char*> values;
    for (const auto& p : params) values.push_back(p.c_str());
    ResultHandle r(PQexecParams(conn_.get(), sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                nullptr, nullptr, 0),
                   &PQclear);
    Outcome outcome;
    const auto status = PQresultStatus(r.get());
    // The primary message field has no severity prefix or detail lines, which lets tests compare
    // it with exact texts; rolling back to the savepoint clears the aborted state, without which
    // every later statement in the transaction would fail.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const char* primary = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
        outcome.error = primary ? primary : PQerrorMessage(conn_.get());
        mustRun(conn_.get(), "ROLLBACK TO SAVEPOINT statement");
        return outcome;
    }
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        auto& cells = outcome.rows.emplace_back();
        for (int col = 0; col < PQnfields(r.get()); ++col) {
            if (PQgetisnull(r.get(), row, col))
                cells.emplace_back(std::nullopt);
            else
                cells.emplace_back(PQgetvalue(r.get(), row, col));
        }
    }
    // Releasing keeps savepoints from piling up, since each run makes a new one under the same
    // name.
    mustRun(conn_.get(), "RELEASE SAVEPOINT statement");
    return outcome;
}

Outcome CompanySession::callImport(const std::string& function, const std::string& payload) {
    return run("SELECT * FROM " + function + "($1)", {payload});
}

std::vector<ResultColumn> CompanySession::describe(const std::string& sql) {
    ResultHandle r(PQexec(conn_.get(), sql.c_str()), &PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
        throw std::runtime_error(sql + ": " + PQerrorMessage(conn_.get()));
    }
    std::vector<ResultColumn> columns;
    for (int col = 0; col < PQnfields(r.get()); ++col) {
        columns.push_back({PQfname(r.get(), col), PQftype(r.get(), col), PQfmod(r.get(), col)});
    }
    return columns;
}

}  // namespace worvanta::sqltest
