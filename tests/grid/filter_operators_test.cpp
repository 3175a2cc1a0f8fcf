// The filter row's expressions typed into the real entries, under Romanian
// and US settings: numbers in the regional and the invariant form, the
// operators, ranges, empty cells, dates as dates, the exact text form, and
// expressions that are not understood. A large grid filters on a worker.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <ostream>

#include "grid/filter_row.h"
#include "grid_fixture.h"
#include "support/case_name.h"

namespace worvanta::grid {
namespace {

using testing::MemoryRowSource;

// The column indexes, in the same order as kColumns.
enum Column { kName, kAmount, kCount, kDue, kStamp, kBooked };

// stamp and booked are both DateTime. booked uses the date-editor display, so filters are tried
// against both forms of shown text.
const GridColumns kColumns{{"name", FieldKind::Text, 80, ColumnDisplay::Default},
                           {"amount", FieldKind::Float, 80, ColumnDisplay::Default},
                           {"count", FieldKind::BigInt, 80, ColumnDisplay::Default},
                           {"due", FieldKind::Date, 80, ColumnDisplay::Default},
                           {"stamp", FieldKind::DateTime, 120, ColumnDisplay::Default},
                           {"booked", FieldKind::DateTime, 120, ColumnDisplay::DateTimeEditor}};

// The cases refer to these rows by index 0 to 5. Row 3 is null in every column. Row 4 has an empty
// name and a zero count. Row 5's name starts with "=", and its count of 9007199254740993 rounds to
// 9007199254740992 as a double. Row 1's amount exceeds 0.1 only in a digit a double drops.
MemoryRowSource sampleRows() {
    return MemoryRowSource({
        {"Alpha BANK", "68218.72", "5000001", "2024-01-15", "2024-01-15 08:30:00+02", "2024-01-15 08:30:00"},
        {"alpha", "0.10000000000000001", "12", "2024-01-31", "2024-01-31 23:59:59", "2024-01-31 23:59:59"},
        {"Beta", "-7", "5000000", "2023-12-31", "2024-02-01 00:00:00", "2024-02-01 00:00:00"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"", "100.50", "0", "2045-01-15", "2024-01-15 00:00:00", "2024-01-15 00:00:00"},
        {"=Gamma", "1234567.5", "9007199254740993", "infinity", "2024-01-14 23:59:59.5", "2024-01-14 23:59:59.5"},
    });
}

// A grid shown under pinned regional settings, filtered through its entries.
struct FilteredGrid {
    // The regional settings are set before the source, and the grid is shown so the filter entries
    // are laid out and can take keys.
    FilteredGrid(const RowSource& source, const engine::RegionalSettings& settings) {
        grid.setColumns(kColumns);
        grid.model()->setRegionalSettings(settings);
        grid.resize(900, 300);
        grid.setSource(&source);
        grid.show();
    }
    QLineEdit* entry(int column) const { return grid.filterRow()->editor(column); }
    // Typed over the entry's text, as after Ctrl+Shift+F, one key at a time.
    void type(int column, const QString& text) {
        // Selecting all makes the first keystroke replace the entry's current text.
        entry(column)->selectAll();
        QTest::keyClicks(entry(column), text);
    }
    // Pasted over it: one change.
    void paste(int column, const QString& text) { entry(column)->setText(text); }
    // The source indexes of the shown rows, in shown order.
    std::vector<int> rows() const { return grid.model()->shownSourceRows(); }

    DataGrid grid;
};

struct Settings {
    const char* name;
    engine::RegionalSettings settings;
};
const Settings kRomanian{"Romanian", engine::RegionalSettings::romanian()};
const Settings kUnitedStates{"US", engine::RegionalSettings::unitedStates()};

struct OperatorCase {
    const char* label;
    int column;
    const char* romanian;  // the text typed under Romanian settings; null: not tried
    const char* us;        // under US settings
    // The expected source rows, in source order, since no sort is set.
    std::vector<int> rows;
};

void PrintTo(const OperatorCase& c, std::ostream* os) { *os << c.label; }

class FilterOperatorTest : public ::testing::TestWithParam<OperatorCase> {};

// Each case runs under both settings, each time on a fresh grid over the same rows. A null text
// skips that setting. Every case must also leave the entry without an error.
TEST_P(FilterOperatorTest, KeepsTheRowsTheExpressionDescribes) {
    const OperatorCase& c = GetParam();
    const MemoryRowSource source = sampleRows();
    for (const auto& [settings, text] : {std::pair{kRomanian, c.romanian}, std::pair{kUnitedStates, c.us}}) {
        if (!text) continue;
        SCOPED_TRACE(std::string(settings.name) + ": " + text);
        FilteredGrid shown(source, settings.settings);
        shown.type(c.column, QString::fromUtf8(text));
        EXPECT_EQ(shown.rows(), c.rows);
        EXPECT_EQ(shown.grid.filterRow()->errorOf(c.column), QString());
    }
}

// The rows shown when no filter is in force.
const std::vector<int> kAll{0, 1, 2, 3, 4, 5};

// Traced examples. ">0.1" keeps row 1 because the comparison is exact. "<>100.5" keeps the null
// row 3. "=9007199254740992" keeps no row, but ">" keeps row 5. In "1.000..5.000.000" the single
// point makes 1.000 equal to 1, so counts 12 and 5000000 fall inside and 0 and 5000001 do not.
// "infinity" counts as later than any day. "=" keeps both null and empty names. ">a" is plain text
// to look for.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterOperatorTest,
    ::testing::Values(
        // Numbers: either form finds the value as shown.
        OperatorCase{"amount in the regional form", kAmount, "68218,72", "68218.72", {0}},
        OperatorCase{"amount in the invariant form", kAmount, "68218.72", "68218.72", {0}},
        OperatorCase{"amount with thousands separators", kAmount, "68.218,72", "68,218.72", {0}},
        OperatorCase{"part of an amount in either form", kAmount, "0.5", "0.5", {4}},
        OperatorCase{"part of an amount, regional comma", kAmount, "0,5", nullptr, {4}},
        OperatorCase{"thousands separators in a whole number", kCount, "5.000.000", "5,000,000", {2}},
        // Operators compare as numbers, exactly.
        OperatorCase{"greater than five million", kCount, ">5000000", ">5000000", {0, 5}},
        OperatorCase{"greater, regional decimal", kAmount, ">5000,5", ">5000.5", {0, 5}},
        OperatorCase{"at least, invariant decimal", kAmount, ">=68218.72", ">=68218.72", {0, 5}},
        OperatorCase{"less than zero", kAmount, "<0", "<0", {2}},
        OperatorCase{"at most, with spaces after the operator", kAmount, "<=  0,1", "<=  0.1", {2}},
        OperatorCase{"above a tenth by a digit beyond a double", kAmount, ">0.1", ">0.1", {0, 1, 4, 5}},
        OperatorCase{"equal whatever the decimals written", kAmount, "=100,500", "=100.500", {4}},
        OperatorCase{"not equal keeps the empty cells", kAmount, "<>100.5", "<>100.5", {0, 1, 2, 3, 5}},
        OperatorCase{"equal beyond a double's digits", kCount, "=9007199254740992", "=9007199254740992", {}},
        OperatorCase{"greater beyond a double's digits", kCount, ">9007199254740992", ">9007199254740992", {5}},
        OperatorCase{"range, both ends included", kAmount, "-7..100,5", "-7..100.5", {1, 2, 4}},
        OperatorCase{"range with thousands separators", kCount, "1.000,00..5.000.000", "1,000..5,000,000", {2}},
        OperatorCase{"a lone point is the decimal point", kCount, "1.000..5.000.000", nullptr, {1, 2}},
        OperatorCase{"range open at the top", kAmount, "100..", "100..", {0, 4, 5}},
        OperatorCase{"range open at the bottom", kAmount, "..0", "..0", {2}},
        OperatorCase{"equal sign alone: empty cells", kAmount, "=", "=", {3}},
        OperatorCase{"not-equal sign alone: cells with a value", kCount, "<>", "<>", {0, 1, 2, 4, 5}},
        // Dates as dates.
        OperatorCase{"a day in the regional form", kDue, "15.01.2024", "1/15/2024", {0}},
        OperatorCase{"a day in the invariant form", kDue, "2024-01-15", "2024-01-15", {0}},
        OperatorCase{"from a day on, infinity included", kDue, ">=01.01.2024", ">=1/1/2024", {0, 1, 4, 5}},
        OperatorCase{"before a day", kDue, "<2024-01-01", "<2024-01-01", {2}},
        OperatorCase{"a month as a range", kDue, "01.01.2024..31.01.2024", "1/1/2024..1/31/2024", {0, 1}},
        OperatorCase{"not that day", kDue, "<>15.01.2024", "<>1/15/2024", {1, 2, 3, 4, 5}},
        OperatorCase{"empty dates", kDue, "=", "=", {3}},
        OperatorCase{"a day finds its times", kStamp, "15.01.2024", "1/15/2024", {0, 4}},
        OperatorCase{"equal to a day is that whole day", kStamp, "=15.01.2024", "=1/15/2024", {0, 4}},
        OperatorCase{"up to a day includes its last second", kStamp, "<=31.01.2024", "<=1/31/2024", {0, 1, 4, 5}},
        OperatorCase{"after a day starts the next", kStamp, ">31.01.2024", ">1/31/2024", {2}},
        OperatorCase{"from a moment", kStamp, ">=15.01.2024 08:30", ">=2024-01-15 08:30", {0, 1, 2}},
        OperatorCase{"days as a range", kStamp, "2024-01-15..2024-01-31", "2024-01-15..2024-01-31", {0, 1, 4}},
        OperatorCase{"the date editor's column, regional day", kBooked, "15.01.2024", "1/15/2024", {0, 4}},
        OperatorCase{"the date editor's column, before a day", kBooked, "<15.01.2024", "<1/15/2024", {5}},
        // Text: contains, or the whole value.
        OperatorCase{"text contains, any case", kName, "alpha", "alpha", {0, 1}},
        OperatorCase{"exact text, any case", kName, "=ALPHA", "=ALPHA", {1}},
        OperatorCase{"exact text in quotes", kName, "=\"alpha\"", "=\"alpha\"", {1}},
        OperatorCase{"any other text", kName, "<>alpha", "<>alpha", {0, 2, 3, 4, 5}},
        OperatorCase{"empty text cells", kName, "=", "=", {3, 4}},
        OperatorCase{"text cells with a value", kName, "<>", "<>", {0, 1, 2, 5}},
        OperatorCase{"a sign at the start, in quotes", kName, "\"=gam\"", "\"=gam\"", {5}},
        OperatorCase{"exact text is not a part", kName, "=gam", "=gam", {}},
        OperatorCase{"greater-than is a character in text", kName, ">a", ">a", {}}),
    worvanta::testing::NumberedName());

// message is the exact Romanian error expected for the typed text.
struct InvalidCase {
    const char* label;
    int column;
    const char* typed;
    const char* message;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.label; }

class InvalidFilterTest : public ::testing::TestWithParam<InvalidCase> {};

// The entry turns red and says why; the rows of the filter before it stay.
TEST_P(InvalidFilterTest, KeepsThePreviousFilterAndSaysWhy) {
    const InvalidCase& c = GetParam();
    const MemoryRowSource source = sampleRows();
    FilteredGrid shown(source, kRomanian.settings);
    shown.type(c.column, QStringLiteral("<>"));
    const std::vector<int> before = shown.rows();
    ASSERT_NE(before, kAll);

    // Pasting is a single change, so only the final text is judged.
    shown.paste(c.column, QString::fromUtf8(c.typed));
    EXPECT_EQ(shown.rows(), before);
    // The model keeps the previous filter text, not the rejected one.
    EXPECT_EQ(shown.grid.model()->filter(c.column), QStringLiteral("<>"));
    const QString error = shown.grid.filterRow()->errorOf(c.column);
    EXPECT_EQ(error, QString::fromUtf8(c.message));
    QLineEdit* entry = shown.entry(c.column);
    EXPECT_TRUE(entry->styleSheet().contains(QStringLiteral("border: 1px solid #d00000")))
        << entry->styleSheet().toStdString();
    // The tooltip starts with the error, followed by the note that the earlier filter is kept.
    EXPECT_TRUE(entry->toolTip().startsWith(error + QStringLiteral("\nSe pastreaza filtrul anterior.")));

    // Mended, the entry filters again and loses its frame.
    shown.type(c.column, QStringLiteral("="));
    EXPECT_EQ(shown.rows(), (std::vector<int>{3}));
    EXPECT_EQ(shown.grid.filterRow()->errorOf(c.column), QString());
    EXPECT_FALSE(entry->styleSheet().contains(QStringLiteral("#d00000")));
}

// Under Romanian settings the examples use the regional forms, and "1,000,000" is not a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidFilterTest,
    ::testing::Values(
        InvalidCase{"operator without a number", kAmount, ">", "Lipseste un numar: scrieti de exemplu >5000,50."},
        InvalidCase{"a word after an operator", kAmount, ">=abc",
                    "\"abc\" nu este un numar: scrieti de exemplu >=5000,50."},
        InvalidCase{"the other region's grouping", kCount, ">1,000,000",
                    "\"1,000,000\" nu este un numar: scrieti de exemplu >5000,50."},
        InvalidCase{"a range that ends before it starts", kAmount, "200..100",
                    "Intervalul 200..100 incepe dupa ce se termina: scrieti intai valoarea mai mica."},
        InvalidCase{"a range without ends", kCount, "..",
                    "Scrieti intervalul ca inceput..sfarsit, de exemplu 5000,50..6000."},
        InvalidCase{"a range end that is no number", kAmount, "1..x",
                    "\"x\" nu este un numar: scrieti de exemplu 5000,50..6000."},
        InvalidCase{"a day that does not exist", kDue, "<31.02.2024",
                    "\"31.02.2024\" nu este o data: scrieti de exemplu <15.01.2024 sau <2024-01-15."},
        InvalidCase{"operator without a date", kStamp,
                    "<=", "Lipseste o data: scrieti de exemplu <=15.01.2024 sau <=2024-01-15."},
        InvalidCase{"days in the wrong order", kDue, "31.01.2024..01.01.2024",
                    "Intervalul 31.01.2024..01.01.2024 incepe dupa ce se termina: scrieti intai valoarea mai "
                    "mica."}),
    worvanta::testing::PrintedName());

// Under US settings the messages' examples are in the US forms, and the
// Romanian forms are not numbers or dates there.
TEST(InvalidFilterUnitedStates, SaysWhyWithExamplesInTheWorkstationsForms) {
    // One grid serves all three cases, each on a different column, so no earlier filter carries
    // over.
    const MemoryRowSource source = sampleRows();
    FilteredGrid shown(source, kUnitedStates.settings);
    const struct {
        int column;
        const char* typed;
        const char* message;
    } cases[] = {
        {kAmount, ">68218,72", "\"68218,72\" nu este un numar: scrieti de exemplu >5000.50."},
        {kDue, "<=31.01.2024", "\"31.01.2024\" nu este o data: scrieti de exemplu <=1/15/2024 sau <=2024-01-15."},
        {kStamp, "1/31/2024..1/1/2024",
         "Intervalul 1/31/2024..1/1/2024 incepe dupa ce se termina: scrieti intai valoarea mai mica."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        shown.paste(c.column, QString::fromUtf8(c.typed));
        EXPECT_EQ(shown.grid.filterRow()->errorOf(c.column), QString::fromUtf8(c.message));
        EXPECT_EQ(shown.rows(), kAll);  // nothing was in force before
    }
}

// Each entry's tooltip lists the forms that entry accepts under the current settings, including
// the invariant ones.
TEST(FilterHints, EachEntrySaysHowToWriteAFilterInTheWorkstationsForms) {
    const MemoryRowSource source = sampleRows();
    FilteredGrid romanian(source, kRomanian.settings);
    EXPECT_TRUE(romanian.entry(kAmount)->toolTip().contains(QStringLiteral("68218,72, 68.218,72 sau 68218.72")))
        << romanian.entry(kAmount)->toolTip().toStdString();
    EXPECT_TRUE(romanian.entry(kAmount)->toolTip().contains(QStringLiteral("100..200")));
    EXPECT_TRUE(romanian.entry(kDue)->toolTip().contains(QStringLiteral("15.01.2024 sau 2024-01-15")));
    EXPECT_TRUE(romanian.entry(kName)->toolTip().contains(QStringLiteral("=text")));
    FilteredGrid us(source, kUnitedStates.settings);
    EXPECT_TRUE(us.entry(kAmount)->toolTip().contains(QStringLiteral("68218.72 sau 68,218.72")));
    EXPECT_TRUE(us.entry(kStamp)->toolTip().contains(QStringLiteral("1/1/2024..1/15/2024")));
    // The hints are Romanian without diacritics: ASCII only.
    for (int column = kName; column <= kBooked; ++column) {
        const QString hint = us.entry(column)->toolTip();
        EXPECT_FALSE(hint.isEmpty());
        EXPECT_TRUE(std::all_of(hint.begin(), hint.end(), [](QChar c) { return c.unicode() < 0x80; })) << column;
    }
}

// clearFilters also empties an entry holding text that was not understood, and removes its error
// and the note about the kept filter.
TEST(FilterClearing, ClearingEmptiesAnEntryNotUnderstoodAndItsFrame) {
    const MemoryRowSource source = sampleRows();
    FilteredGrid shown(source, kRomanian.settings);
    shown.type(kAmount, QStringLiteral(">"));
    ASSERT_FALSE(shown.grid.filterRow()->errorOf(kAmount).isEmpty());
    shown.type(kName, QStringLiteral("alpha"));
    shown.grid.clearFilters();
    EXPECT_EQ(shown.rows(), kAll);
    EXPECT_TRUE(shown.entry(kAmount)->text().isEmpty());
    EXPECT_EQ(shown.grid.filterRow()->errorOf(kAmount), QString());
    EXPECT_FALSE(shown.entry(kAmount)->toolTip().contains(QStringLiteral("Se pastreaza")));
}

// Rows enough for the worker: a number per row and a name.
MemoryRowSource manyRows(int count) {
    std::vector<MemoryRowSource::Row> rows;
    rows.reserve(static_cast<std::size_t>(count));
    // Each amount is the row index plus .25 and each count is the row index modulo 7, so expected
    // rows follow directly from the index.
    for (int row = 0; row < count; ++row)
        rows.push_back({"member " + std::to_string(row % 10), std::to_string(row) + ".25", std::to_string(row % 7),
                        "2024-01-01", "2024-01-01 00:00:00", "2024-01-01 00:00:00"});
    return MemoryRowSource(std::move(rows));
}

TEST(LargeGridFilter, RunsOnAWorkerWhileTheEarlierRowsStayAndTheLastKeystrokeWins) {
    // This many rows is more than GridModel arranges in place, so sorting and filtering run on a
    // worker. Each wait allows up to 20 seconds.
    const int count = GridModel::kRowsArrangedInPlace + 20'000;
    const MemoryRowSource source = manyRows(count);
    FilteredGrid shown(source, kRomanian.settings);
    auto* pending = shown.grid.findChild<QLabel*>(QStringLiteral("rowsPendingNotice"));
    ASSERT_NE(pending, nullptr);
    shown.grid.sortByColumn(kAmount, Qt::DescendingOrder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.grid.model()->rowsPending(); }, 20'000));
    EXPECT_EQ(shown.grid.model()->rowCount(), count);

    // Each keystroke asks anew; the earlier rows are shown until the last answer.
    QTest::keyClicks(shown.entry(kAmount), QStringLiteral(">=119990,25"));
    EXPECT_TRUE(shown.grid.model()->rowsPending());
    EXPECT_TRUE(pending->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.grid.model()->rowsPending(); }, 20'000));
    EXPECT_FALSE(pending->isVisible());
    std::vector<int> expected;
    // Rows 119990 and up, in descending order. The counter expects ten of them, and the first
    // shows as "119999,25".
    for (int row = count - 1; row >= 119'990; --row) expected.push_back(row);
    EXPECT_EQ(shown.rows(), expected);  // filtered and still sorted, descending
    EXPECT_EQ(shown.grid.recordCounterText(), QStringLiteral("1 din 10 (10 din %1)").arg(count));
    EXPECT_EQ(shown.grid.model()->index(0, kAmount).data().toString(), QStringLiteral("119999,25"));
}

// Replacing the source while a request is pending cancels the request, and its answer is never
// applied.
TEST(LargeGridFilter, ASourceChangeStopsTheWorkerAndItsAnswerIsDropped) {
    const int count = GridModel::kRowsArrangedInPlace + 20'000;
    const MemoryRowSource source = manyRows(count);
    const MemoryRowSource small = sampleRows();
    FilteredGrid shown(source, kRomanian.settings);
    shown.type(kCount, QStringLiteral("=3"));
    ASSERT_TRUE(shown.grid.model()->rowsPending());
    shown.grid.setSource(&small);  // the query refreshed meanwhile
    EXPECT_FALSE(shown.grid.model()->rowsPending());
    // Waiting gives any late answer from the worker the chance to arrive; the rows must still
    // reflect only the new source.
    QTest::qWait(200);
    // The new rows have no count of 3, so "=3" keeps none. "=12" then keeps row 1.
    EXPECT_EQ(shown.rows(), std::vector<int>{});  // "=3" over the new rows, none stale
    shown.type(kCount, QStringLiteral("=12"));
    EXPECT_EQ(shown.rows(), std::vector<int>{1});
}

}  // namespace
}  // namespace worvanta::grid
