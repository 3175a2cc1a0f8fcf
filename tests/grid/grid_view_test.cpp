// Column widths from the values, sorting that keeps the user's place, the
// sort mark, the counter under a filter and leaving the grid by keyboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "grid/column_fit.h"
#include "grid/filter_row.h"
#include "grid/grid_header_view.h"
#include "grid_fixture.h"

namespace worvanta::grid {
namespace {

using testing::MemoryRowSource;

// A name wider than the 600-pixel grid in any face (Wine's is narrower than
// Linux's: 60 letters fitted there).
constexpr int kLongNameLetters = 200;

// 400 rows of six columns: a code, a long stamp under a short caption, a
// name whose longest value comes after the rows the width looks at, and
// three wide text columns that make the grid scroll sideways.
MemoryRowSource manyRows() {
    std::vector<MemoryRowSource::Row> rows;
    for (int row = 0; row < 400; ++row) {
        const std::string name = row == 350 ? std::string(kLongNameLetters, 'W') : "n" + std::to_string(row);
        const std::string code = "C" + std::to_string((row * 37) % 400);
        rows.push_back({code, "2023-09-22 08:25:41", name, "wide " + code, "wide", "wide"});
    }
    return MemoryRowSource(std::move(rows));
}

class GridViewTest : public ::testing::Test {
protected:
    GridViewTest() : source_(manyRows()) {
        grid_.setColumns({{"code", FieldKind::Text, 40, ColumnDisplay::Default},
                          {"t", FieldKind::DateTime, 30, ColumnDisplay::DateTimeEditor},
                          {"name", FieldKind::Text, 30, ColumnDisplay::Default},
                          {"w1", FieldKind::Text, 300, ColumnDisplay::Default},
                          {"w2", FieldKind::Text, 300, ColumnDisplay::Default},
                          {"w3", FieldKind::Text, 300, ColumnDisplay::Default}});
        grid_.applyStyleSheet(testing::referenceStyleSheet());
        grid_.resize(600, 300);
        grid_.setSource(&source_);
        grid_.show();
        QApplication::processEvents();
    }

    QHeaderView* header() const { return grid_.tableView()->horizontalHeader(); }
    int advance(const QString& text) const { return grid_.tableView()->fontMetrics().horizontalAdvance(text); }
    void clickHeader(int column) {
        const QPoint centre(header()->sectionViewportPosition(column) + header()->sectionSize(column) / 2,
                            header()->height() / 2);
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, centre);
    }
    int currentSourceRow() const { return grid_.model()->sourceRow(grid_.currentRow()); }
    bool currentCellInView() const {
        const QTableView* view = grid_.tableView();
        return view->viewport()->rect().contains(view->visualRect(view->currentIndex()));
    }

    MemoryRowSource source_;
    DataGrid grid_;
};

TEST_F(GridViewTest, ColumnsStartWideEnoughForTheirFirstRowsValues) {
    EXPECT_GT(header()->sectionSize(1), advance("2023-09-22 08:25:41"));
    EXPECT_GE(header()->sectionSize(0), advance("C399"));
    // The 351st row's long name is past the rows looked at.
    EXPECT_LT(header()->sectionSize(2), advance(QString(kLongNameLetters, 'W')));
    EXPECT_GE(header()->sectionSize(2), header()->sectionSizeHint(2));  // the caption always shows
    EXPECT_EQ(header()->sectionSize(3), 300);                           // wider by design than its values: kept
}

TEST_F(GridViewTest, FittingCapsTheWidthAndNarrowsWideColumns) {
    grid_.sortByColumn(2, Qt::DescendingOrder);  // the long name comes first
    grid_.contextMenu()->findChild<QAction*>("actionFitColumns")->trigger();
    EXPECT_EQ(header()->sectionSize(2), mostColumnWidth(*grid_.tableView()));
    EXPECT_LT(header()->sectionSize(2), advance(QString(kLongNameLetters, 'W')));
    EXPECT_LT(header()->sectionSize(3), 300);
    EXPECT_GT(header()->sectionSize(3), advance("wide C399"));
}

TEST_F(GridViewTest, SortingKeepsTheCurrentRecordInViewAndTheSidewaysScroll) {
    GridTableView* view = grid_.tableView();
    view->setCurrentIndex(grid_.model()->index(250, 4));
    view->scrollTo(view->currentIndex());
    QScrollBar* sideways = view->horizontalScrollBar();
    const int scrolled = sideways->value();
    ASSERT_GT(scrolled, 0);
    const int record = currentSourceRow();
    ASSERT_GT(header()->sectionViewportPosition(3) + header()->sectionSize(3) / 2, 0);  // its header can be clicked

    for (int click = 0; click < 3; ++click) {
        clickHeader(3);
        EXPECT_EQ(currentSourceRow(), record) << "click " << click;
        EXPECT_EQ(view->currentIndex().column(), 4);
        EXPECT_TRUE(currentCellInView()) << "click " << click;
        EXPECT_EQ(sideways->value(), scrolled);
    }
    // The third click gave back the server's order.
    EXPECT_EQ(grid_.model()->sortColumn(), -1);
    EXPECT_EQ(grid_.model()->sourceRow(0), 0);
    EXPECT_EQ(grid_.currentRow(), record);
}

// The mark of an ascending sort points up: its pixels in the header's text
// colour lie more in the lower half (the base) than in the upper (the tip).
TEST_F(GridViewTest, SortMarkPointsUpForAscendingInTheHeadersTextColour) {
    auto* marked = static_cast<GridHeaderView*>(header());
    EXPECT_EQ(marked->markColor(), QColor(Qt::white));
    const auto markPixels = [&](bool upperHalf) {
        const QImage image = marked->grab().toImage();
        const int right = header()->sectionViewportPosition(0) + header()->sectionSize(0);
        int count = 0;
        // Above or below the mark's centre row, where the header paints it.
        const int middle = QRect(0, 0, 1, image.height()).center().y();
        for (int x = right - GridHeaderView::kMarkRoom; x < right; ++x) {
            for (int y = upperHalf ? 0 : middle + 1; y < (upperHalf ? middle : image.height()); ++y)
                if (image.pixelColor(x, y).lightness() > 200) ++count;
        }
        return count;
    };
    EXPECT_EQ(markPixels(true) + markPixels(false), 0);  // no sort, no mark
    clickHeader(0);
    EXPECT_EQ(marked->sortMarkOrder(), Qt::AscendingOrder);
    EXPECT_GT(markPixels(false), markPixels(true));
    clickHeader(0);
    EXPECT_LT(markPixels(false), markPixels(true));
    clickHeader(0);
    EXPECT_EQ(marked->sortMarkSection(), -1);
}

TEST_F(GridViewTest, CounterTellsTheFilteredRowsAndTheGridSaysWhenNoneRemain) {
    EXPECT_EQ(grid_.recordCounterText(), "1 din 400");
    grid_.filterRow()->editor(0)->setText("C39");
    EXPECT_EQ(grid_.recordCounterText(), "1 din 11 (11 din 400)");
    EXPECT_FALSE(grid_.noRowsNotice()->isVisible());
    grid_.filterRow()->editor(2)->setText("zzz");
    EXPECT_EQ(grid_.recordCounterText(), "0 din 0 (0 din 400)");
    EXPECT_TRUE(grid_.noRowsNotice()->isVisible());
    EXPECT_EQ(grid_.noRowsNotice()->text(), "Niciun rand nu corespunde filtrelor.");

    QAction* clear = grid_.contextMenu()->findChild<QAction*>("actionClearFilters");
    emit grid_.contextMenu()->aboutToShow();
    EXPECT_TRUE(clear->isEnabled());
    clear->trigger();
    EXPECT_EQ(grid_.recordCounterText(), "1 din 400");
    EXPECT_FALSE(grid_.noRowsNotice()->isVisible());
    EXPECT_TRUE(grid_.filterRow()->editor(0)->text().isEmpty());
    EXPECT_TRUE(grid_.filterRow()->editor(2)->text().isEmpty());
}

TEST_F(GridViewTest, FilteringKeepsTheCurrentRecordWhenItStillShows) {
    grid_.tableView()->setCurrentIndex(grid_.model()->index(5, 2));  // "C185", after "C148" in row 4
    grid_.filterRow()->editor(0)->setText("8");
    EXPECT_EQ(currentSourceRow(), 5);
    EXPECT_GT(grid_.currentRow(), 0);
    EXPECT_EQ(grid_.tableView()->currentIndex().column(), 2);
}

// A window of three controls: an entry, the grid, a button.
class GridKeyboardTest : public ::testing::Test {
protected:
    GridKeyboardTest() : source_(manyRows()) {
        auto* layout = new QHBoxLayout(&window_);
        before_ = new QLineEdit(&window_);
        grid_ = new DataGrid(&window_);
        after_ = new QPushButton(QStringLiteral("Inchide"), &window_);
        layout->addWidget(before_);
        layout->addWidget(grid_);
        layout->addWidget(after_);
        grid_->setColumns({{"code", FieldKind::Text, 40}, {"t", FieldKind::DateTime, 40}});
        grid_->setSource(&source_);
        window_.resize(700, 300);
        window_.show();
        QApplication::processEvents();
        window_.activateWindow();
        grid_->tableView()->setFocus();
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    MemoryRowSource source_;
    QWidget window_;
    QLineEdit* before_;
    DataGrid* grid_;
    QPushButton* after_;
};

TEST_F(GridKeyboardTest, CtrlTabAndTabFromTheLastCellLeaveTheGrid) {
    GridTableView* view = grid_->tableView();
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(focused(), view);  // Tab inside the grid moves to the next cell
    EXPECT_EQ(view->currentIndex(), grid_->model()->index(0, 1));
    QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focused(), after_);

    view->setFocus();
    view->setCurrentIndex(grid_->model()->index(399, 1));
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(focused(), after_);

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focused(), before_);
}

TEST_F(GridKeyboardTest, UpFromTheFirstRowReachesTheFilterEntryAndDownComesBack) {
    GridTableView* view = grid_->tableView();
    view->setCurrentIndex(grid_->model()->index(0, 1));
    QTest::keyClick(view, Qt::Key_Up);
    QLineEdit* entry = grid_->filterRow()->editor(1);
    ASSERT_EQ(focused(), entry);
    // The cell's text as this workstation shows it (times differ by locale).
    const QString shown = grid_->model()->index(0, 1).data().toString();
    QTest::keyClicks(entry, shown);
    EXPECT_GE(grid_->model()->rowCount(), 1);
    QTest::keyClick(entry, Qt::Key_Down);
    EXPECT_EQ(focused(), view);
    EXPECT_EQ(view->currentIndex().column(), 1);

    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focused(), entry);
    EXPECT_EQ(entry->selectedText(), shown);  // typing replaces the filter
}

}  // namespace
}  // namespace worvanta::grid
