/*
 * Tests ExactDecimal reading, formatting and comparison. readTypedDecimal reads what a user types,
 * given a decimal and a thousands separator. readServerDecimal reads the server's invariant text.
 * serverDouble is the double fallback for text that readServerDecimal refuses. compareDecimals
 * orders two values. Most results are checked by writing the value back with formatDecimal, so
 * these tests depend on it as well.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "grid/exact_decimal.h"
#include "support/case_name.h"

namespace worvanta::grid {
namespace {

struct ReadCase {
    const char* label;
    const char* text;
    const char* decimalSeparator;
    const char* thousandsSeparator;
    // When false, the read must fail, and the invariant text is not checked.
    bool readable;
    const char* invariant;  // the value written back with "." and no groups
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

class TypedDecimalTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TypedDecimalTest, ReadsTheInvariantAndTheRegionalForm) {
    const ReadCase& c = GetParam();
    ExactDecimal value;
    // ASSERT stops the case when the read result is wrong, so a value that was not read is never
    // formatted.
    ASSERT_EQ(readTypedDecimal(c.text, c.decimalSeparator, c.thousandsSeparator, value), c.readable);
    if (c.readable) {
        EXPECT_EQ(formatDecimal(value, ".", ""), c.invariant);
    }
}

// Under RO, "1.234" has a single point and reads as the decimal 1.234, not as a thousands group.
// "12.34,5" is refused because its group has only two digits. 38 digits are read exactly, and 39
// are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedDecimalTest,
    ::testing::Values(ReadCase{"ro invariant point", "68218.72", ",", ".", true, "68218.72"},
                      ReadCase{"ro regional comma", "68218,72", ",", ".", true, "68218.72"},
                      ReadCase{"ro groups and comma", "-1.234.567,5", ",", ".", true, "-1234567.5"},
                      ReadCase{"ro one point reads as the invariant decimal point", "1.234", ",", ".", true, "1.234"},
                      ReadCase{"ro badly grouped", "12.34,5", ",", ".", false, ""},
                      ReadCase{"us groups", "1,234,567.25", ".", ",", true, "1234567.25"},
                      ReadCase{"us a comma is no decimal separator", "68218,72", ".", ",", false, ""},
                      ReadCase{"exponent in the invariant form", "2.5e-3", ",", ".", true, "0.0025"},
                      ReadCase{"spaces around", "  5 ", ",", ".", true, "5"},
                      ReadCase{"plus sign", "+7", ",", ".", true, "7"},
                      ReadCase{"a sign alone", "-", ",", ".", false, ""},
                      ReadCase{"letters", "12a", ",", ".", false, ""},
                      ReadCase{"38 digits fit", "12345678901234567890123456789012345678", ".", ",", true,
                               "12345678901234567890123456789012345678"},
                      ReadCase{"39 digits do not", "123456789012345678901234567890123456789", ".", ",", false, ""}),
    worvanta::testing::PrintedName());

// The server form allows an exponent: 1.5e+20 comes back in full with groups. NaN, the infinities,
// a leading "+", 1e+40, empty text and two points are refused. serverDouble still reads
// "-Infinity".
TEST(ServerDecimal, ReadsTheServersFormsAndLeavesTheRestToDoubles) {
    ExactDecimal value;
    ASSERT_TRUE(readServerDecimal("-0.000123", value));
    EXPECT_EQ(formatDecimal(value, ",", "."), "-0,000123");
    ASSERT_TRUE(readServerDecimal("1.5e+20", value));
    EXPECT_EQ(formatDecimal(value, ",", "."), "150.000.000.000.000.000.000");
    for (const char* refused : {"NaN", "Infinity", "-Infinity", "+1", "1e+40", "", "1.2.3"})
        EXPECT_FALSE(readServerDecimal(refused, value)) << refused;
    double approximate = 0;
    ASSERT_TRUE(serverDouble("-Infinity", approximate));
    EXPECT_LT(approximate, -1e308);
    EXPECT_FALSE(serverDouble("abc", approximate));
}

// compareDecimals returns -1, 0 or 1 by value, so 100.50 equals 100.5 whatever the number of
// written decimals.
TEST(CompareDecimals, ComparesByValueAcrossScales) {
    ExactDecimal a;
    ExactDecimal b;
    ASSERT_TRUE(readServerDecimal("100.50", a));
    ASSERT_TRUE(readServerDecimal("100.5", b));
    EXPECT_EQ(compareDecimals(a, b), 0);
    ASSERT_TRUE(readServerDecimal("-100.51", b));
    EXPECT_EQ(compareDecimals(a, b), 1);
    EXPECT_EQ(compareDecimals(b, a), -1);
    // A common scale beyond 38 digits falls back to doubles and still orders.
    ASSERT_TRUE(readServerDecimal("12345678901234567890123456789012345678", a));
    ASSERT_TRUE(readServerDecimal("0.5", b));
    EXPECT_EQ(compareDecimals(a, b), 1);
}

}  // namespace
}  // namespace worvanta::grid
