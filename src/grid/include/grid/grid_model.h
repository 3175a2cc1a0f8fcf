#pragma once
#include <QAbstractTableModel>
#include <QFont>
#include <vector>

#include "engine/regional_settings.h"

#include "grid/grid_appearance.h"
#include "grid/grid_column.h"
#include "grid/grid_style_sheet.h"
#include "grid/regional_form.h"
#include "grid/row_source.h"

namespace worvanta::grid {

// The grid's table model: serves the source's rows on demand through an
// index vector (the rows that pass the filters, in the chosen order). The
// rows themselves are never copied.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    void setColumns(GridColumns columns);
    const GridColumns& columns() const { return columns_; }

    // The source may change its rows only between these two calls (a query
    // being opened or refreshed); the source must outlive the model or be
    // replaced first. A null source shows no rows.
    void beginSourceChange();
    void endSourceChange(const RowSource* source);
    void setSource(const RowSource* source);
    const RowSource* source() const { return source_; }

    void setFilter(int column, const QString& text);
    void clearFilters();
    bool isFiltered() const;
    // A column of -1 returns the rows to the source's (the server's) order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    void setStyleSheet(const GridStyleSheet& sheet, const QFont& baseFont);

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

private:
    void rebuildRows();

    GridColumns columns_;
    RegionalForm form_;
    const RowSource* source_ = nullptr;
    std::vector<QString> filters_;
    std::vector<int> visible_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    int currentRow_ = -1;
    CellLook even_;
    CellLook odd_;
};

}  // namespace worvanta::grid
