/*
 * A named statement run through a Connection, whose result is kept only when the statement returns
 * rows. Parameters are set by name on params_, which is built from the parsed statement's names,
 * and then execute hands the parsed statement and parameters to runStatement. Each execute first
 * drops any earlier result. rowCount, columnCount and value read the kept result; the counts give
 * 0 when there is none, and value throws.
 */
#include "pg/command.h"

#include <libpq-fe.h>

#include "pg/connection.h"
#include "pg/db_error.h"
#include "pg/result_handle.h"
#include "pg/statement_runner.h"

namespace worvanta::pg {

// Defined here, so the header needs only a forward declaration and a unique_ptr.
struct Command::Result {
    ResultHandle rows;
};

Command::Command(std::string name, Connection& connection, std::string statement)
    : name_(std::move(name)),
      connection_(connection),
      statement_(std::move(statement)),
      parsed_(statement_),
      params_(parsed_.names()) {}

Command::~Command() = default;

void Command::setParam(std::string_view name, std::string value) { params_.set(name, std::move(value)); }

void Command::execute() { execute(nullptr, false); }

void Command::execute(OperationProgress* progress, bool releaseParamsWhenSent,
                      std::function<void(std::string&&)> takeReleased) {
    // Closed first, so a run that throws leaves the command closed instead of showing the previous
    // statement's rows.
    close();
    RunOptions options;
    options.progress = progress;
    options.releaseParamsWhenSent = releaseParamsWhenSent;
    options.takeReleasedValue = std::move(takeReleased);
    ResultHandle rows = runStatement(connection_, parsed_, params_, options);
    // Any other status, such as a statement that returns no rows, leaves the command closed and
    // lets the result go.
    if (PQresultStatus(rows.get()) == PGRES_TUPLES_OK) {
        result_ = std::make_unique<Result>();
        result_->rows = std::move(rows);
    }
}

bool Command::isOpen() const { return result_ != nullptr; }

void Command::close() { result_.reset(); }

// Both counts read 0 on a closed command rather than throwing, unlike value().
int Command::rowCount() const { return result_ ? PQntuples(result_->rows.get()) : 0; }

int Command::columnCount() const { return result_ ? PQnfields(result_->rows.get()) : 0; }

}  // namespace worvanta::pg

namespace worvanta::pg {

std::string_view Command::value(int row, int column) const {
    if (!result_) throw DbError("Comanda " + name_ + " nu are rezultat");
    pg_result* rows = result_->rows.get();
    // Out-of-range cells throw a DbError that names the row, column and command.
    if (row < 0 || row >= PQntuples(rows) || column < 0 || column >= PQnfields(rows)) {
        throw DbError("Celula (" + std::to_string(row) + ", " + std::to_string(column) + ") nu exista in " + name_);
    }
    // The view points into the kept result and should not be used after close() or another
    // execute().
    return {PQgetvalue(rows, row, column), static_cast<std::size_t>(PQgetlength(rows, row, column))};
}

}  // namespace worvanta::pg
