#pragma once
#include <QRect>
#include <QSize>

namespace worvanta::app {

// The menu whose screens are being placed: its frame in screen coordinates,
// and how many pixels of it, from its left, must stay uncovered (its buttons).
struct OwnerPlace {
    QRect frame;
    int keepFree = 0;
};

// A screen in a cascade of `count` screens: `index` screens were placed
// before it.
struct CascadeSlot {
    int index = 0;
    int count = 1;
};

// Where a window owned by the menu first appears: its frame, in screen
// coordinates, always inside `available` unless even `minimumSize` is
// larger. Beside the owner, on its right or else on its left, when it fits;
// otherwise over the owner's right part with its buttons left free. Each
// screen of the cascade comes one step right and down from the one before,
// so that every earlier screen's title stays in sight; a screen that would
// reach past the area is narrowed or shortened, down to `minimumSize`, and
// only then moved, and a cascade that starts low starts higher, so that its
// last screen still fits at its minimum height.
QRect placeBesideOwner(const OwnerPlace& owner, QSize frameSize, QSize minimumSize, const QRect& available,
                       CascadeSlot slot);

}  // namespace worvanta::app
