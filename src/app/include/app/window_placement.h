#pragma once
#include <QRect>
#include <QSize>
#include <optional>

namespace worvanta::app {

// The menu whose screens are being placed: its frame in screen coordinates,
// and how many pixels of it, from its left, must stay uncovered (its buttons).
struct OwnerPlace {
    QRect frame;
    int keepFree = 0;
};

// A screen in a cascade of `count` screens: `index` screens were placed
// before it, the first of them with its frame's top at `firstTop`.
struct CascadeSlot {
    int index = 0;
    int count = 1;
    std::optional<int> firstTop;
};

// Where a window owned by the menu first appears: its frame, in screen
// coordinates, always inside `available` unless even `minimumSize` is
// larger. Beside the owner, on its right or else on its left, when it fits;
// otherwise over the owner's right part with its buttons left free. Each
// screen of the cascade comes one step right and down from the one before,
// so that every earlier screen's title stays in sight. The first screen
// starts at the owner's top, or higher where the whole cascade would not fit
// below it at the first screen's height; a screen that still reaches past
// the area is narrowed or shortened, down to `minimumSize`, and only then
// moved.
QRect placeBesideOwner(const OwnerPlace& owner, QSize frameSize, QSize minimumSize, const QRect& available,
                       CascadeSlot slot);

}  // namespace worvanta::app
