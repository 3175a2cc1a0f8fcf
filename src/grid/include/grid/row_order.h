#pragma once
#include <Qt>
#include <functional>
#include <vector>

#include "grid/grid_column.h"
#include "grid/row_source.h"

namespace worvanta::grid {

// Reorders `rows` (source row indices) by one column's values, compared by
// the column's kind: numbers as numbers, dates and times in time order, truth
// values false before true, texts by letters without regard to case. Nulls
// come first in ascending order. Equal values keep their relative order.
// `stopped` is asked now and then; when it says so the sort is left, `rows`
// in no particular order, and the result is false.
bool sortRows(std::vector<int>& rows, const RowSource& source, int column, const GridColumn& columnDef,
              Qt::SortOrder order, const std::function<bool()>& stopped = {});

}  // namespace worvanta::grid
