#pragma once
#include <QAbstractTableModel>
#include <QFont>
#include <memory>
#include <vector>

#include "engine/regional_settings.h"

#include "grid/grid_appearance.h"
#include "grid/grid_column.h"
#include "ui/grid_style_sheet.h"
#include "grid/regional_form.h"
#include "grid/row_source.h"

namespace worvanta::grid {

class LatestJob;

// The grid's table model: serves the source's rows on demand through an
// index vector (the rows that pass the filters, in the chosen order). The
// rows themselves are never copied. Over a large source a filter or sort is
// worked out on a worker thread: the rows shown until then stay, and the
// new ones replace them in one reset (`rowsPending` meanwhile).
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    // Above this many source rows a filter or sort runs on a worker thread.
    static constexpr int kRowsArrangedInPlace = 100'000;

    void setColumns(GridColumns columns);
    const GridColumns& columns() const { return columns_; }

    // The source may change its rows only between these two calls (a query
    // being opened or refreshed); the source must outlive the model or be
    // replaced first. A null source shows no rows.
    void beginSourceChange();
    void endSourceChange(const RowSource* source);
    void setSource(const RowSource* source);
    const RowSource* source() const { return source_; }

    // A text the column does not understand keeps the column's previous
    // filter; `filterChecked` says which, with the user's message.
    void setFilter(int column, const QString& text);
    void clearFilters();
    bool isFiltered() const;
    // The filter in force in a column (the last one understood).
    QString filter(int column) const;
    // True while a worker works out the rows of a filter or sort.
    bool rowsPending() const { return pending_; }
    // A column of -1 returns the rows to the source's (the server's) order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    void setStyleSheet(const ui::GridStyleSheet& sheet, const QFont& baseFont);

    // The regional form of numbers and dates in default columns: the
    // workstation's unless a test pins other settings. Filters apply anew.
    void setRegionalSettings(const engine::RegionalSettings& settings);

    // The row that the indicator marks (a row of the model, -1 for none).
    void setCurrentRow(int row);
    int currentRow() const { return currentRow_; }
    int sourceRow(int row) const { return visible_.at(static_cast<std::size_t>(row)); }
    // The model row that shows a source row; -1 when it is filtered out.
    int rowOfSource(int sourceRow) const;
    const std::vector<int>& shownSourceRows() const { return visible_; }
    const RegionalForm& regionalForm() const { return form_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static QString indicatorMark();

signals:
    // After each filter entry: an empty error when it is in force.
    void filterChecked(int column, const QString& error);
    void rowsPendingChanged(bool pending);
    void regionalFormChanged();

private:
    // Filters and sorts anew, in place or on the worker by the source's size.
    void arrangeRows();
    void rebuildRows();
    void stopArranging();
    void setPending(bool pending);

    GridColumns columns_;
    RegionalForm form_;
    const RowSource* source_ = nullptr;
    std::vector<QString> filters_;
    std::vector<int> visible_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    int currentRow_ = -1;
    bool pending_ = false;
    std::unique_ptr<LatestJob> job_;
    CellLook even_;
    CellLook odd_;
};

}  // namespace worvanta::grid
