#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "grid/exact_decimal.h"
#include "grid/grid_column.h"
#include "grid/regional_form.h"

namespace worvanta::grid {

// What a filter entry asks of a column's cells. In every column: text
// without an operator is looked for in the shown value ("contains"), in
// double quotes taken literally; "=" alone keeps the empty cells, "<>" alone
// those with a value. Text columns: "=text" the whole value, "<>text" any
// other. Number and date columns: "=", "<>", ">", ">=", "<", "<=" before a
// value, and "low..high" (either end may be left out) compare values as
// numbers or dates; a number or date without an operator, in the regional
// or the invariant form, is looked for as the column shows it.
enum class FilterTest {
    Contains,
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Between,
    Empty,
    NotEmpty
};

// A moment as yyyymmddhhmmss, or yyyymmdd when only the day was written
// (then compared with the cell's day). The infinities of the server's dates
// lie beyond every other.
struct DateBound {
    std::int64_t key = 0;
    bool dayOnly = false;
};

struct ColumnFilter {
    enum class Operand { Text, Number, Date };
    FilterTest test = FilterTest::Contains;
    Operand operand = Operand::Text;
    QString text;            // Text: the needle, in the form the cells show
    ExactDecimal low, high;  // Number: the value; Between: both ends
    DateBound lowDate, highDate;
};

struct ParsedFilter {
    std::optional<ColumnFilter> filter;  // none: the entry is empty
    QString error;                       // the user's message when not understood
};

ParsedFilter parseFilter(const QString& text, const GridColumn& column, const RegionalForm& form);

// yyyymmddhhmmss of a value in the server's form; false for another shape.
bool serverDateKey(std::string_view raw, std::int64_t& key);

// -1, 0 or 1: the cell's moment against the bound, by day for a day bound.
int compareDate(std::int64_t cellKey, const DateBound& bound);

}  // namespace worvanta::grid
