/*
 * Checks cellText, which turns a raw server value into the text a grid cell shows, across field
 * kinds, column displays and two regional forms. Each CellCase builds a GridColumn and a
 * RegionalForm, calls cellText and compares the result with the expected UTF-8 text. A missing raw
 * value stands for a null cell. The cases pin down several rules. The date editor always uses a
 * year-month-day, 24-hour form and drops fractions and zones. A plain date-time at midnight shows
 * the date alone. Numbers take the regional decimal separator, lose trailing zeros and get no
 * grouping.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "grid/cell_format.h"
#include "support/case_name.h"

namespace worvanta::grid {
namespace {

// Chooses the RegionalSettings factory the test uses: romanian() or unitedStates().
enum class Region { Romanian, UnitedStates };

struct CellCase {
    const char* label;
    Region region;
    FieldKind kind;
    ColumnDisplay display;
    // std::nullopt is a null cell. The test passes it as an empty string with the null flag set,
    // so a null can be told apart from an empty text value.
    std::optional<std::string> raw;
    // The expected cell text, read as UTF-8.
    const char* shown;
};

// Names the case in test output.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.label; }

class CellTextTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTextTest, ShowsTheValueInTheColumnsForm) {
    const CellCase& c = GetParam();
    // Only the kind and the display vary between cases; the name and the width of 80 stay the
    // same.
    const GridColumn column{"f", c.kind, 80, c.display};
    const RegionalForm form(c.region == Region::Romanian ? engine::RegionalSettings::romanian()
                                                         : engine::RegionalSettings::unitedStates());
    // The null flag comes from has_value(), not from the text. For example, "null shows nothing"
    // passes "" and true and expects "".
    EXPECT_EQ(cellText(column, c.raw.value_or(""), !c.raw.has_value(), form), QString::fromUtf8(c.shown)) << c.label;
}

// Short aliases keep each case on one line of the table below.
constexpr auto RO = Region::Romanian;
constexpr auto US = Region::UnitedStates;
constexpr auto DT = FieldKind::DateTime;
constexpr auto Num = FieldKind::Float;
constexpr auto Editor = ColumnDisplay::DateTimeEditor;
constexpr auto Plain = ColumnDisplay::Default;

// Worked examples. "-1234.50" under RO shows "-1234,5": the comma comes from the region and the
// trailing zero is dropped. "100.00" shows "100". "12345678901234567.25" keeps all 19 digits,
// which a double cannot hold. A text column shows "1234.50" unchanged, because only numeric kinds
// are reformatted.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellTextTest,
    ::testing::Values(
        CellCase{"editor keeps whole seconds", RO, DT, Editor, "2024-03-05 14:07:09", "2024-03-05 14:07:09"},
        CellCase{"editor drops fractions", RO, DT, Editor, "2024-03-05 23:59:59.999999", "2024-03-05 23:59:59"},
        CellCase{"editor drops the zone", RO, DT, Editor, "2024-03-05 04:07:09+02", "2024-03-05 04:07:09"},
        CellCase{"editor 24-hour clock past noon", US, DT, Editor, "2024-12-31 13:00:00", "2024-12-31 13:00:00"},
        CellCase{"editor gives a date midnight", RO, FieldKind::Date, Editor, "2024-03-05", "2024-03-05 00:00:00"},
        CellCase{"editor leaves odd shapes", RO, DT, Editor, "infinity", "infinity"},
        CellCase{"editor leaves a cut-off time", RO, DT, Editor, "2024-03-05 14:0", "2024-03-05 14:0"},
        CellCase{"null shows nothing", RO, DT, Editor, std::nullopt, ""},
        CellCase{"null number shows nothing", RO, Num, Plain, std::nullopt, ""},
        CellCase{"date-time in the regional short date and long time", RO, DT, Plain, "2024-03-05 14:07:09.5",
                 "05.03.2024 14:07:09"},
        CellCase{"date-time on a 12-hour workstation, zone not shown", US, DT, Plain, "2024-03-05 14:07:09+02",
                 "3/5/2024 2:07:09 PM"},
        CellCase{"midnight shows the date alone", RO, DT, Plain, "2024-03-05 00:00:00", "05.03.2024"},
        CellCase{"date with its four-digit year", US, FieldKind::Date, Plain, "2045-01-15", "1/15/2045"},
        CellCase{"date of another shape as sent", RO, FieldKind::Date, Plain, "infinity", "infinity"},
        CellCase{"truth true", RO, FieldKind::Boolean, Plain, "t", "True"},
        CellCase{"truth false", US, FieldKind::Boolean, Plain, "f", "False"},
        CellCase{"text beyond ASCII", RO, FieldKind::Text, Plain, "\xC8\x98tefan", "\xC8\x98tefan"},
        CellCase{"text that looks like a number as sent", RO, FieldKind::Text, Plain, "1234.50", "1234.50"},
        CellCase{"number with the regional decimal comma", RO, Num, Plain, "-1234.50", "-1234,5"},
        CellCase{"number with the decimal point", US, Num, Plain, "-1234.50", "-1234.5"},
        CellCase{"no thousands separator", US, Num, Plain, "1234567.25", "1234567.25"},
        CellCase{"integral numeric without decimals", RO, Num, Plain, "100.00", "100"},
        CellCase{"exponent form of a large real", RO, Num, Plain, "1.5e+20", "1,5E20"},
        CellCase{"more than 15 digits keep every digit", RO, Num, Plain, "12345678901234567.25",
                 "12345678901234567,25"},
        CellCase{"not-a-number as sent", RO, Num, Plain, "NaN", "NaN"},
        CellCase{"integer as sent", RO, FieldKind::BigInt, Plain, "-5000000000", "-5000000000"}),
    worvanta::testing::PrintedName());

}  // namespace
}  // namespace worvanta::grid
