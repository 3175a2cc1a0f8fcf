#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "grid/grid_column.h"
#include "grid/regional_form.h"
#include "grid/row_source.h"

namespace worvanta::grid {

// The source rows, in source order, whose cell in every filtered column
// passes that column's filter. `filters` has one entry per column; an empty
// entry, or one that is not understood, filters nothing. Text is looked for
// as the cells show it (in `form` where the column shows the regional form),
// without regard to letter case; number and date columns also compare
// values ("<>", ">=", "100..200"; see filter_expression.h for the syntax).
std::vector<int> matchingRows(const RowSource& source, const GridColumns& columns, const std::vector<QString>& filters,
                              const RegionalForm& form);

// The same, asking `stopped` every few thousand rows; nullopt when it said so.
std::optional<std::vector<int>> matchingRows(const RowSource& source, const GridColumns& columns,
                                             const std::vector<QString>& filters, const RegionalForm& form,
                                             const std::function<bool()>& stopped);

// Empty when the column understands `text` as a filter; otherwise the
// user's message (Romanian) saying what is wrong and how to write it.
QString filterError(const QString& text, const GridColumn& column, const RegionalForm& form);

// How to write a filter for this column, for the filter entry's tooltip.
QString filterHint(const GridColumn& column, const RegionalForm& form);

}  // namespace worvanta::grid
