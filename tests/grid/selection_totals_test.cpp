// The totals of a selection beside the record counter: exact decimal sums,
// the regional form, the cells that hold no number, and a large selection
// added up on a worker thread.
#include <gtest/gtest.h>

#include <QLocale>
#include <QThread>
#include <ostream>

#include "grid/grid_navigator.h"
#include "grid/selection_totals.h"
#include "grid/selection_totals_label.h"
#include "grid_fixture.h"
#include "locale/system_regional_settings.h"
#include "support/case_name.h"

namespace worvanta::grid {
namespace {

using testing::MemoryRowSource;

const GridColumns kColumns{{"amount", FieldKind::Float, 80, ColumnDisplay::Default},
                           {"note", FieldKind::Text, 80, ColumnDisplay::Default},
                           {"count", FieldKind::Integer, 50, ColumnDisplay::Default}};

MemoryRowSource amountRows(const std::vector<std::string>& amounts) {
    std::vector<MemoryRowSource::Row> rows;
    for (const std::string& amount : amounts) rows.push_back({amount, "n", "1"});
    return MemoryRowSource(std::move(rows));
}

// A grid shown over `source`, with regional settings pinned where given.
struct ShownGrid {
    explicit ShownGrid(const RowSource& source, const engine::RegionalSettings* settings = nullptr) {
        grid.setColumns(kColumns);
        if (settings) grid.model()->setRegionalSettings(*settings);
        grid.resize(700, 300);
        grid.setSource(&source);
        grid.show();
        QApplication::processEvents();
    }
    void selectColumn(int column, int rows) {
        const QItemSelection cells(grid.model()->index(0, column), grid.model()->index(rows - 1, column));
        grid.tableView()->selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    }
    QString totals() const { return grid.totalsLabel()->text(); }
    // Waits for the worker's result, as the user's event loop would.
    QString settledTotals() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !grid.totalsLabel()->busy(); }, 20'000));
        return totals();
    }

    DataGrid grid;
};

struct SumCase {
    const char* label;
    std::vector<std::string> amounts;
    const char* expected;  // under Romanian settings
};

void PrintTo(const SumCase& c, std::ostream* os) { *os << c.label; }

std::vector<std::string> repeated(const std::string& value, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), value);
}

class ExactSumTest : public ::testing::TestWithParam<SumCase> {};

// Each case's figures are what decimal arithmetic gives; the double sum of
// the same texts is shown to differ where the case is about that.
TEST_P(ExactSumTest, AddsUpAsDecimals) {
    const SumCase& c = GetParam();
    const MemoryRowSource source = amountRows(c.amounts);
    const engine::RegionalSettings romanian = engine::RegionalSettings::romanian();
    ShownGrid shown(source, &romanian);
    shown.selectColumn(0, static_cast<int>(c.amounts.size()));
    EXPECT_EQ(shown.settledTotals(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactSumTest,
    ::testing::Values(
        SumCase{"a tenth and two tenths", {"0.1", "0.2"}, "Numar: 2  Suma: 0,3  Media: 0,15  Min: 0,1  Max: 0,2"},
        SumCase{"ten thousand cents", repeated("0.01", 10'000),
                "Numar: 10000  Suma: 100,00  Media: 0,01  Min: 0,01  Max: 0,01"},
        SumCase{"seventeen significant digits", {"9999999999999999.99", "0.01", "-0.03"},
                "Numar: 3  Suma: 9.999.999.999.999.999,97  Media: 3.333.333.333.333.333,3233  "
                "Min: -0,03  Max: 9.999.999.999.999.999,99"},
        SumCase{"amounts that cancel out", {"68218.72", "-68218.72", "0.00"},
                "Numar: 3  Suma: 0,00  Media: 0,00  Min: -68.218,72  Max: 68.218,72"},
        SumCase{"mixed scales and an exponent", {"1.5", "2", "1e+3", "2.5e-3"},
                "Numar: 4  Suma: 1.003,5025  Media: 250,875625  Min: 0,0025  Max: 1.000"},
        SumCase{"average rounded half away from zero", {"-1", "-1", "-2"},
                "Numar: 3  Suma: -4  Media: -1,33  Min: -2  Max: -1"},
        SumCase{"beyond 38 digits the figures are approximate", {"1e+40", "1"},
                "Numar: 2  Suma: aprox. 1e+40  Media: aprox. 5e+39  Min: aprox. 1  Max: aprox. 1e+40"},
        SumCase{"NaN and infinity counted, not summed", {"NaN", "Infinity", "2.5", "1"},
                "Numar: 4 (2 numerice)  Suma: 3,5  Media: 1,75  Min: 1  Max: 2,5"}),
    worvanta::testing::PrintedName());

TEST(ExactSum, TheCasesAboutRoundingAreOnesWhereDoublesRoundDifferently) {
    EXPECT_NE(0.1 + 0.2, 0.3);
    double cents = 0;
    for (int i = 0; i < 10'000; ++i) cents += 0.01;
    EXPECT_NE(cents, 100.0);
    // The double sum is 1e16, the decimal one ...999,97.
    EXPECT_EQ(9999999999999999.99 + 0.01 - 0.03, 1e16);
}

TEST(SelectionTotalsText, NonNumericCellsAreCountedButNotSummedAndNullsNotCounted) {
    const MemoryRowSource source({{"10.5", "abc", std::nullopt}, {std::nullopt, "12", "3"}, {"1", "x", "2"}});
    const engine::RegionalSettings us = engine::RegionalSettings::unitedStates();
    ShownGrid shown(source, &us);
    const QItemSelection all(shown.grid.model()->index(0, 0), shown.grid.model()->index(2, 2));
    shown.grid.tableView()->selectionModel()->select(all, QItemSelectionModel::ClearAndSelect);
    // 9 cells, 7 with a value; the text column's "12" is text, not a number.
    EXPECT_EQ(shown.totals(), "Numar: 7 (4 numerice)  Suma: 16.5  Media: 4.125  Min: 1  Max: 10.5");

    shown.selectColumn(1, 3);
    EXPECT_EQ(shown.totals(), "Numar: 3");
    // One cell is no selection to add up, as in spreadsheets.
    shown.selectColumn(0, 1);
    EXPECT_EQ(shown.totals(), "");
}

TEST(SelectionTotalsText, FollowsTheWorkstationsRegionalFormat) {
    const MemoryRowSource source = amountRows({"1234567.25", "0.25", "-0.5"});
    ShownGrid shown(source);  // the workstation's settings, as QLocale reports them
    shown.selectColumn(0, 3);
    QLocale locale = QLocale::system();
    // Without a language (the C locale) the grid writes no thousands separator.
    if (locale.language() == QLocale::C) locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString sum = locale.toString(1234567.0, 'f', 2);
    const QString max = locale.toString(1234567.25, 'f', 2);
    const QString min = locale.toString(-0.5, 'f', 1);
    EXPECT_EQ(shown.totals(), QStringLiteral("Numar: 3  Suma: %1  Media: %2  Min: %3  Max: %4")
                                  .arg(sum, locale.toString(411522.3333, 'f', 4), min, max));
}

TEST(SelectionTotalsText, SkipsHiddenColumns) {
    const MemoryRowSource source = amountRows({"1", "2"});
    ShownGrid shown(source);
    shown.grid.tableView()->setColumnHidden(1, true);
    shown.grid.tableView()->selectAll();
    const QString decimal = QString::fromStdString(shown.grid.model()->regionalForm().decimalSeparator());
    EXPECT_EQ(shown.totals(), "Numar: 4  Suma: 5  Media: 1" + decimal + "25  Min: 1  Max: 2");
}

// 300,000 amounts of one cent and 300,000 counts of one.
MemoryRowSource largeRows() {
    std::vector<MemoryRowSource::Row> rows(300'000, MemoryRowSource::Row{"0.01", "n", "1"});
    return MemoryRowSource(std::move(rows));
}

TEST(SelectionTotalsLarge, AreAddedUpOffTheUserInterfaceThreadAndShownWhenDone) {
    const MemoryRowSource source = largeRows();
    const engine::RegionalSettings romanian = engine::RegionalSettings::romanian();
    ShownGrid shown(source, &romanian);
    shown.grid.tableView()->selectAll();
    // The selection returned at once: the label says the work goes on.
    EXPECT_TRUE(shown.grid.totalsLabel()->busy());
    EXPECT_EQ(shown.totals(), "Se calculeaza totalurile...");
    EXPECT_EQ(shown.settledTotals(),
              "Numar: 900000 (600000 numerice)  Suma: 303.000,00  Media: 0,505  Min: 0,01  Max: 1");
}

TEST(SelectionTotalsLarge, AnOldResultNeverReplacesTheNewSelections) {
    const MemoryRowSource source = largeRows();
    const engine::RegionalSettings romanian = engine::RegionalSettings::romanian();
    ShownGrid shown(source, &romanian);
    shown.grid.tableView()->selectAll();
    shown.selectColumn(2, 5);  // before the worker is done
    EXPECT_FALSE(shown.grid.totalsLabel()->busy());
    EXPECT_EQ(shown.totals(), "Numar: 5  Suma: 5  Media: 1  Min: 1  Max: 1");
    QTest::qWait(300);  // time enough for a stale result to arrive
    EXPECT_EQ(shown.totals(), "Numar: 5  Suma: 5  Media: 1  Min: 1  Max: 1");

    // The rows going away while a worker reads them.
    shown.grid.tableView()->selectAll();
    shown.grid.setSource(nullptr);
    EXPECT_FALSE(shown.grid.totalsLabel()->busy());
    EXPECT_EQ(shown.settledTotals(), "");
}

TEST(SelectionTotalsLarge, SitsBesideTheRecordCounter) {
    const MemoryRowSource source = amountRows({"1", "2"});
    ShownGrid shown(source);
    SelectionTotalsLabel* label = shown.grid.findChild<SelectionTotalsLabel*>("LabelTotaluri");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), shown.grid.navigator());
}

// Without totals the label takes no room, whatever the platform makes of an
// empty label, so the grid's window keeps the width it was given.
TEST(SelectionTotalsLarge, TakeNoRoomUntilThereAreTotals) {
    const MemoryRowSource source = amountRows({"1", "2"});
    ShownGrid shown(source);
    const SelectionTotalsLabel* label = shown.grid.totalsLabel();
    EXPECT_EQ(label->sizeHint().width(), 0);
    EXPECT_EQ(label->minimumSizeHint().width(), 0);
    EXPECT_EQ(shown.grid.width(), 700);
    shown.selectColumn(0, 2);
    ASSERT_FALSE(shown.totals().isEmpty());
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(shown.totals()));
}

}  // namespace
}  // namespace worvanta::grid
