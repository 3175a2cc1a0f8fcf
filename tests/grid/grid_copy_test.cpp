// Selecting cells and rows with the mouse and the keys, and what Ctrl+C and
// the context menu put on the clipboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>

#include "grid/filter_row.h"
#include "grid_fixture.h"
#include "progress_watcher.h"
#include "recording_prompter.h"

namespace worvanta::grid {
namespace {

using testing::clickCell;
using testing::clipboardHtml;
using testing::clipboardText;
using testing::MemoryRowSource;

// Fixture with five rows that cover the awkward cases for copy: a tab, a newline, HTML special
// characters, a negative number, exponent notation, fractional seconds and null values.
class GridCopyTest : public ::testing::Test {
protected:
    // A std::nullopt field is a null value; the expectations below show it copies as an empty
    // field in text and an empty cell in HTML.
    GridCopyTest()
        : source_({
              {"3", "Gamma", "10.5", "2024-01-05 13:05:09.5"},
              {"10", "tab\there", "0.75", "2024-01-01 00:00:00"},
              {"2", "a <b> & \"c\"", "-2", "2024-01-03 08:00:00"},
              {"1", std::nullopt, "1e3", std::nullopt},
              {"20", "two\nlines", "7", "2024-01-02 23:59:59"},
          }) {
        // The stamp column's value "2024-01-05 13:05:09.5" copies as "13:05:09", so the fraction
        // of a second is dropped from the shown text.
        grid_.setColumns({{"id", FieldKind::BigInt, 50, ColumnDisplay::Default},
                          {"name", FieldKind::Text, 120, ColumnDisplay::Default},
                          {"amount", FieldKind::Float, 60, ColumnDisplay::Default},
                          {"stamp", FieldKind::DateTime, 110, ColumnDisplay::DateTimeEditor}});
        // These settings give the decimal comma in the expected texts, such as "10,5" and "0,75".
        grid_.model()->setRegionalSettings(engine::RegionalSettings::romanian());
        grid_.applyStyleSheet(testing::referenceStyleSheet());
        grid_.resize(700, 300);
        grid_.setSource(&source_);
        grid_.show();
        // Cleared so that each test reads only what its own copy put on the clipboard.
        QApplication::clipboard()->clear();
    }

    // findChild looks the action up by object name and returns null if no action has that name.
    QAction* action(const char* name) const { return grid_.contextMenu()->findChild<QAction*>(name); }
    // Sends the platform's binding for the standard key, so Copy is whatever that platform maps it
    // to.
    void press(QKeySequence::StandardKey key) {
        const QKeySequence sequence(key);
        QTest::keySequence(grid_.tableView(), sequence);
    }

    // Declared before grid_, so it is built first and destroyed after the grid that reads from it.
    MemoryRowSource source_;
    DataGrid grid_;
};

TEST_F(GridCopyTest, SelectAllAndCopyGivesEveryRowAsShownWithTheCaptions) {
    press(QKeySequence::SelectAll);
    press(QKeySequence::Copy);
    // A value holding a tab or a newline is wrapped in double quotes so it stays one field, while
    // the quotes inside "a <b> & \"c\"" are left as they are; "1e3" is shown as 1000.
    EXPECT_EQ(clipboardText(),
              "id\tname\tamount\tstamp\n"
              "3\tGamma\t10,5\t2024-01-05 13:05:09\n"
              "10\t\"tab\there\"\t0,75\t2024-01-01 00:00:00\n"
              "2\ta <b> & \"c\"\t-2\t2024-01-03 08:00:00\n"
              "1\t\t1000\t\n"
              "20\t\"two\nlines\"\t7\t2024-01-02 23:59:59\n");
    // In the HTML form the same value is escaped instead of quoted, and a newline becomes <br>.
    const QString html = clipboardHtml();
    EXPECT_TRUE(html.contains("<tr><th>id</th><th>name</th><th>amount</th><th>stamp</th></tr>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<tr><td>2</td><td>a &lt;b&gt; &amp; &quot;c&quot;</td><td>-2</td>"));
    EXPECT_TRUE(html.contains("<td>two<br>lines</td>"));
    EXPECT_TRUE(html.contains("<tr><td>1</td><td></td><td>1000</td><td></td></tr>"));
}

// Rows 0 to 2 of columns 1 and 2 form a block; since no whole row is selected, no caption line is
// written.
TEST_F(GridCopyTest, ShiftClickSelectsABlockThatCopiesWithoutCaptions) {
    clickCell(grid_, 0, 1);
    clickCell(grid_, 2, 2, Qt::ShiftModifier);
    press(QKeySequence::Copy);
    EXPECT_EQ(clipboardText(), "Gamma\t10,5\n\"tab\there\"\t0,75\na <b> & \"c\"\t-2\n");
    EXPECT_FALSE(clipboardHtml().contains("<th>"));
}

// Shift+Down from row 1 covers rows 1 and 2; the Ctrl click then adds row 4 without dropping them.
TEST_F(GridCopyTest, ShiftArrowsExtendAndCtrlClickAddsRows) {
    clickCell(grid_, 1, 0);
    QTest::keyClick(grid_.tableView(), Qt::Key_Down, Qt::ShiftModifier);
    press(QKeySequence::Copy);
    EXPECT_EQ(clipboardText(), "10\n2\n");

    clickCell(grid_, 4, 0, Qt::ControlModifier);
    press(QKeySequence::Copy);
    EXPECT_EQ(clipboardText(), "10\n2\n20\n");
}

TEST_F(GridCopyTest, RowsPickedOnTheRowIndicatorCopyWholeWithCaptions) {
    QHeaderView* indicator = grid_.tableView()->verticalHeader();
    // Middle of the row's section in the indicator's viewport, so the click lands on that row
    // whatever its height.
    const auto rowCentre = [&](int row) {
        return QPoint(indicator->width() / 2,
                      indicator->sectionViewportPosition(row) + indicator->sectionSize(row) / 2);
    };
    QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {}, rowCentre(0));
    // Ctrl adds row 3, whose null name and null stamp appear as empty fields in the expected text.
    QTest::mouseClick(indicator->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(3));
    EXPECT_TRUE(grid_.wholeRowsSelected());
    press(QKeySequence::Copy);
    EXPECT_EQ(clipboardText(), "id\tname\tamount\tstamp\n3\tGamma\t10,5\t2024-01-05 13:05:09\n1\t\t1000\t\n");
}

// Amount descending gives 1000, 10.5, 7, 0.75, -2. The filter "a" on name keeps Gamma, "tab\there"
// and "a <b>...", so the copy has 10,5, then 0,75, then -2.
TEST_F(GridCopyTest, CopyFollowsTheShownOrderOfRowsAndColumns) {
    grid_.sortByColumn(2, Qt::DescendingOrder);
    grid_.filterRow()->editor(1)->setText("a");
    // Moves logical column 3 to visual position 0; the logical numbers of the columns stay as they
    // were.
    grid_.tableView()->horizontalHeader()->moveSection(3, 0);  // stamp first
    press(QKeySequence::SelectAll);
    action("actionCopy")->trigger();
    EXPECT_EQ(clipboardText(),
              "stamp\tid\tname\tamount\n"
              "2024-01-05 13:05:09\t3\tGamma\t10,5\n"
              "2024-01-01 00:00:00\t10\t\"tab\there\"\t0,75\n"
              "2024-01-03 08:00:00\t2\ta <b> & \"c\"\t-2\n");
}

// Two cells of row 2 in columns 0 and 2: only the captions of those two columns are written.
TEST_F(GridCopyTest, CopyWithHeaderAddsTheCaptionsOfTheSelectedColumns) {
    clickCell(grid_, 2, 0);
    clickCell(grid_, 2, 2, Qt::ControlModifier);
    action("actionCopyWithHeader")->trigger();
    EXPECT_EQ(clipboardText(), "id\tamount\n2\t-2\n");
}

TEST_F(GridCopyTest, ContextMenuOffersTheGridsCommandsOnCellsAndHeaders) {
    QStringList texts;
    // Separators carry no text, so they are left out of the compared list.
    for (QAction* item : grid_.contextMenu()->actions()) {
        if (!item->isSeparator()) texts << item->text();
    }
    EXPECT_EQ(texts, (QStringList{"Copiaza", "Copiaza cu antetul", "Selecteaza tot", "Exporta...",
                                  "Potriveste latimea coloanelor", "Sterge filtrele", "Coloane",
                                  "Ingheata coloanele pana aici", "Dezgheata coloanele", "Aspect implicit", "Gaseste...",
                                  "Gaseste urmatorul", "Gaseste anteriorul"}));
    // The same menu is expected from the cells and from the column header.
    for (QWidget* area :
         {static_cast<QWidget*>(grid_.tableView()), static_cast<QWidget*>(grid_.tableView()->horizontalHeader())}) {
        EXPECT_EQ(area->contextMenuPolicy(), Qt::CustomContextMenu);
        // Emitting the signal stands in for a right click at that point.
        emit area->customContextMenuRequested(QPoint(30, 5));
        EXPECT_TRUE(grid_.contextMenu()->isVisible());
        EXPECT_FALSE(action("actionClearFilters")->isEnabled());  // nothing is filtered
        grid_.contextMenu()->hide();
    }
    // A right click on a cell outside the selection selects that cell first.
    const QModelIndex cell = grid_.model()->index(3, 2);
    // The point is the centre of cell (3, 2), which lies outside the current selection.
    emit grid_.tableView()->customContextMenuRequested(grid_.tableView()->visualRect(cell).center());
    grid_.contextMenu()->hide();
    EXPECT_EQ(grid_.tableView()->currentIndex(), cell);
    action("actionSelectAll")->trigger();
    EXPECT_TRUE(grid_.wholeRowsSelected());
}

// A selection too large to copy in a blink goes through the progress window.
TEST(GridCopyLarge, ManyRowsCopyBehindTheProgressWindow) {
    std::vector<MemoryRowSource::Row> rows;
    // 150,000 rows; each name cycles through seven values by row % 7, so the last row, 149999,
    // ends in "name 3" because 149999 % 7 is 3.
    constexpr int kRows = 150'000;
    for (int row = 0; row < kRows; ++row) rows.push_back({std::to_string(row), "name " + std::to_string(row % 7)});
    const MemoryRowSource source(std::move(rows));
    DataGrid grid;
    grid.setColumns({{"id", FieldKind::Integer, 50}, {"name", FieldKind::Text, 80}});
    grid.setSource(&source);
    grid.tableView()->selectAll();
    grid.copySelection(false);
    const QString text = clipboardText();
    // One caption line plus one line per row gives kRows + 1 newlines.
    EXPECT_EQ(text.count(QLatin1Char('\n')), kRows + 1);
    EXPECT_TRUE(text.startsWith("id\tname\n0\tname 0\n1\tname 1\n"));
    EXPECT_TRUE(text.endsWith("149999\tname 3\n"));
}

// The clipboard holds the two forms as UTF-8 bytes, which another program
// takes as they are and this one decodes.
TEST(GridCopyText, ValuesBeyondAsciiReachBothFormsIntact) {
    // The escapes are UTF-8 byte sequences for characters outside ASCII.
    const MemoryRowSource source(std::vector<MemoryRowSource::Row>{{"Bra\xC8\x99ov \xE2\x82\xAC", "\xC8\x98tiin\xC8\x9B\xC4\x83"}});
    DataGrid grid;
    grid.setColumns({{"oras", FieldKind::Text, 80}, {"nota", FieldKind::Text, 80}});
    grid.setSource(&source);
    grid.tableView()->selectAll();
    grid.copySelection(false);
    // Builds the expected row by decoding the same bytes, so the test compares decoded text with
    // decoded text.
    const QString row = QString::fromUtf8("Bra\xC8\x99ov \xE2\x82\xAC\t\xC8\x98tiin\xC8\x9B\xC4\x83");
    EXPECT_EQ(clipboardText(), "oras\tnota\n" + row + "\n");
    // The HTML cell holds the same characters, with the tab replaced by a cell boundary.
    EXPECT_TRUE(clipboardHtml().contains(QString(row).replace("\t", "</td><td>"))) << clipboardHtml().toStdString();
    // The raw clipboard bytes are compared as well, so the text/plain form must hold UTF-8 bytes,
    // not only text that decodes back.
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data("text/plain"), "oras\tnota\n" + row.toUtf8() + "\n");
}

// A copy cancelled behind the progress window leaves the clipboard as it was.
TEST(GridCopyLarge, ACancelledCopyLeavesTheClipboardAsItWas) {
    std::vector<MemoryRowSource::Row> rows;
    for (int row = 0; row < 150'000; ++row) rows.push_back({std::to_string(row), "name"});
    const MemoryRowSource source(std::move(rows));
    DataGrid grid;
    grid.setColumns({{"id", FieldKind::Integer, 50}, {"name", FieldKind::Text, 80}});
    grid.setSource(&source);
    grid.tableView()->selectAll();
    // Seeded so that the test can see whether a cancelled copy overwrote the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("copiat inainte"));
    worvanta::testing::RecordingPrompter prompter;
    worvanta::testing::ProgressWatcher watcher;
    // Presses Cancel as soon as the progress window appears.
    watcher.onShown = worvanta::testing::ProgressWatcher::pressCancel;
    grid.copySelection(true);
    ASSERT_EQ(watcher.shown.size(), 1u);
    // The cancellation is reported as exactly one error carrying the text "Copierea a fost
    // anulata.".
    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_TRUE(prompter.errors[0].text.contains("Copierea a fost anulata.")) << prompter.errors[0].text.toStdString();
    EXPECT_EQ(clipboardText(), "copiat inainte");
}

}  // namespace
}  // namespace worvanta::grid
