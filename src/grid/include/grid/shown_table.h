#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "grid/grid_column.h"
#include "grid/regional_form.h"
#include "grid/row_source.h"

namespace worvanta::grid {

// What the grid shows, taken at one moment, for copying and export on a
// worker thread: its rows (source rows in the shown order, filters and sort
// applied) and its columns in the shown order. The source must keep its
// rows while the table is read.
struct ShownTable {
    const RowSource* source = nullptr;
    std::vector<int> rows;     // source rows
    std::vector<int> columns;  // source columns, left to right as shown
    GridColumns columnDefs;    // every grid column, by source column
    RegionalForm form;

    const GridColumn& column(std::size_t shownColumn) const {
        return columnDefs[static_cast<std::size_t>(columns[shownColumn])];
    }
};

// Told how many rows are done every few thousand rows; false stops the
// work, which then throws OperationCancelled.
using RowsDone = std::function<bool(std::size_t rows)>;

}  // namespace worvanta::grid
