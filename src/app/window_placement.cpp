#include "app/window_placement.h"

#include <algorithm>

namespace worvanta::app {

namespace {

constexpr int kGap = 8;
constexpr int kCascadeStep = 24;

// One side of the frame along one axis: its start moved and its length cut
// so that it ends inside [first, last]; not shorter than `shortest`, and
// not starting before `first`.
void keepInside(int& start, int& length, int shortest, int first, int last) {
    if (start + length - 1 > last) length = std::max(std::min(length, shortest), last + 1 - start);
    if (start + length - 1 > last) start = last + 1 - length;
    start = std::max(start, first);
}

}  // namespace

QRect placeBesideOwner(const OwnerPlace& owner, QSize frameSize, QSize minimumSize, const QRect& available,
                       CascadeSlot slot) {
    const int offset = kCascadeStep * slot.index;
    int width = frameSize.width();
    const int rightOfOwner = owner.frame.right() + 1 + kGap + offset;
    const int leftOfOwner = owner.frame.left() - kGap - width - offset;
    int left = rightOfOwner;
    if (rightOfOwner + width - 1 > available.right()) {
        left = leftOfOwner >= available.left() ? leftOfOwner
                                               : std::max(available.left(), owner.frame.left() + owner.keepFree + kGap + offset);
    }
    keepInside(left, width, minimumSize.width(), available.left(), available.right());

    // The cascade starts at the owner's top, or higher where its last step
    // would not fit below it at the first screen's height.
    int start = 0;
    if (slot.firstTop) {
        start = *slot.firstTop;
    } else {
        const int lastStep = kCascadeStep * std::max(slot.count - 1, 0);
        const int lowestStart = available.bottom() + 1 - frameSize.height() - lastStep;
        start = std::max(std::min(owner.frame.top(), lowestStart), available.top());
    }
    int top = start + offset;
    int height = frameSize.height();
    keepInside(top, height, minimumSize.height(), available.top(), available.bottom());
    return {left, top, width, height};
}

}  // namespace worvanta::app
