/*
 * Checks matchingRows, which takes a row source, the column definitions, one filter text per
 * column by position and a regional form. It returns the indices of the rows whose cells, in their
 * shown text, contain every non-empty filter regardless of letter case. Each FilterCase runs
 * through the parameterized suite under the Romanian form. A last test puts a filter on a column
 * the source does not have.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "grid/row_filter.h"
#include "memory_row_source.h"
#include "support/case_name.h"

namespace worvanta::grid {
namespace {

using testing::MemoryRowSource;

const GridColumns kColumns{
    {"name", FieldKind::Text, 80, ColumnDisplay::Default},
    {"stamp", FieldKind::DateTime, 110, ColumnDisplay::DateTimeEditor},
    {"flag", FieldKind::Boolean, 40, ColumnDisplay::Default},
    {"amount", FieldKind::Float, 60, ColumnDisplay::Default},
    {"due", FieldKind::Date, 70, ColumnDisplay::Default},
};

// Row 2 starts with a capital beyond ASCII, row 3 has nulls in its first three columns, and row 4
// has an exponent amount and a due value that is not a date.
MemoryRowSource sampleRows() {
    return MemoryRowSource({
        {"Alpha BANK", "2024-01-02 10:00:00.25", "t", "100.5", "2045-01-15"},
        {"alphabet", "2024-01-03", "f", "-7", "2024-03-05"},
        {"\xC4\x82LINA", "2024-01-02 22:15:00", "t", std::nullopt, std::nullopt},  // ĂLINA
        {std::nullopt, std::nullopt, std::nullopt, "100", "2024-12-01"},
        {"Beta", "2024-02-02 10:00:00", "f", "1e+20", "infinity"},
    });
}

// filters holds entries by column position and may be shorter than kColumns; rows lists the
// expected source indices in ascending order.
struct FilterCase {
    const char* label;
    std::vector<QString> filters;
    std::vector<int> rows;
};

// Names the case in test output.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.label; }

class MatchingRowsTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(MatchingRowsTest, KeepsTheRowsThatContainEveryFilter) {
    const auto source = sampleRows();
    const FilterCase& c = GetParam();
    EXPECT_EQ(matchingRows(source, kColumns, c.filters, RegionalForm(engine::RegionalSettings::romanian())), c.rows)
        << c.label;
}

// Row 3's null name is why "a" keeps every row but 3. "0.5" finds row 0's 100.5 although the
// Romanian form shows it with a comma. "2045-01" finds nothing because due dates match only in the
// regional short form, while the unparsable "infinity" matches as sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchingRowsTest,
    ::testing::Values(FilterCase{"no filter keeps all", {}, {0, 1, 2, 3, 4}},
                      FilterCase{"empty entries keep all", {"", "", "", ""}, {0, 1, 2, 3, 4}},
                      FilterCase{"upper case finds lower", {"ALPHA"}, {0, 1}},
                      FilterCase{"lower case finds upper", {"bank"}, {0}}, FilterCase{"inner substring", {"PHAB"}, {1}},
                      FilterCase{"letters beyond ASCII fold too", {QString::fromUtf8("\xC4\x83lina")}, {2}},
                      FilterCase{"null cells never match", {"a"}, {0, 1, 2, 4}},
                      FilterCase{"shown date-editor text, not the raw value", {"", "2024-01-03 00:00"}, {1}},
                      FilterCase{"fraction hidden by the editor does not match", {"", ".25"}, {}},
                      FilterCase{"truth values by their shown word", {"", "", "TRU"}, {0, 2}},
                      FilterCase{"numbers as shown", {"", "", "", "100"}, {0, 3}},
                      FilterCase{"the regional decimal comma as shown", {"", "", "", "0,5"}, {0}},
                      FilterCase{"the invariant decimal point finds the shown comma", {"", "", "", "0.5"}, {0}},
                      FilterCase{"exponent letter folds", {"", "", "", "e2"}, {4}},
                      FilterCase{"dates in the regional short date", {"", "", "", "", "15.01.2045"}, {0}},
                      FilterCase{"the server's date form is not shown", {"", "", "", "", "2045-01"}, {}},
                      FilterCase{"a date of another shape as sent", {"", "", "", "", "INF"}, {4}},
                      FilterCase{"two filters must both hold", {"alpha", "", "t"}, {0}},
                      FilterCase{"nothing matches", {"zzz"}, {}}),
    worvanta::testing::PrintedName());

// narrow holds one value per row, so the "x" for kColumns' second column has no cell to test and
// both rows stay.
TEST(MatchingRows, FilterOnAColumnTheSourceLacksIsIgnored) {
    const MemoryRowSource narrow({{"a"}, {"b"}}, 1);
    EXPECT_EQ(matchingRows(narrow, kColumns, {"", "x"}, RegionalForm(engine::RegionalSettings::unitedStates())),
              (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace worvanta::grid
