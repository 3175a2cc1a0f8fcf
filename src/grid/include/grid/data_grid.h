#pragma once
#include <QWidget>
#include <vector>

#include "grid/grid_column.h"
#include "grid/grid_layout.h"
#include "ui/grid_style_sheet.h"
#include "grid/row_source.h"
#include "grid/shown_table.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace worvanta::grid {

class FilterRow;
class GridModel;
class GridNavigator;
class GridSearch;
class SelectionTotalsLabel;
class GridTableView;

// The data grid: a filter row, the table with its row indicator, and a
// navigator bar with the record counter and, after Ctrl+F, the search bar.
// Read-only; the rows stay in their source and are served on demand. Cells
// are copied (Ctrl+C, the context menu) and the shown rows exported to CSV
// or an Excel workbook.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setColumns(GridColumns columns);
    void applyStyleSheet(const ui::GridStyleSheet& sheet);

    // Brackets a change of the source's rows (open or refresh of a query):
    // the grid lets go of the old rows first, then shows the new ones with
    // the filters and sort order kept, its columns widened to the values.
    void beginSourceChange();
    void endSourceChange(const RowSource* source);
    void setSource(const RowSource* source);

    GridTableView* tableView() const { return view_; }
    GridModel* model() const { return model_; }
    FilterRow* filterRow() const { return filterRow_; }
    GridNavigator* navigator() const { return navigator_; }
    QMenu* contextMenu() const { return menu_; }
    // The totals of the selected cells, beside the counter.
    SelectionTotalsLabel* totalsLabel() const { return totals_; }
    // Shown over the data area while the filters hide every row.
    QLabel* noRowsNotice() const { return noRows_; }

    int currentRow() const;
    void setCurrentRow(int row);
    QString recordCounterText() const;
    // A column of -1 returns the rows to the server's order.
    void sortByColumn(int column, Qt::SortOrder order);

    // What the grid shows: every row, or the selected cells' rows and columns.
    ShownTable shownTable() const;
    ShownTable selectedTable() const;
    bool wholeRowsSelected() const;

    // The context menu's commands; errors reach the user through the
    // default error display. A long copy or export runs behind the progress
    // window, which can cancel it.
    void copySelection(bool withHeader);
    void exportShownRows();
    // The screen's caption: the export suggests it, with the date, as the file's name.
    void setExportCaption(const QString& caption) { exportCaption_ = caption; }
    void fitColumnWidths();
    void clearFilters();

    // How the user arranged the columns: their order, the widths sized by
    // hand, the hidden and the frozen columns, and the sort. Copy and export
    // follow the order shown and leave hidden columns out.
    GridLayout layout() const;
    // A saved layout, matched to the columns by name; nothing changes when
    // no name matches.
    void applyLayout(const GridLayout& layout);
    // "Aspect implicit": the columns in their designed order, all shown, none
    // frozen, the server's order, the widths fitted to the values.
    void restoreDefaultLayout();
    // The file that keeps the layout (empty: none). The layout it holds is
    // applied at once when it can serve (else the default one), and every
    // change is written to it shortly after, and when the grid is hidden.
    void setLayoutFile(const QString& path);
    const QString& layoutFile() const { return layoutFile_; }
    // Writes a changed layout now; a failure is told once.
    void saveLayout();
    // Never hides the last column shown.
    void setColumnHidden(int column, bool hidden);
    // Freezes the columns shown up to this one (of the model), which must
    // leave at least one shown column to scroll.
    void freezeColumnsThrough(int column);
    void unfreezeColumns();

signals:
    // An export is complete: what it wrote, in the user's words, and the file.
    void exported(const QString& summary, const QString& fileName);

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildContextMenu();
    void addLayoutActions();
    void updateLayoutActions();
    void connectFrozenColumns();
    void showFilterHints();
    // `cell` under the click, if any; `column` the column it was made over.
    void showContextMenu(const QPoint& globalPos, const QModelIndex& cell, int column);
    void arrangeDefault();
    void fitColumnsToValues();
    void onSectionResized(int column, int oldSize, int newSize);
    void layoutChanged();
    QStringList columnNames() const;
    bool canFreezeThrough(int column) const;
    void onHeaderClicked(int column);
    void onAboutToReset();
    void onRowsReset();
    void onCurrentChanged();
    void showPosition();

    GridModel* model_;
    GridTableView* view_;
    FilterRow* filterRow_;
    GridNavigator* navigator_;
    SelectionTotalsLabel* totals_;
    GridSearch* search_;
    QMenu* menu_ = nullptr;
    QLabel* noRows_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* copyWithHeaderAction_ = nullptr;
    QAction* clearFiltersAction_ = nullptr;
    QString exportCaption_;

    // The layout: widths the user gave by hand (0: follows the values), the
    // file that keeps it and the pending save.
    std::vector<int> widthsByHand_;
    bool arranging_ = false;
    bool layoutUnsaved_ = false;
    bool saveFailureTold_ = false;
    QString layoutFile_;
    QTimer* layoutSave_ = nullptr;
    QMenu* columnsMenu_ = nullptr;
    QAction* freezeAction_ = nullptr;
    QAction* unfreezeAction_ = nullptr;
    int menuColumn_ = -1;

    // The record that stays current across a sort or a filter change.
    bool sourceChanging_ = false;
    int keptSourceRow_ = -1;
    int keptColumn_ = 0;
    int keptHorizontalScroll_ = 0;
};

}  // namespace worvanta::grid
