// Columns that show their values: no value of the rows in view drawn cut,
// on first display and after "Potriveste latimea coloanelor", in the fonts
// the grids use (the style sheet's cell font and the screens' own).
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>

#include "cut_cells.h"
#include "grid/column_fit.h"
#include "grid_fixture.h"
#include "ui/design_font.h"

namespace worvanta::grid {
namespace {

using testing::MemoryRowSource;
using worvanta::testing::cutCellsInView;

// Codes, account numbers, amounts (right-aligned) and stamps whose width in
// pixels has a fraction: a column fitted to the rounded advance cuts them.
MemoryRowSource codesAndAmounts(int rows) {
    const char* bics[] = {"NBORROBUXXX", "RNCBROBUXXX", "BTRLRO22XXX", "WWWWWWWWWWW"};
    std::vector<MemoryRowSource::Row> values;
    for (int row = 0; row < rows; ++row) {
        values.push_back({bics[row % 4], "RO53BTRL0704269514264563", std::to_string(5443356 + row * 7919) + ".75",
                          "2025-08-23 11:21:08", "M" + std::to_string(11462 + row)});
    }
    return MemoryRowSource(std::move(values));
}

GridColumns narrowColumns() {
    return {{"bic", FieldKind::Text, 20, ColumnDisplay::Default},
            {"account", FieldKind::Text, 20, ColumnDisplay::Default},
            {"amount", FieldKind::Float, 20, ColumnDisplay::Default},
            {"transaction_time", FieldKind::DateTime, 20, ColumnDisplay::DateTimeEditor},
            {"m", FieldKind::Text, 20, ColumnDisplay::Default}};
}

struct FontCase {
    const char* name;
    const char* cellFamily;  // the style sheet's cell font; empty: the grid's own
    int cellPixels;
    int gridPixels;
};

class ColumnFitTest : public ::testing::TestWithParam<FontCase> {
protected:
    void SetUp() override {
        const FontCase& c = GetParam();
        ui::GridStyleSheet sheet = testing::referenceStyleSheet();
        sheet.content.fontFamily = c.cellFamily;
        sheet.content.fontPixelHeight = c.cellPixels;
        grid_.setFont(ui::designFont(ui::DesignFace::SegoeUi, c.gridPixels));
        grid_.setColumns(narrowColumns());
        grid_.applyStyleSheet(sheet);
        grid_.resize(900, 300);
        grid_.setSource(&source_);
        grid_.show();
        QApplication::processEvents();
    }

    QHeaderView* header() const { return grid_.tableView()->horizontalHeader(); }

    MemoryRowSource source_ = codesAndAmounts(1000);
    DataGrid grid_;
};

TEST_P(ColumnFitTest, NoValueInViewIsCutOnFirstDisplayNorAfterFitting) {
    EXPECT_EQ(cutCellsInView(*grid_.tableView()).join(u'\n').toStdString(), "");

    // Made narrow by hand, then fitted again.
    for (int column = 0; column < 5; ++column) header()->resizeSection(column, 25);
    grid_.contextMenu()->findChild<QAction*>("actionFitColumns")->trigger();
    EXPECT_EQ(cutCellsInView(*grid_.tableView()).join(u'\n').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Fonts, ColumnFitTest,
                         ::testing::Values(FontCase{"cell_font_of_the_style_sheet", "MS Sans Serif", 11, 12},
                                           FontCase{"the_grids_own_font", "", 0, 12},
                                           FontCase{"larger_own_font", "", 0, 15}),
                         [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

// The fit looks at the rows the user looks at, also past the first rows.
TEST(ColumnFit, FittingWidensToTheLongValuesScrolledIntoView) {
    std::vector<MemoryRowSource::Row> rows;
    for (int row = 0; row < 2000; ++row) rows.push_back({row >= 1500 ? std::string(25, 'W') : "short"});
    MemoryRowSource source(std::move(rows));
    DataGrid grid;
    grid.setColumns({{"name", FieldKind::Text, 20, ColumnDisplay::Default}});
    grid.resize(900, 300);
    grid.setSource(&source);
    grid.show();
    QApplication::processEvents();
    QHeaderView* header = grid.tableView()->horizontalHeader();
    const int startWidth = header->sectionSize(0);
    EXPECT_LT(startWidth, grid.tableView()->fontMetrics().horizontalAdvance(QString(25, 'W')));

    grid.setCurrentRow(1700);
    QApplication::processEvents();
    grid.fitColumnWidths();
    EXPECT_GT(header->sectionSize(0), startWidth);
    EXPECT_EQ(cutCellsInView(*grid.tableView()).join(u'\n').toStdString(), "");
}

}  // namespace
}  // namespace worvanta::grid
