#pragma once
#include <QStringList>

class QTableView;

namespace worvanta::testing {

// The cells of the rows in view whose value the view shows cut (elided),
// one line each ("row 3, bic: NBORROBUXXX"), found as a user sees them:
// each column is drawn at its width and again far wider, and its text area
// must look the same (the left part for left-aligned values, the right part
// for right-aligned ones). Every shown column is scrolled into view in turn;
// the view's widths and scroll come back as they were.
QStringList cutCellsInView(QTableView& view);

}  // namespace worvanta::testing
