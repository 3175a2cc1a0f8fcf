#pragma once
#include <QRect>
#include <QSize>

namespace worvanta::app {

// Where a window owned by the menu first appears: its frame, in screen
// coordinates. Beside the owner, on its right or else on its left, when it
// fits in `available`; otherwise over the owner's right part, leaving the first `ownerKeepFree`
// pixels of the owner's frame uncovered (its buttons) and narrowed, down to
// `minimumWidth`, to fit. `cascade` windows placed before it move it that
// many steps right and down, so that they do not hide one another.
QRect placeBesideOwner(const QRect& ownerFrame, int ownerKeepFree, QSize frameSize, int minimumWidth,
                       const QRect& available, int cascade);

}  // namespace worvanta::app
