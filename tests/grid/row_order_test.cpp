/*
 * Checks sortRows, which reorders in place a vector of source row indices by the values of one
 * column, compared according to the column's FieldKind. The cases cover ordering of numbers,
 * texts, times, dates and truth values, and where nulls and not-a-number go. They also cover
 * stability for equal values, sorting a subset of rows, decimals read under a comma-decimal C
 * locale, and numbers too large or too small for a double.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <numeric>
#include <ostream>
#include <string>

#include "grid/row_order.h"
#include "memory_row_source.h"
#include "support/case_name.h"

namespace worvanta::grid {
namespace {

using testing::MemoryRowSource;

// values fill a single-column source, one per row; expected is the index order sortRows should
// leave, starting from the identity order 0..n-1.
struct OrderCase {
    const char* label;
    FieldKind kind;
    std::vector<std::optional<std::string>> values;
    Qt::SortOrder order;
    std::vector<int> expected;
};

// Names the case in test output.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }

class SortRowsTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SortRowsTest, OrdersByTheColumnsKind) {
    const OrderCase& c = GetParam();
    std::vector<MemoryRowSource::Row> rows;
    for (const auto& value : c.values) rows.push_back({value});
    const MemoryRowSource source(rows, 1);
    // The identity order stands for unsorted rows, so the result reads directly as source indices.
    std::vector<int> order(c.values.size());
    std::iota(order.begin(), order.end(), 0);
    sortRows(order, source, 0, GridColumn{"f", c.kind}, c.order);
    EXPECT_EQ(order, c.expected) << c.label;
}

constexpr auto Up = Qt::AscendingOrder;
constexpr auto Down = Qt::DescendingOrder;

// "10", "9", "-3", "100" ascending give -3, 9, 10, 100, indices 2, 1, 0, 3, where text order would
// give -3, 10, 100, 9. Case-blind text gives Alpha, alpha2, beta, Gamma, where byte order would
// put Gamma before alpha2. The descending equal-value case shows ties are not reversed: the first
// "b" stays ahead of the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortRowsTest,
    ::testing::Values(
        OrderCase{"integers by value, not by text", FieldKind::BigInt, {"10", "9", "-3", "100"}, Up, {2, 1, 0, 3}},
        OrderCase{"big integers beyond 32 bits", FieldKind::BigInt, {"5000000000", "4999999999"}, Up, {1, 0}},
        OrderCase{
            "floats with exponents and signs", FieldKind::Float, {"1e+20", "-2.5", "3", "0.5"}, Up, {1, 3, 2, 0}},
        OrderCase{
            "not-a-number after every number", FieldKind::Float, {"NaN", "Infinity", "-Infinity"}, Up, {2, 1, 0}},
        OrderCase{"nulls first going up", FieldKind::Integer, {"2", std::nullopt, "1"}, Up, {1, 2, 0}},
        OrderCase{"nulls last going down", FieldKind::Integer, {"2", std::nullopt, "1"}, Down, {0, 2, 1}},
        OrderCase{"texts without regard to case",
                  FieldKind::Text,
                  {"beta", "Alpha", "alpha2", "Gamma"},
                  Up,
                  {1, 2, 0, 3}},
        OrderCase{"equal values keep their order", FieldKind::Text, {"b", "a", "b", "a"}, Up, {1, 3, 0, 2}},
        OrderCase{
            "equal values keep their order going down", FieldKind::Text, {"b", "a", "b", "a"}, Down, {0, 2, 1, 3}},
        OrderCase{"times in time order",
                  FieldKind::DateTime,
                  {"2024-01-02 10:00:00", "2023-12-31 23:59:59", "2024-01-02 09:59:59.5"},
                  Up,
                  {1, 2, 0}},
        OrderCase{"dates going down", FieldKind::Date, {"2024-01-02", "2024-11-01", "2023-05-05"}, Down, {1, 0, 2}},
        OrderCase{"false before true", FieldKind::Boolean, {"t", "f", "t"}, Up, {1, 0, 2}}),
    worvanta::testing::PrintedName());

// Indices 1 and 3 are not in the vector and are not added; of the values 3 and 2, index 2 comes
// first.
TEST(SortRows, SortsOnlyTheRowsItIsGiven) {
    const MemoryRowSource source({{"3"}, {"1"}, {"2"}, {"0"}});
    std::vector<int> rows{0, 2};  // as left by a filter
    sortRows(rows, source, 0, GridColumn{"f", FieldKind::Integer}, Qt::AscendingOrder);
    EXPECT_EQ(rows, (std::vector<int>{2, 0}));
}

// The C library's locale of a workstation whose decimal separator is the
// comma, as the application takes it from the environment at start-up.
class CommaDecimalWorkstation : public ::testing::Test {
protected:
    void SetUp() override {
        // The string setlocale returns may be overwritten by later calls, so it is copied into
        // saved_ before the locale changes.
        saved_ = std::setlocale(LC_ALL, nullptr);
        // The Linux names, then the Windows C runtime's.
        for (const char* name : {"ro_RO.UTF-8", "de_DE.UTF-8", "Romanian_Romania.1250", "German_Germany.1252"}) {
            // The first name the C library accepts wins; if none is installed, the ASSERT below
            // stops the test with the hint.
            if (std::setlocale(LC_ALL, name) != nullptr) break;
        }
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",")
            << "no comma-decimal locale: run scripts/install-deps.sh";
    }
    // Restores the locale saved in SetUp so later tests run under the start-up one.
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

    static std::vector<int> sorted(const std::vector<std::optional<std::string>>& values, FieldKind kind) {
        std::vector<MemoryRowSource::Row> rows;
        for (const auto& value : values) rows.push_back({value});
        const MemoryRowSource source(rows, 1);
        std::vector<int> order(values.size());
        std::iota(order.begin(), order.end(), 0);
        sortRows(order, source, 0, GridColumn{"f", kind}, Qt::AscendingOrder);
        return order;
    }

private:
    std::string saved_;
};

TEST_F(CommaDecimalWorkstation, SortsDecimalsThatDifferOnlyInTheirFractionByValue) {
    // Under a comma locale, a parse stopping at the point would read 0.75, 0.25 and 0.5 all as 0,
    // and the stable sort would leave them 0, 1, 2. Reading them by value gives 0.25, 0.5, 0.75,
    // 1.1, 1.9.
    EXPECT_EQ(sorted({"0.75", "0.25", "0.5", "1.9", "1.1"}, FieldKind::Float), (std::vector<int>{1, 2, 0, 4, 3}));
    EXPECT_EQ(sorted({"-0.5", "-0.25", "1e-3", "2.5e-3", "NaN", "-Infinity"}, FieldKind::Float),
              (std::vector<int>{5, 0, 1, 2, 3, 4}));
}

// 10^400 and -10^400 go to the ends. The two values of size 10^-401 sort between -10^400 and 1 in
// their given order, 2 before 4, as equal values do.
TEST(SortRows, NumbersBeyondADoubleKeepTheirPlace) {
    const std::string huge = "1" + std::string(400, '0');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const MemoryRowSource source({{huge}, {"-" + huge}, {tiny}, {"1"}, {"-" + tiny}});
    std::vector<int> rows{0, 1, 2, 3, 4};
    sortRows(rows, source, 0, GridColumn{"f", FieldKind::Float}, Qt::AscendingOrder);
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 4, 3, 0}));
}

}  // namespace
}  // namespace worvanta::grid
