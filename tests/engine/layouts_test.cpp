/*
 * Tests the five CSV layouts in three ways: each is found by its command-line name, chosen columns
 * carry the expected compared header and error message, and checkHeader accepts or rejects a
 * header line built from a layout's own titles. headerLine joins a layout's titles into a first
 * line. HeaderCheck loads that line with Romanian settings and runs checkHeader, expecting either
 * no message or the message of the column where checking should stop. The header cases run once
 * for every layout in allLayouts().
 */
#include <gtest/gtest.h>

#include "engine/import_engine.h"

namespace worvanta::engine {
namespace {

// The members the database functions read are checked where they are read:
// the import round trip through each screen into a real database.
TEST(Layouts, AreFoundByTheirCommandLineNames) {
    // Each case binds a reference to the accessor's layout, so the check below compares addresses:
    // layoutByName must return that very object, not an equal copy.
    const struct {
        const CsvLayout& layout;
        const char* name;
    } cases[] = {
        {allPaymentsLayout(), "all-payments"},
        {cashCallClientLayout(), "cash-call-client"},
        {cashCallDefEfsLayout(), "cash-call-def-efs"},
        {vmsPerformanceAgregatLayout(), "vms-performance-agregat"},
        {vmSettlementStatusPLayout(), "vm-settlement-status-p"},
    };
    for (const auto& c : cases) EXPECT_EQ(layoutByName(c.name), &c.layout) << c.name;
    // A space where the name has a hyphen and an empty name must both give nullptr rather than a
    // nearby layout.
    EXPECT_EQ(layoutByName("all payments"), nullptr);
    EXPECT_EQ(layoutByName(""), nullptr);
}

// The compared header is stored in lower case while the message quotes the title as written, with
// a leading space and the column's letter taken from its index: 0 gives A, 23 gives X, 24 gives Y.
TEST(Layouts, MessagesNameTheComparedColumnAndTheExpectedHeader) {
    const struct {
        const CsvLayout& layout;
        std::size_t column;
        const char* header;
        const char* message;
    } cases[] = {
        {allPaymentsLayout(), 0, "id", " Coloana A din fisier trebuie sa se numeasca \"ID\""},
        {allPaymentsLayout(), 1, "settle date", " Coloana B din fisier trebuie sa se numeasca \"Settle Date\""},
        {allPaymentsLayout(), 23, "external collateral account",
         " Coloana X din fisier trebuie sa se numeasca \"External Collateral Account\""},
        {allPaymentsLayout(), 24, "type", " Coloana Y din fisier trebuie sa se numeasca \"Type\""},
        {cashCallClientLayout(), 3, "account = external collateral account",
         " Coloana D din fisier trebuie sa se numeasca \"Account = External Collateral Account\""},
        {cashCallClientLayout(), 6, "dfund id", " Coloana G din fisier trebuie sa se numeasca \"DFund ID\""},
        // The letter is the compared column's own, B for column B.
        {cashCallDefEfsLayout(), 1, "transaction time",
         " Coloana B din fisier trebuie sa se numeasca \"Transaction Time\""},
        {cashCallDefEfsLayout(), 9, "default founds",
         " Coloana J din fisier trebuie sa se numeasca \"Default Founds\""},
        {cashCallDefEfsLayout(), 10, "market", " Coloana K din fisier trebuie sa se numeasca \"Market\""},
        {vmsPerformanceAgregatLayout(), 0, "call date", " Coloana A din fisier trebuie sa se numeasca \"Call Date\""},
        {vmSettlementStatusPLayout(), 1, "transaction time",
         " Coloana B din fisier trebuie sa se numeasca \"Transaction Time\""},
        {vmSettlementStatusPLayout(), 12, "credit account",
         " Coloana M din fisier trebuie sa se numeasca \"Credit Account\""},
    };
    for (const auto& c : cases) {
        // at() throws on an index past the layout's columns, so a layout with fewer columns than a
        // case expects fails the test instead of reading out of range.
        const CsvColumn& column = c.layout.columns.at(c.column);
        EXPECT_EQ(column.header, c.header);
        EXPECT_EQ(column.message, c.message);
    }
}

// Puts the separator only between titles, never after the last one; with " ,\t" two titles "ID"
// and "Type" give "ID ,\tType".
std::string headerLine(const CsvLayout& layout, std::string_view separator = ",") {
    std::string line;
    for (const CsvColumn& column : layout.columns) {
        if (!line.empty()) line += separator;
        line += column.title;
    }
    return line;
}

class HeaderCheck : public ::testing::TestWithParam<const CsvLayout*> {
protected:
    const CsvLayout& layout() const { return *GetParam(); }
    // Returns std::nullopt when the header matches, otherwise the message checkHeader chose; the
    // string_view refers to file, which outlives the call.
    std::optional<std::string> check(const std::string& file) const {
        return checkHeader(loadCsv(std::string_view(file), RegionalSettings::romanian()), layout());
    }
    const std::string& message(std::size_t column) const { return layout().columns[column].message; }
};

TEST_P(HeaderCheck, PassesTheLayoutsHeaderInAnyLetterCase) {
    std::string upper = headerLine(layout());
    // Upper-cases ASCII letters only; every other byte is left as it is.
    for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // Data rows after the header line do not affect the check, and a header without a line break
    // still passes.
    EXPECT_EQ(check(headerLine(layout()) + "\r\n1,2\r\n"), std::nullopt);
    EXPECT_EQ(check(upper), std::nullopt);
    EXPECT_EQ(check(headerLine(layout(), " ,\t")), std::nullopt) << "spaces next to the commas";
    // Titles past the layout's last column are ignored.
    EXPECT_EQ(check(headerLine(layout()) + ",Extra,More"), std::nullopt) << "more columns";
}

// Appending "x" to any one title must give that column's message. Swapping columns 1 and 2 makes
// both wrong, and the expected message is column 1's, so checking stops at the leftmost mismatch;
// the swap needs at least three columns.
TEST_P(HeaderCheck, FailsAtTheFirstWrongColumnWithItsMessage) {
    for (std::size_t wrong = 0; wrong < layout().columns.size(); ++wrong) {
        CsvLayout renamed = layout();
        renamed.columns[wrong].title += "x";
        EXPECT_EQ(check(headerLine(renamed)), message(wrong)) << "renamed column " << wrong;
    }
    CsvLayout swapped = layout();
    std::swap(swapped.columns[1].title, swapped.columns[2].title);
    EXPECT_EQ(check(headerLine(swapped)), message(1));
}

TEST_P(HeaderCheck, FailsWhereAHeaderIsMissingOrEmpty) {
    // The layout's last index; dropping the last title makes that column the first one missing,
    // e.g. 25 columns give message(24).
    const std::size_t last = layout().columns.size() - 1;
    CsvLayout fewer = layout();
    fewer.columns.pop_back();
    EXPECT_EQ(check(headerLine(fewer)), message(last)) << "fewer columns";
    EXPECT_EQ(check(""), message(0)) << "empty file";
    // Only the first line is taken as the header, so a blank first line fails at column 0 even
    // though the right header follows it.
    EXPECT_EQ(check("\r\n" + headerLine(layout())), message(0)) << "blank first line";
    CsvLayout emptied = layout();
    emptied.columns[1].title = "\"\"";
    EXPECT_EQ(check(headerLine(emptied)), message(1)) << "empty quoted header";
}

TEST_P(HeaderCheck, SpacesThatAreNotNextToACommaCount) {
    const std::size_t last = layout().columns.size() - 1;
    // A space at the very start or end of the line is not trimmed; only spaces beside a separator
    // are.
    EXPECT_EQ(check(" " + headerLine(layout())), message(0)) << "space before the first header";
    EXPECT_EQ(check(headerLine(layout()) + " \r\n"), message(last)) << "space after the last header";
    CsvLayout quoted = layout();
    // Quotes are removed from a header, but a space inside them stays part of the text, so "
    // Title" fails while the exactly quoted title passes.
    quoted.columns[1].title = "\" " + quoted.columns[1].title + "\"";
    EXPECT_EQ(check(headerLine(quoted)), message(1)) << "space inside a quoted header";
    CsvLayout quotedExact = layout();
    quotedExact.columns[1].title = "\"" + quotedExact.columns[1].title + "\"";
    EXPECT_EQ(check(headerLine(quotedExact)), std::nullopt) << "quoted header";
}

// Test names are the layout names with hyphens turned into underscores, since gtest accepts only
// letters, digits and underscores, e.g. "all-payments" becomes "all_payments".
INSTANTIATE_TEST_SUITE_P(EveryLayout, HeaderCheck, ::testing::ValuesIn(allLayouts()), [](const auto& info) {
    std::string name = info.param->name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

}  // namespace
}  // namespace worvanta::engine
