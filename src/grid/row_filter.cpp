/*
 * Selects the source rows that pass the grid's column filters. matchingRows parses each column's
 * filter text with parseFilter. Each filter it understands becomes a CellTest, which keeps the
 * parsed filter and a TextMatch of its text. Every source row is then run through all the tests in
 * source order, and a row is kept only when each test passes. The cancellable form asks `stopped`
 * every 4096 rows. filterError reuses the same parse and returns only its message.
 */
#include "grid/row_filter.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "filter_expression.h"
#include "grid/cell_format.h"
#include "text_match.h"

namespace worvanta::grid {
namespace {

constexpr int kRowsBetweenChecks = 4096;

// Turns a three-way comparison into the test's answer. Contains, Between, Empty and NotEmpty are
// decided in passes, so here they give false.
bool holds(int comparison, FilterTest test) {
    switch (test) {
        case FilterTest::Equal:
            return comparison == 0;
        case FilterTest::NotEqual:
            return comparison != 0;
        case FilterTest::Less:
            return comparison < 0;
        case FilterTest::LessOrEqual:
            return comparison <= 0;
        case FilterTest::Greater:
            return comparison > 0;
        case FilterTest::GreaterOrEqual:
            return comparison >= 0;
        case FilterTest::Contains:
        case FilterTest::Between:
        case FilterTest::Empty:
        case FilterTest::NotEmpty:
            break;
    }
    return false;
}

// A value the server sent as a number against a typed one: exactly when it
// reads as a decimal of up to 38 digits, else as a double (NaN above every
// number, as the server orders it). nullopt: no number at all.
std::optional<int> compareNumber(std::string_view raw, const ExactDecimal& operand) {
    // Exact comparison first. The double comparison is used only when the value does not read as
    // an exact decimal, so NaN passes "> 100" and fails "= 100".
    ExactDecimal value;
    if (readServerDecimal(raw, value)) return compareDecimals(value, operand);
    double approximate = 0;
    if (!serverDouble(raw, approximate)) return std::nullopt;
    if (std::isnan(approximate)) return 1;
    const double other = toDouble(operand);
    return approximate < other ? -1 : (approximate > other ? 1 : 0);
}

// One column's test of its cells.
class CellTest {
public:
    CellTest(int column, const GridColumn& columnDef, ColumnFilter filter, const RegionalForm& form)
        : column_(column), columnDef_(columnDef), filter_(std::move(filter)), form_(form), text_(filter_.text) {}

    // First settles null and empty cells by the test, then compares the value by the filter's
    // operand kind.
    bool passes(const RowSource& source, int row) const {
        const bool null = source.isNull(row, column_);
        const std::string_view raw = null ? std::string_view() : source.raw(row, column_);
        const bool empty = null || raw.empty();
        switch (filter_.test) {
            case FilterTest::Empty:
                return empty;
            case FilterTest::NotEmpty:
                return !empty;
            case FilterTest::NotEqual:
                // An empty cell is not the value either, as in spreadsheets.
                if (null) return true;
                break;
            default:
                // A null cell fails every test other than Empty, NotEmpty and NotEqual.
                if (null) return false;
                break;
        }
        switch (filter_.operand) {
            case ColumnFilter::Operand::Text: {
                // shownText writes into scratch_, which passes changes even though it is const, so
                // concurrent calls on one CellTest would share that buffer.
                const std::string_view shown = shownText(columnDef_, raw, form_, scratch_);
                if (filter_.test == FilterTest::Contains) return text_.isIn(shown);
                // Equal needs the whole shown text to match, and NotEqual needs it not to; letter
                // case does not count.
                return text_.isWhole(shown) == (filter_.test == FilterTest::Equal);
            }
            case ColumnFilter::Operand::Number: {
                const std::optional<int> low = compareNumber(raw, filter_.low);
                // A cell that reads as no number passes only NotEqual.
                if (!low) return filter_.test == FilterTest::NotEqual;
                if (filter_.test != FilterTest::Between) return holds(*low, filter_.test);
                // Both bounds are inclusive: "100..200" keeps 100, 150 and 200. The second
                // compareNumber has a value, because whether it finds a number depends only on
                // `raw`, which the first call already read.
                return *low >= 0 && *compareNumber(raw, filter_.high) <= 0;
            }
            case ColumnFilter::Operand::Date: {
                std::int64_t key = 0;
                // A cell that holds no readable date passes only NotEqual, just as for numbers.
                if (!serverDateKey(raw, key)) return filter_.test == FilterTest::NotEqual;
                if (filter_.test != FilterTest::Between) return holds(compareDate(key, filter_.lowDate), filter_.test);
                return compareDate(key, filter_.lowDate) >= 0 && compareDate(key, filter_.highDate) <= 0;
            }
        }
        return false;
    }

private:
    int column_;
    const GridColumn& columnDef_;
    ColumnFilter filter_;
    const RegionalForm& form_;
    TextMatch text_;
    mutable std::string scratch_;
};

}  // namespace

std::optional<std::vector<int>> matchingRows(const RowSource& source, const GridColumns& columns,
                                             const std::vector<QString>& filters, const RegionalForm& form,
                                             const std::function<bool()>& stopped) {
    std::vector<CellTest> tests;
    tests.reserve(filters.size());
    // Only columns present in the source, the column definitions and the filter list are tested;
    // any further filters are ignored.
    const int columnCount = std::min<int>(source.columnCount(), static_cast<int>(columns.size()));
    for (int column = 0; column < columnCount && column < static_cast<int>(filters.size()); ++column) {
        const auto at = static_cast<std::size_t>(column);
        ParsedFilter parsed = parseFilter(filters[at], columns[at], form);
        // An empty or unparsed filter text gives no filter, so that column filters nothing.
        if (parsed.filter) tests.emplace_back(column, columns[at], std::move(*parsed.filter), form);
    }
    std::vector<int> rows;
    const int rowCount = source.rowCount();
    // With no tests, every row passes in source order: five rows give 0, 1, 2, 3, 4.
    if (tests.empty()) {
        rows.resize(static_cast<std::size_t>(rowCount));
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    int sinceCheck = 0;
    for (int row = 0; row < rowCount; ++row) {
        // The first check comes at the 4096th row, so a small source is never asked about
        // stopping.
        if (++sinceCheck == kRowsBetweenChecks) {
            sinceCheck = 0;
            if (stopped && stopped()) return std::nullopt;
        }
        // all_of leaves at the first failing test, so later columns are not read for that row.
        if (std::all_of(tests.begin(), tests.end(), [&](const CellTest& test) { return test.passes(source, row); }))
            rows.push_back(row);
    }
    return rows;
}

std::vector<int> matchingRows(const RowSource& source, const GridColumns& columns, const std::vector<QString>& filters,
                              const RegionalForm& form) {
    // With no `stopped`, the cancellable form never returns nullopt, so the dereference always
    // finds a result.
    return *matchingRows(source, columns, filters, form, {});
}

QString filterError(const QString& text, const GridColumn& column, const RegionalForm& form) {
    return parseFilter(text, column, form).error;
}

}  // namespace worvanta::grid
