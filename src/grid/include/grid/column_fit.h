#pragma once

class QTableView;

namespace worvanta::grid {

// How many rows the width of a column looks at: enough to see the values'
// shapes, few enough that opening a million rows stays quick.
constexpr int kWidthSampleRows = 300;
// No column is fitted wider than the grid's data area (a long value is then
// seen whole once scrolled to), or than kMostColumnWidth where the area is
// narrower (a grid not yet laid out).
constexpr int kMostColumnWidth = 420;
int mostColumnWidth(const QTableView& view);

// The width that shows a column's caption and its values in the first rows
// and in the rows in view, within the most (the caption is always shown
// whole), measured as the style measures a value before it elides it.
int fittedColumnWidth(const QTableView& view, int column);

// Every column at least as wide as its caption and the values in its first
// rows; `shrink` also narrows columns wider than that.
void fitColumns(QTableView& view, bool shrink);

}  // namespace worvanta::grid
