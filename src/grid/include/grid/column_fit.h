#pragma once

class QTableView;

namespace worvanta::grid {

// How many rows the width of a column looks at: enough to see the values'
// shapes, few enough that opening a million rows stays quick.
constexpr int kWidthSampleRows = 300;
// No column starts wider than this, however long its values.
constexpr int kMostColumnWidth = 420;

// The width that shows a column's caption and its values in the first rows,
// within the cap (the caption is always shown whole).
int fittedColumnWidth(const QTableView& view, int column);

// Every column at least as wide as its caption and the values in its first
// rows; `shrink` also narrows columns wider than that.
void fitColumns(QTableView& view, bool shrink);

}  // namespace worvanta::grid
