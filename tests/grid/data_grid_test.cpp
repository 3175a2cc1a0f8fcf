/*
 * Exercises DataGrid end to end over an in-memory row source. The areas covered are component
 * names, the read-only model, date-editor text, the record counter and the navigator buttons, the
 * row indicator, filtering as keys are typed, header-click sorting, Enter navigation, style-sheet
 * colours and fonts, and regional display. The fixture sets the columns, then the style sheet,
 * then the source, and shows the grid, so each test starts from what a user would see. Tests read
 * results through the model's display and other roles, the table view, the filter row and child
 * widgets found by object name.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "grid/data_grid.h"
#include "grid/filter_row.h"
#include "grid/grid_model.h"
#include "grid/grid_navigator.h"
#include "grid/grid_table_view.h"
#include "ui/design_font.h"
#include "memory_row_source.h"

namespace worvanta::grid {
namespace {

using testing::MemoryRowSource;

// The colour values read as 0xRRGGBB: the paint test compares 0xD9EAF7 with QColor(0xD9, 0xEA,
// 0xF7). contentEven and contentOdd give the alternating row backgrounds. background, selection,
// inactive, header, indicator and filterBox end up in the view's palette or in widget style
// sheets, and the paint test checks each of them.
ui::GridStyleSheet sampleStyleSheet() {
    ui::GridStyleSheet sheet;
    sheet.background = {"cxStyle1", 0xFFFBF0, {}, {}, "", 0};
    sheet.content = {"cxStyle2", 0xD9EAF7, 0x000000, false, "", 0};
    sheet.contentEven = {"cxStyle3", 0xD9EAF7, 0x000000, {}, "", 0};
    sheet.contentOdd = {"cxStyle4", 0xEAF3FB, 0x000000, {}, "", 0};
    sheet.filterBox = {"cxStyle5", 0xFFFFE1, 0x000000, {}, "", 0};
    sheet.header = {"cxStyle9", 0x316AC5, 0xFFFFFF, true, "", 0};
    sheet.inactive = {"cxStyle10", 0xA4C4EB, {}, {}, "", 0};
    sheet.indicator = {"cxStyle12", 0xA4C4EB, {}, {}, "", 0};
    sheet.selection = {"cxStyle14", 0x316AC5, 0xFFFFFF, {}, "", 0};
    return sheet;
}

// A grid over five rows: id, name, stamp (date editor).
class DataGridTest : public ::testing::Test {
protected:
    // The rows come in the server's order. Row 3's stamp is null. The names differ in letter case,
    // so the filter and sort tests show case-insensitive matching. The ids are chosen so that text
    // order and numeric order differ.
    DataGridTest()
        : source_({
              {"3", "Gamma", "2024-01-05 13:05:09.5"},
              {"10", "alpha", "2024-01-01 00:00:00"},
              {"2", "ALPHABET", "2024-01-03 08:00:00"},
              {"1", "beta", std::nullopt},
              {"20", "Delta", "2024-01-02 23:59:59"},
          }) {
        // 50, 120 and 110 are design widths. The width test treats them as minimums, not as exact
        // widths.
        grid_.setColumns({{"id", FieldKind::BigInt, 50, ColumnDisplay::Default},
                          {"name", FieldKind::Text, 120, ColumnDisplay::Default},
                          {"stamp", FieldKind::DateTime, 110, ColumnDisplay::DateTimeEditor}});
        grid_.applyStyleSheet(sampleStyleSheet());
        grid_.resize(600, 300);
        grid_.setSource(&source_);
        // As the user sees it: a header never shown takes its first click
        // for the end of a column's move.
        grid_.show();
    }

    // Reads the display role, so the tests see the formatted text, not the raw value.
    QString shown(int row, int column) const { return grid_.model()->index(row, column).data().toString(); }
    // Collects one column's shown texts in view order, so the result reflects both the filter and
    // the sort.
    QStringList columnTexts(int column) const {
        QStringList texts;
        for (int row = 0; row < grid_.model()->rowCount(); ++row) texts << shown(row, column);
        return texts;
    }
    // The clear comes first so each call replaces the filter instead of appending to it. keyClicks
    // sends one key at a time, so the filter sees every intermediate text. A failed ASSERT returns
    // only from this helper.
    void typeFilter(int column, const QString& text) {
        QLineEdit* edit = grid_.filterRow()->editor(column);
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Finds a navigator button by object name. click() emits the button's signals the same way a
    // user's click does.
    void clickNavigator(const char* name) {
        auto* button = grid_.findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // source_ is declared before grid_, so it is built first and destroyed last. The grid holds
    // &source_, and this order keeps that pointer valid for the grid's whole lifetime.
    MemoryRowSource source_;
    DataGrid grid_;
};

// The object names are checked because other code looks the widgets up by them. A width may exceed
// the design width when the caption or the values need more room.
TEST_F(DataGridTest, CarriesTheComponentNamesAndTheColumnsAsDeclared) {
    EXPECT_EQ(grid_.objectName(), "cxGrid1");
    EXPECT_NE(grid_.findChild<QTableView*>("cxGrid1DBTableView1"), nullptr);
    const QAbstractItemModel& model = *grid_.model();
    ASSERT_EQ(model.columnCount(), 3);
    const int widths[] = {50, 120, 110};
    const char* names[] = {"id", "name", "stamp"};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), names[column]);
        // The declared width, or wider where the caption or the values need it.
        EXPECT_GE(grid_.tableView()->columnWidth(column), widths[column]);
    }
}

// Read-only is checked at three levels: the model gives no editable flag, setData refuses, and the
// view has no edit triggers.
TEST_F(DataGridTest, IsReadOnly) {
    const QModelIndex cell = grid_.model()->index(0, 1);
    EXPECT_FALSE(grid_.model()->flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid_.model()->setData(cell, "changed"));
    EXPECT_EQ(grid_.tableView()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Row 0's ".5" second is dropped. Row 3's null stamp shows as empty text, not as a placeholder
// date.
TEST_F(DataGridTest, ShowsDateEditorColumnsWithSecondsOnA24HourClock) {
    EXPECT_EQ(shown(0, 2), "2024-01-05 13:05:09");
    EXPECT_EQ(shown(3, 2), "");
}

// The counter reads "current din total" and counts from 1. Two Next clicks from the first row give
// "3 din 5".
TEST_F(DataGridTest, RecordCounterFollowsTheNavigator) {
    EXPECT_EQ(grid_.recordCounterText(), "1 din 5");
    clickNavigator("navigatorNext");
    clickNavigator("navigatorNext");
    EXPECT_EQ(grid_.recordCounterText(), "3 din 5");
    clickNavigator("navigatorLast");
    EXPECT_EQ(grid_.recordCounterText(), "5 din 5");
    clickNavigator("navigatorPrevious");
    EXPECT_EQ(grid_.recordCounterText(), "4 din 5");
    clickNavigator("navigatorFirst");
    EXPECT_EQ(grid_.recordCounterText(), "1 din 5");
}

// Only the current row's vertical header carries GridModel::indicatorMark(). Every other row's
// header is empty.
TEST_F(DataGridTest, RowIndicatorMarksOnlyTheCurrentRow) {
    grid_.setCurrentRow(2);
    const QAbstractItemModel& model = *grid_.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_EQ(model.headerData(row, Qt::Vertical).toString(), row == 2 ? GridModel::indicatorMark() : QString())
            << row;
    }
}

// "AL" keeps alpha and ALPHABET, so matching ignores case. Typing "PHAB" after it makes "ALPHAB".
// While a filter is in force the counter adds "(shown din all)". With "zz" nothing matches, so
// both positions read 0. Clearing the entry brings back the plain "1 din 5".
TEST_F(DataGridTest, FilterAppliesAsEachLetterIsTyped) {
    typeFilter(1, "AL");
    EXPECT_EQ(columnTexts(1), (QStringList{"alpha", "ALPHABET"}));
    QTest::keyClicks(grid_.filterRow()->editor(1), "PHAB");
    EXPECT_EQ(columnTexts(1), (QStringList{"ALPHABET"}));
    EXPECT_EQ(grid_.recordCounterText(), "1 din 1 (1 din 5)");
    typeFilter(1, "zz");
    EXPECT_EQ(grid_.recordCounterText(), "0 din 0 (0 din 5)");
    grid_.filterRow()->editor(1)->clear();
    EXPECT_EQ(grid_.recordCounterText(), "1 din 5");
}

// The "filtru" placeholder is only a hint: the entries stay empty, and the counter keeps its
// unfiltered form until real text is typed.
TEST_F(DataGridTest, EmptyFilterEntriesShowAFaintHintThatFiltersNothing) {
    for (int column = 0; column < grid_.filterRow()->editorCount(); ++column) {
        QLineEdit* entry = grid_.filterRow()->editor(column);
        EXPECT_EQ(entry->placeholderText(), "filtru");
        EXPECT_TRUE(entry->text().isEmpty());
    }
    EXPECT_EQ(grid_.recordCounterText(), "1 din 5");
    typeFilter(1, "beta");
    EXPECT_EQ(grid_.recordCounterText(), "1 din 1 (1 din 5)");
}

// The grid is given new columns and the style sheet again. Column 0 takes the larger of its design
// width of 50 and the header's size hint. Column 1's design width of 20 is overridden because the
// caption is wider when set in bold, and the sheet makes the header bold.
TEST_F(DataGridTest, ColumnsWidenToTheirHeaderCaptionsButNeverBelowTheirDesignWidth) {
    grid_.setColumns({{"id", FieldKind::BigInt, 50, ColumnDisplay::Default},
                      {"external_collateral_account", FieldKind::Text, 20, ColumnDisplay::Default}});
    grid_.applyStyleSheet(sampleStyleSheet());
    QHeaderView* header = grid_.tableView()->horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    EXPECT_EQ(header->sectionSize(0), std::max(50, header->sectionSizeHint(0)));
    EXPECT_GT(header->sectionSize(1), QFontMetrics(bold).horizontalAdvance("external_collateral_account"));
}

// Three clicks on the id header cycle through ascending, descending and unsorted. The id column is
// BigInt, so "10" sorts after "3". The third click restores the source's order 3, 10, 2, 1, 20.
TEST_F(DataGridTest, HeaderClickSortsThenReversesThenRestoresTheServersOrder) {
    QHeaderView* header = grid_.tableView()->horizontalHeader();
    const QPoint centre(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(columnTexts(0), (QStringList{"1", "2", "3", "10", "20"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(columnTexts(0), (QStringList{"20", "10", "3", "2", "1"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(columnTexts(0), (QStringList{"3", "10", "2", "1", "20"}));  // the server's order again
}

// The sort set before filtering survives. "a" keeps all five names, sorted case-insensitively.
// After "ph", beginSourceChange empties the model. endSourceChange then applies both the filter
// and the ascending sort to the rows again.
TEST_F(DataGridTest, SortOrderSurvivesFilteringAndReload) {
    grid_.sortByColumn(1, Qt::AscendingOrder);
    typeFilter(1, "a");
    EXPECT_EQ(columnTexts(1), (QStringList{"alpha", "ALPHABET", "beta", "Delta", "Gamma"}));
    typeFilter(1, "ph");
    grid_.beginSourceChange();
    EXPECT_EQ(grid_.model()->rowCount(), 0);  // the old rows are let go while the source changes
    grid_.endSourceChange(&source_);
    EXPECT_EQ(columnTexts(1), (QStringList{"alpha", "ALPHABET"}));
}

// Return and Enter both move one cell right. From the last column they wrap to the first column of
// the next row. On the last cell of the last row the current cell stays where it is.
TEST_F(DataGridTest, EnterMovesToTheNextCellAndWrapsToTheNextRow) {
    GridTableView* view = grid_.tableView();
    view->setCurrentIndex(grid_.model()->index(0, 1));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->currentIndex(), grid_.model()->index(0, 2));
    QTest::keyClick(view, Qt::Key_Enter);
    EXPECT_EQ(view->currentIndex(), grid_.model()->index(1, 0));
    view->setCurrentIndex(grid_.model()->index(4, 2));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->currentIndex(), grid_.model()->index(4, 2));
}

// Row 0 takes contentEven and row 1 contentOdd, so row parity counts from 0. The active highlight
// comes from selection, the inactive highlight from inactive and Base from background. The header
// and filter rules write colours as lower-case hex.
TEST_F(DataGridTest, PaintsEvenAndOddRowsAndSelectionFromTheStyleSheet) {
    const QAbstractItemModel& model = *grid_.model();
    EXPECT_EQ(model.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xD9, 0xEA, 0xF7));
    EXPECT_EQ(model.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xEA, 0xF3, 0xFB));
    EXPECT_EQ(model.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    const QPalette palette = grid_.tableView()->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Highlight), QColor(0x31, 0x6A, 0xC5));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(0xA4, 0xC4, 0xEB));
    EXPECT_EQ(palette.color(QPalette::Base), QColor(0xFF, 0xFB, 0xF0));
    EXPECT_TRUE(grid_.tableView()->horizontalHeader()->styleSheet().contains("background-color: #316ac5"));
    EXPECT_TRUE(grid_.tableView()->horizontalHeader()->styleSheet().contains("font-weight: bold"));
    EXPECT_TRUE(grid_.tableView()->verticalHeader()->styleSheet().contains("background-color: #a4c4eb"));
    EXPECT_TRUE(grid_.filterRow()->editor(0)->styleSheet().contains("background-color: #ffffe1"));
}

// The reference style sheet names the bitmap face "MS Sans Serif", which Qt
// does not find under Wine: named alone it fell back to a serif face there,
// in the cells and in the header.
TEST_F(DataGridTest, StyleFontsKeepSansSerifFacesBehindTheNamedOne) {
    // Gives both the cell style and the header style a named face and an 11-pixel height.
    ui::GridStyleSheet sheet = sampleStyleSheet();
    for (ui::GridStyle* style : {&sheet.content, &sheet.header}) {
        style->fontFamily = "MS Sans Serif";
        style->fontPixelHeight = 11;
    }
    grid_.applyStyleSheet(sheet);
    // Cells get this family list through FontRole and the header gets it through its style rule;
    // both must match withSansSerifFallbacks.
    const QStringList expected = ui::withSansSerifFallbacks(QStringLiteral("MS Sans Serif"));
    const QFont cell = grid_.model()->index(1, 1).data(Qt::FontRole).value<QFont>();
    EXPECT_EQ(cell.families(), expected);
    EXPECT_EQ(cell.styleHint(), QFont::SansSerif);
    EXPECT_EQ(cell.pixelSize(), 11);
    // The header's rule, as Qt's style sheets read it.
    QLabel styled;
    // A QLabel is used to read the header's rule. ensurePolished makes Qt apply the style sheet
    // before font() is read.
    styled.setStyleSheet(styleRule(QStringLiteral("QLabel"), sheet.header));
    styled.ensurePolished();
    EXPECT_EQ(styled.font().families(), expected);
    EXPECT_TRUE(styled.font().bold());
    EXPECT_EQ(styled.font().pixelSize(), 11);
}

// Each family list starts with the named face as written, followed by the closest fallbacks. It
// always ends with "DejaVu Sans". No face appears twice when letter case is ignored, so a
// lower-case name is not followed by the same face spelled another way.
TEST(SansSerifFallbacks, FollowTheNamedFaceOnceEachWithTheClosestFirst) {
    struct Case {
        const char* family;
        QStringList firstThree;
    };
    const Case cases[] = {
        {"Segoe UI", {"Segoe UI", "Tahoma", "Liberation Sans"}},
        {"Tahoma", {"Tahoma", "Segoe UI", "Liberation Sans"}},
        {"tahoma", {"tahoma", "Segoe UI", "Liberation Sans"}},
        {"MS Sans Serif", {"MS Sans Serif", "Microsoft Sans Serif", "Segoe UI"}},
        {"Verdana", {"Verdana", "Segoe UI", "Tahoma"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const QStringList families = ui::withSansSerifFallbacks(QString::fromLatin1(c.family));
        // Only the first three entries are fixed per face; the test does not pin the middle of the
        // list.
        EXPECT_EQ(families.mid(0, 3), c.firstThree);
        EXPECT_EQ(families.last(), "DejaVu Sans");
        QStringList folded;
        for (const QString& family : families) folded << family.toLower();
        folded.removeDuplicates();
        EXPECT_EQ(folded.size(), families.size());
    }
}

// Column 0 is widened to 90 so that later sections move. Each editor's x must equal the data
// area's left edge plus its section's position in the viewport. The left edge is the frame width
// plus the vertical header's width.
TEST_F(DataGridTest, FilterEntriesStayAlignedWithTheirColumns) {
    grid_.show();
    grid_.tableView()->setColumnWidth(0, 90);
    QHeaderView* header = grid_.tableView()->horizontalHeader();
    const int dataLeft = grid_.tableView()->frameWidth() + grid_.tableView()->verticalHeader()->width();
    for (int column = 0; column < 3; ++column) {
        const QLineEdit* edit = grid_.filterRow()->editor(column);
        EXPECT_EQ(edit->x(), dataLeft + header->sectionViewportPosition(column)) << column;
    }
}

// A grid that was never given a source still answers: the counter reads "0 din 0" and there is no
// current row (-1).
TEST(DataGridEmpty, WithoutRowsTheCounterReadsZero) {
    DataGrid grid;
    grid.setColumns({{"id", FieldKind::BigInt, 50}});
    EXPECT_EQ(grid.recordCounterText(), "0 din 0");
    EXPECT_EQ(grid.currentRow(), -1);
}

// Numbers and dates in default columns on a Romanian workstation: shown in
// the regional form, filtered as shown, sorted by value.
TEST(DataGridRegional, ShowsTheRegionalFormFiltersItAndSortsByValue) {
    // The values are in the server's invariant form. Under Romanian settings, 10.5 shows as
    // "10,5", a midnight stamp shows the date alone, and other stamps keep their seconds.
    const MemoryRowSource source({
        {"10.5", "2024-03-05 14:07:09"},
        {"0.75", "2045-01-15 00:00:00"},
        {"2.25", "1999-12-31 23:00:00"},
    });
    DataGrid grid;
    grid.setColumns({{"amount", FieldKind::Float, 60, ColumnDisplay::Default},
                     {"time", FieldKind::DateTime, 110, ColumnDisplay::Default}});
    // The regional settings are set before the source, so the first display already uses them.
    grid.model()->setRegionalSettings(engine::RegionalSettings::romanian());
    grid.setSource(&source);
    const auto shown = [&](int row, int column) { return grid.model()->index(row, column).data().toString(); };
    EXPECT_EQ(shown(0, 0), "10,5");
    EXPECT_EQ(shown(1, 1), "15.01.2045");
    EXPECT_EQ(shown(2, 1), "31.12.1999 23:00:00");

    // The amounts sort as numbers, 0,75 < 2,25 < 10,5, although the shown text "10,5" sorts first
    // as a string. The dates sort by time, not by their "dd.mm.yyyy" text.
    grid.sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ((QStringList{shown(0, 0), shown(1, 0), shown(2, 0)}), (QStringList{"0,75", "2,25", "10,5"}));
    grid.sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ((QStringList{shown(0, 1), shown(1, 1), shown(2, 1)}),
              (QStringList{"31.12.1999 23:00:00", "05.03.2024 14:07:09", "15.01.2045"}));

    // The filter matches the shown text. ",5" is found only in "10,5", because "2,25" and "0,75"
    // do not contain it. "12.1999" matches the regional form "31.12.1999 23:00:00".
    grid.model()->setFilter(0, ",5");
    ASSERT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(shown(0, 0), "10,5");
    grid.model()->setFilter(0, "");
    grid.model()->setFilter(1, "12.1999");
    ASSERT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(shown(0, 0), "2,25");
}

}  // namespace
}  // namespace worvanta::grid
