// Moved, hidden and frozen columns with the keyboard and the mouse: the
// keyboard reaches every column shown and never leaves the current cell
// under the frozen ones; copy follows the order shown; the frozen columns'
// table follows the grid's rows, sort, widths and order.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "grid/filter_row.h"
#include "grid/grid_header_view.h"
#include "layout_fixture.h"

namespace worvanta::grid {
namespace {

using testing::MemoryRowSource;

class FrozenColumnsTest : public ::testing::Test {
protected:
    FrozenColumnsTest() {
        auto* layout = new QVBoxLayout(&window_);
        grid_ = new DataGrid(&window_);
        after_ = new QPushButton(QStringLiteral("after"), &window_);
        layout->addWidget(grid_);
        layout->addWidget(after_);
        grid_->setColumns(testing::sixColumns());
        grid_->setSource(&source_);
        window_.resize(520, 320);
        window_.show();
        QApplication::processEvents();
        window_.activateWindow();
        view()->setFocus();
    }

    GridTableView* view() const { return grid_->tableView(); }
    QHeaderView* header() const { return view()->horizontalHeader(); }
    QModelIndex current() const { return view()->currentIndex(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(view(), key, modifiers);
        QApplication::processEvents();
    }
    // The current cell is in sight: a frozen one in the frozen columns'
    // table, any other in the grid's data area clear of them.
    bool currentInSight() const {
        const QModelIndex cell = current();
        if (view()->isColumnFrozen(cell.column())) {
            const QTableView* frozen = view()->frozenView();
            return frozen->isVisible() && frozen->viewport()->rect().contains(frozen->visualRect(cell));
        }
        const QRect place = view()->visualRect(cell);
        return place.left() >= view()->frozenWidth() && place.right() < view()->viewport()->width();
    }

    MemoryRowSource source_ = testing::sixColumnRows(200);
    QWidget window_;
    DataGrid* grid_;
    QPushButton* after_;
};

TEST_F(FrozenColumnsTest, TheKeyboardReachesEveryColumnAndNeverLeavesTheCurrentCellUnderTheFrozenOnes) {
    grid_->freezeColumnsThrough(1);
    ASSERT_EQ(view()->frozenCount(), 2);
    QTableView* frozen = view()->frozenView();
    ASSERT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->width(), header()->sectionSize(0) + header()->sectionSize(1));
    EXPECT_EQ(frozen->x(), view()->viewport()->x());

    view()->setCurrentIndex(grid_->model()->index(0, 0));
    for (int column = 1; column < 6; ++column) {
        press(Qt::Key_Right);
        EXPECT_EQ(current().column(), column);
        EXPECT_TRUE(currentInSight()) << column;
    }
    EXPECT_GT(view()->horizontalScrollBar()->value(), 0);
    // Back to the left: the first scrolling column comes out from under the
    // frozen ones, then the frozen ones need no scroll.
    for (int column = 4; column >= 0; --column) {
        press(Qt::Key_Left);
        EXPECT_EQ(current().column(), column);
        EXPECT_TRUE(currentInSight()) << column;
    }
    press(Qt::Key_End);
    EXPECT_TRUE(currentInSight());
    const int scrolled = view()->horizontalScrollBar()->value();
    press(Qt::Key_Home);
    EXPECT_EQ(current().column(), 0);
    EXPECT_EQ(view()->horizontalScrollBar()->value(), scrolled);  // the frozen column is in sight as it is
    EXPECT_TRUE(currentInSight());

    // Rows: the frozen columns follow the grid down.
    press(Qt::Key_Down);
    EXPECT_EQ(current().row(), 1);
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(current().row(), 2);
    EXPECT_EQ(view()->selectionModel()->selectedIndexes().size(), 2);
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    EXPECT_GT(view()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), view()->verticalScrollBar()->value());
    EXPECT_EQ(frozen->rowAt(0), view()->rowAt(0));
    EXPECT_TRUE(currentInSight());

    // Tab from the last cell still leaves the grid.
    view()->setCurrentIndex(grid_->model()->index(199, 5));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after_);
}

TEST_F(FrozenColumnsTest, AClickOnAFrozenCellMakesItCurrentAndTheKeyboardGoesOn) {
    grid_->freezeColumnsThrough(1);
    after_->setFocus();
    view()->horizontalScrollBar()->setValue(view()->horizontalScrollBar()->maximum());
    QTableView* frozen = view()->frozenView();
    const QModelIndex cell = grid_->model()->index(3, 1);
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(cell).center());
    EXPECT_EQ(current(), cell);
    EXPECT_EQ(QApplication::focusWidget(), view());
    EXPECT_TRUE(grid_->selectedTable().columns == std::vector<int>{1});
    press(Qt::Key_Right);
    EXPECT_EQ(current(), grid_->model()->index(3, 2));
    EXPECT_TRUE(currentInSight());
}

TEST_F(FrozenColumnsTest, TheFrozenHeaderSortsSizesAndMovesTheGridsColumns) {
    grid_->freezeColumnsThrough(2);
    GridHeaderView* frozenHeader = view()->frozenHeader();
    const QPoint amount(frozenHeader->sectionViewportPosition(1) + 10, frozenHeader->height() / 2);
    QTest::mouseClick(frozenHeader->viewport(), Qt::LeftButton, {}, amount);
    EXPECT_EQ(grid_->model()->sortColumn(), 1);
    EXPECT_EQ(view()->gridHeader()->sortMarkSection(), 1);
    EXPECT_EQ(frozenHeader->sortMarkSection(), 1);

    frozenHeader->resizeSection(0, 111);  // as a drag of its edge does
    EXPECT_EQ(header()->sectionSize(0), 111);
    EXPECT_EQ(grid_->layout().columns[0].width, 111);

    testing::dragColumn(frozenHeader, 2, 0);
    EXPECT_EQ(testing::shownNames(*grid_), QStringList({"name", "code", "amount", "w1", "w2", "w3"}));
    EXPECT_EQ(frozenHeader->visualIndex(2), 0);
    EXPECT_EQ(view()->frozenCount(), 3);
}

// Copy and export follow what the user sees: the columns in the order shown,
// hidden ones left out; the keyboard passes over hidden columns.
TEST_F(FrozenColumnsTest, MovedAndHiddenColumnsCopyAsShownAndTheKeyboardPassesOverHiddenOnes) {
    testing::dragColumn(header(), 2, 0);
    testing::trigger(testing::contextMenuOverHeader(*grid_, 1)->findChild<QMenu*>("menuColumns"),
                     "actionColumn_amount");
    EXPECT_EQ(testing::shownNames(*grid_), QStringList({"name", "code", "w1", "w2", "w3"}));

    view()->setCurrentIndex(grid_->model()->index(4, 2));  // "name", shown first
    press(Qt::Key_Right);
    EXPECT_EQ(current().column(), 0);  // code
    press(Qt::Key_Right);
    EXPECT_EQ(current().column(), 3);  // w1: amount is hidden
    press(Qt::Key_Return);
    EXPECT_EQ(current().column(), 4);  // Enter goes on in the order shown

    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(testing::clipboardText().startsWith("name\tcode\tw1\tw2\tw3\nname 0\tC0\ta0\tb0\tc0\n"))
        << testing::clipboardText().left(80).toStdString();
    const ShownTable shown = grid_->shownTable();
    EXPECT_EQ(shown.columns, (std::vector<int>{2, 0, 3, 4, 5}));
}

// New rows make the first cell shown current, never one of a hidden column,
// where the arrows would have nowhere to go.
TEST_F(FrozenColumnsTest, NewRowsStartAtTheFirstColumnShown) {
    GridLayout layout = grid_->layout();
    layout.columns[0].hidden = true;  // code
    grid_->applyLayout(layout);
    EXPECT_EQ(current().column(), 1);
    MemoryRowSource fresh = testing::sixColumnRows(20);
    grid_->setSource(&fresh);
    EXPECT_EQ(current(), grid_->model()->index(0, 1));
    press(Qt::Key_Down);
    EXPECT_EQ(current(), grid_->model()->index(1, 1));
    press(Qt::Key_Right);
    EXPECT_EQ(current(), grid_->model()->index(1, 2));
    grid_->setSource(nullptr);
}

TEST_F(FrozenColumnsTest, TheLastColumnShownCannotBeHidden) {
    for (int column = 0; column < 5; ++column) grid_->setColumnHidden(column, true);
    EXPECT_EQ(testing::shownNames(*grid_), QStringList({"w3"}));
    grid_->setColumnHidden(5, true);
    EXPECT_EQ(testing::shownNames(*grid_), QStringList({"w3"}));
    QMenu* columns = testing::contextMenuOverHeader(*grid_, 5)->findChild<QMenu*>("menuColumns");
    QAction* last = columns->findChild<QAction*>("actionColumn_w3");
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isChecked());
    EXPECT_FALSE(last->isEnabled());
    EXPECT_FALSE(grid_->contextMenu()->findChild<QAction*>("actionFreezeColumns")->isEnabled());
    grid_->contextMenu()->hide();
    // The current cell left the hidden columns for the one shown.
    EXPECT_EQ(current().column(), 5);
}

// The filter entries of frozen columns stay over them; the others pass under.
TEST_F(FrozenColumnsTest, FilterEntriesFollowTheFrozenColumns) {
    grid_->freezeColumnsThrough(1);
    FilterRow* filters = grid_->filterRow();
    const int codeX = filters->editor(0)->x();
    const int amountX = filters->editor(1)->x();
    view()->horizontalScrollBar()->setValue(300);
    QApplication::processEvents();
    EXPECT_EQ(filters->editor(0)->x(), codeX);
    EXPECT_EQ(filters->editor(1)->x(), amountX);
    const int scrollingStart = filters->editor(1)->geometry().right();
    for (int column = 2; column < 6; ++column) {
        const QLineEdit* entry = filters->editor(column);
        if (entry->isVisible()) {
            EXPECT_GT(entry->x(), scrollingStart) << column;
        }
    }
    testing::trigger(testing::contextMenuOverHeader(*grid_, 3), "actionUnfreezeColumns");
    EXPECT_FALSE(view()->frozenView()->isVisible());
    EXPECT_FALSE(filters->editor(0)->isVisible());  // scrolled away with its column
}

}  // namespace
}  // namespace worvanta::grid
