// The search across all columns through the real keys: Ctrl+F opens the
// search bar, each letter and F3 / Shift+F3 move the current cell to the
// hits without filtering, going round with a word that says so; the shown
// text is searched, in the workstation's forms; a large grid is searched on
// a worker thread.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include "grid_fixture.h"

namespace worvanta::grid {
namespace {

using testing::MemoryRowSource;

// The searches below report hits as (row, column) in these logical positions; only the note column
// holds the text "alp".
const GridColumns kColumns{{"code", FieldKind::Text, 60, ColumnDisplay::Default},
                           {"amount", FieldKind::Float, 80, ColumnDisplay::Default},
                           {"day", FieldKind::Date, 80, ColumnDisplay::Default},
                           {"note", FieldKind::Text, 100, ColumnDisplay::Default}};

// The note column holds "alpha" in three letter cases and positions (rows 1, 3 and 4); row 3 has
// null code and day cells.
MemoryRowSource sampleRows() {
    return MemoryRowSource({
        {"A-1", "100.5", "2024-01-15", "first"},
        {"B-2", "7", "2024-02-01", "Alpha"},
        {"C-3", "68218.72", "2024-01-15", "beta"},
        {std::nullopt, "0.5", std::nullopt, "ALPHABET"},
        {"D-4", "3", "2023-12-31", "gamma alpha"},
    });
}

// A window holding the grid, active so that its keys reach it.
struct SearchWindow {
    // Columns, regional settings and source are set before showing. Waiting for the window to
    // become active lets QTest's key clicks be delivered. The view then gets focus with the
    // current cell at (0,0), where every search starts unless a test moves it.
    void show(const RowSource& source, const engine::RegionalSettings& settings) {
        auto* layout = new QVBoxLayout(&window_);
        grid_ = new DataGrid(&window_);
        layout->addWidget(grid_);
        grid_->setColumns(kColumns);
        grid_->model()->setRegionalSettings(settings);
        grid_->setSource(&source);
        window_.resize(900, 300);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        view()->setFocus();
        view()->setCurrentIndex(grid_->model()->index(0, 0));
    }

    GridTableView* view() const { return grid_->tableView(); }
    // The search children are looked up by object name, so renaming them in the grid breaks these
    // tests.
    QLineEdit* edit() const { return grid_->findChild<QLineEdit*>(QStringLiteral("searchEdit")); }
    QWidget* bar() const { return grid_->findChild<QWidget*>(QStringLiteral("searchBar")); }
    QString status() const { return grid_->findChild<QLabel*>(QStringLiteral("searchStatus"))->text(); }
    std::pair<int, int> current() const { return {view()->currentIndex().row(), view()->currentIndex().column()}; }
    QWidget* focused() const { return QApplication::focusWidget(); }

    QWidget window_;
    DataGrid* grid_ = nullptr;
};

// Inheriting SearchWindow gives each test its own window and lets test bodies call show(), view()
// and the rest unqualified.
class GridSearchTest : public ::testing::Test, protected SearchWindow {};

using Cell = std::pair<int, int>;

// From (0,0), "a" matches "A-1" in the current cell. "al" moves on row by row to "Alpha" at (1,3),
// and "alp" stays there because the current cell is tried first. The counter "2 din 5" is the
// current row's 1-based place out of five.
TEST_F(GridSearchTest, CtrlFOpensTheSearchAndF3GoesRoundTheHitsWithoutFiltering) {
    const MemoryRowSource source = sampleRows();
    show(source, engine::RegionalSettings::romanian());
    ASSERT_FALSE(bar()->isVisible());

    QTest::keyClick(view(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar()->isVisible());
    ASSERT_EQ(focused(), edit());
    QTest::keyClicks(edit(), QStringLiteral("alp"));  // each letter looks from the current cell on
    EXPECT_EQ(current(), (Cell{1, 3}));
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(grid_->model()->rowCount(), 5);  // nothing filtered
    EXPECT_EQ(grid_->recordCounterText(), QStringLiteral("2 din 5"));

    // Two F3 presses visit (3,3) and (4,3); the third wraps past the last row to (1,3) and sets
    // the wrap status. Shift+F3 from there wraps the other way to (4,3).
    QTest::keyClick(edit(), Qt::Key_F3);
    EXPECT_EQ(current(), (Cell{3, 3}));  // any letter case
    QTest::keyClick(edit(), Qt::Key_F3);
    EXPECT_EQ(current(), (Cell{4, 3}));  // inside the text
    QTest::keyClick(edit(), Qt::Key_F3);
    EXPECT_EQ(current(), (Cell{1, 3}));
    EXPECT_EQ(status(), QStringLiteral("Reluat de la inceput"));
    QTest::keyClick(edit(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(current(), (Cell{4, 3}));
    EXPECT_EQ(status(), QStringLiteral("Reluat de la sfarsit"));
    // A move that does not wrap clears the status again.
    QTest::keyClick(edit(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(current(), (Cell{3, 3}));
    EXPECT_EQ(status(), QString());
    // Return and Shift+Return in the entry step forward and back like F3 and Shift+F3.
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_EQ(current(), (Cell{4, 3}));
    QTest::keyClick(edit(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(current(), (Cell{3, 3}));

    // Esc closes the bar; F3 in the table goes on with the same text.
    QTest::keyClick(edit(), Qt::Key_Escape);
    // Closing the bar hands focus back to the view and leaves the current cell where the search
    // put it.
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_EQ(focused(), view());
    EXPECT_EQ(current(), (Cell{3, 3}));
    // F3 pressed in the view reopens the bar and continues with the last searched text, from (3,3)
    // to (4,3).
    QTest::keyClick(view(), Qt::Key_F3);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(current(), (Cell{4, 3}));
    EXPECT_EQ(grid_->model()->rowCount(), 5);
}

// Starting from (2,1), no cell contains "zzz", so each letter and a later F3 leave the current
// cell alone and show the not-found status.
TEST_F(GridSearchTest, ATextFoundNowhereSaysSoAndTheCurrentCellStays) {
    const MemoryRowSource source = sampleRows();
    show(source, engine::RegionalSettings::romanian());
    view()->setCurrentIndex(grid_->model()->index(2, 1));
    QTest::keyClick(view(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(edit(), QStringLiteral("zzz"));
    EXPECT_EQ(status(), QStringLiteral("Nu s-a gasit"));
    EXPECT_EQ(current(), (Cell{2, 1}));
    QTest::keyClick(edit(), Qt::Key_F3);
    EXPECT_EQ(status(), QStringLiteral("Nu s-a gasit"));
    EXPECT_EQ(current(), (Cell{2, 1}));
}

// typed is entered in the search bar; hit is the expected (row, column) reached from (0,0).
struct ShownCase {
    const char* label;
    engine::RegionalSettings settings;
    const char* typed;
    Cell hit;
};

TEST_F(GridSearchTest, TheTextAsShownIsSearchedInTheWorkstationsForms) {
    const ShownCase cases[] = {
        {"Romanian decimal comma", engine::RegionalSettings::romanian(), "0,5", {0, 1}},
        {"Romanian date", engine::RegionalSettings::romanian(), "01.02.2024", {1, 2}},
        {"US decimal point", engine::RegionalSettings::unitedStates(), "18.7", {2, 1}},
        {"US date", engine::RegionalSettings::unitedStates(), "12/31/2023", {4, 2}},
    };
    // Each case gets its own window because show() applies the regional settings. "0,5" lands on
    // (0,1) because 100.5 shows as 100,5 in row 0, ahead of 0.5 in row 3. "01.02.2024" and
    // "12/31/2023" are the Romanian and US forms of row 1's and row 4's dates.
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.label);
        const MemoryRowSource source = sampleRows();
        SearchWindow fresh;
        fresh.show(source, c.settings);
        QTest::keyClick(fresh.view(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(fresh.edit(), QString::fromUtf8(c.typed));
        EXPECT_EQ(fresh.current(), c.hit);
    }
}

TEST_F(GridSearchTest, HiddenColumnsAreSkippedAndMovedOnesSearchedWhereTheyStand) {
    const MemoryRowSource source = sampleRows();
    show(source, engine::RegionalSettings::romanian());
    QHeaderView* header = view()->horizontalHeader();
    // Searching follows the header's visual order, so note now comes before code in each row.
    header->moveSection(3, 0);  // "note" first, on the left
    QTest::keyClick(view(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(edit(), QStringLiteral("alpha"));
    // The current cell is set after typing, so the backward search starts from "B-2" at (1,0).
    view()->setCurrentIndex(grid_->model()->index(1, 0));
    QTest::keyClick(edit(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(current(), (Cell{1, 3}));  // just left of "B-2" now, not round the end
    EXPECT_EQ(status(), QString());

    // Every "alpha" hit is in note, so once that column is hidden F3 finds nothing.
    header->hideSection(3);
    QTest::keyClick(edit(), Qt::Key_F3);
    EXPECT_EQ(status(), QStringLiteral("Nu s-a gasit"));
}

// Each search action is found among the context menu's actions by object name, then its caption
// and shortcut are checked.
TEST_F(GridSearchTest, TheContextMenuOffersTheSearchWithItsKeys) {
    const MemoryRowSource source = sampleRows();
    show(source, engine::RegionalSettings::romanian());
    const struct {
        const char* name;
        const char* text;
        QKeySequence keys;
    } expected[] = {{"actionFind", "Gaseste...", QKeySequence(Qt::CTRL | Qt::Key_F)},
                    {"actionFindNext", "Gaseste urmatorul", QKeySequence(Qt::Key_F3)},
                    {"actionFindPrevious", "Gaseste anteriorul", QKeySequence(Qt::SHIFT | Qt::Key_F3)}};
    for (const auto& e : expected) {
        QAction* action = nullptr;
        for (QAction* candidate : grid_->contextMenu()->actions())
            if (candidate->objectName() == QLatin1String(e.name)) action = candidate;
        ASSERT_NE(action, nullptr) << e.name;
        EXPECT_EQ(action->text(), QString::fromLatin1(e.text));
        EXPECT_EQ(action->shortcut(), e.keys);
    }
    // Ctrl+Shift+F still reaches the current column's filter entry.
    view()->setCurrentIndex(grid_->model()->index(2, 1));
    QTest::keyClick(view(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("filter_amount"));
}

TEST_F(GridSearchTest, ALargeGridIsSearchedOnAWorkerAndTheHitStillArrives) {
    std::vector<MemoryRowSource::Row> rows;
    // Only row 19,998 holds "needle", in note, so a forward search from (0,0) finds it near the
    // end.
    const int count = 20'000;  // 80,000 cells: more than the 50,000 searched in place
    for (int row = 0; row < count; ++row)
        rows.push_back({"row " + std::to_string(row), "1", "2024-01-01", row == count - 2 ? "needle" : "hay"});
    const MemoryRowSource source(std::move(rows));
    show(source, engine::RegionalSettings::romanian());
    QTest::keyClick(view(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(edit(), QStringLiteral("NEEDLE"));
    // Right after the last letter the status still reads "Se cauta...", so the search had not
    // finished within the key events. qWaitFor then runs the event loop for up to 20 seconds until
    // the result arrives.
    EXPECT_EQ(status(), QStringLiteral("Se cauta..."));
    ASSERT_TRUE(QTest::qWaitFor([this] { return status() != QStringLiteral("Se cauta..."); }, 20'000));
    EXPECT_EQ(current(), (Cell{count - 2, 3}));
    EXPECT_EQ(status(), QString());
    // The upper-case text found the lower-case cell, and all 20,000 rows remain.
    EXPECT_EQ(grid_->model()->rowCount(), count);
}

}  // namespace
}  // namespace worvanta::grid
