/*
 * Runs a query's statement through runStatement in streaming mode and keeps its rows in a RowStore
 * owned by a Rows object. The query holds one Rows at a time plus a current row index. refresh is
 * fetch followed by adopt, so the old rows are replaced only after the new ones arrived in full;
 * open is refresh when nothing is held. Reads map each declared field through columnOf_ to a
 * result column, and isNull does the openness and bounds checks before the store is touched.
 */
#include "pg/query.h"

#include <libpq-fe.h>

#include <optional>

#include "pg/column_check.h"
#include "pg/connection.h"
#include "pg/db_error.h"
#include "pg/names.h"
#include "pg/result_handle.h"
#include "pg/row_store.h"
#include "pg/statement_runner.h"

namespace worvanta::pg {

Query::Rows::Rows() = default;
Query::Rows::~Rows() = default;

// parsed_ is built from statement_ after it was moved in, and params_ from parsed_, which works
// because the class declares them in that order.
Query::Query(std::string name, Connection& connection, std::string statement, FieldDefs fields)
    : name_(std::move(name)),
      connection_(connection),
      statement_(std::move(statement)),
      fields_(std::move(fields)),
      parsed_(statement_),
      params_(parsed_.names()) {}

Query::~Query() = default;

void Query::setParam(std::string_view name, std::string value) { params_.set(name, std::move(value)); }

void Query::setParamNull(std::string_view name) { params_.setNull(name); }

void Query::wipeParam(std::string_view name) { params_.wipe(name); }

void Query::open() {
    if (!isOpen()) refresh();
}

void Query::refresh() { adopt(fetch()); }

// The rows stream in one by one (the statement the server sees is the
// query's own) and are copied into a compact store; the columns are checked
// on the first row, and rows after a failed check are not kept.
std::unique_ptr<Query::Rows> Query::fetch(OperationProgress* progress) {
    auto rows = std::make_unique<Rows>();
    std::optional<DbError> columnError;
    RunOptions options;
    options.progress = progress;
    options.onRow = [&](const pg_result* row) {
        // After a failed column check, every later row returns here, so the statement still runs
        // to its end but nothing more is stored.
        if (columnError) return;
        // The store is created on the first row, once that row's columns were checked against the
        // declarations and its column count is known.
        if (!rows->store_) {
            try {
                rows->columnOf_ = mapDeclaredColumns(row, fields_, name_);
            } catch (const DbError& error) {
                columnError = error;
                return;
            }
            rows->store_ = std::make_unique<RowStore>(PQnfields(row));
        }
        rows->store_->appendRow(row);
    };
    const ResultHandle description = runStatement(connection_, parsed_, params_, options);
    // The column error is thrown only after runStatement has returned rather than from inside the
    // callback; the fresh Rows is dropped, so the query keeps what it had.
    if (columnError) throw *columnError;
    // When no rows streamed, the columns are checked against the description result instead, so an
    // empty result still fails on a missing declared column, and it gets an empty store.
    if (!rows->store_) {
        rows->columnOf_ = mapDeclaredColumns(description.get(), fields_, name_);
        rows->store_ = std::make_unique<RowStore>(PQnfields(description.get()));
    }
    rows->rowCount_ = rows->store_->rowCount();
    return rows;
}

std::unique_ptr<Query::Rows> Query::adopt(std::unique_ptr<Rows> rows) {
    // After the swap, `rows` holds the previous result (null when the query was closed), and it is
    // handed back to the caller to free.
    std::swap(result_, rows);
    current_ = result_->rowCount_ > 0 ? 0 : -1;
    return rows;
}

void Query::close() {
    result_.reset();
    current_ = -1;
}

bool Query::isOpen() const { return result_ != nullptr; }

int Query::rowCount() const { return result_ ? result_->rowCount_ : 0; }

void Query::setCurrentRow(int row) {
    if (row < 0 || row >= rowCount()) {
        throw DbError("Randul " + std::to_string(row) + " nu exista in " + name_);
    }
    current_ = row;
}

int Query::fieldIndex(std::string_view column) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (sameName(fields_[i].name, column)) return static_cast<int>(i);
    }
    return -1;
}

std::string Query::fieldText(std::string_view column) const {
    const int index = fieldIndex(column);
    if (index < 0) throw DbError("Coloana " + std::string(column) + " nu este declarata in " + name_);
    if (!isOpen()) throw DbError("Interogarea " + name_ + " nu este deschisa");
    // An open result without rows leaves current_ at -1, so every column reads as the empty text.
    if (current_ < 0) return {};
    return std::string(value(current_, index));
}

std::string_view Query::value(int row, int fieldIndex) const {
    // isNull performs the open and bounds checks that the columnOf_ lookup below relies on.
    if (isNull(row, fieldIndex)) return {};
    return result_->store_->value(row, result_->columnOf_[static_cast<std::size_t>(fieldIndex)]);
}

bool Query::isNull(int row, int fieldIndex) const {
    if (!isOpen()) throw DbError("Interogarea " + name_ + " nu este deschisa");
    if (row < 0 || row >= result_->rowCount_ || fieldIndex < 0 || fieldIndex >= static_cast<int>(fields_.size())) {
        throw DbError("Celula (" + std::to_string(row) + ", " + std::to_string(fieldIndex) + ") nu exista in " + name_);
    }
    return result_->store_->isNull(row, result_->columnOf_[static_cast<std::size_t>(fieldIndex)]);
}

}  // namespace worvanta::pg
