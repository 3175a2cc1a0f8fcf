#include "app/window_placement.h"

#include <algorithm>

namespace worvanta::app {

namespace {
constexpr int kGap = 8;
constexpr int kCascadeStep = 24;
}  // namespace

QRect placeBesideOwner(const QRect& ownerFrame, int ownerKeepFree, QSize frameSize, int minimumWidth,
                       const QRect& available, int cascade) {
    const int offset = kCascadeStep * cascade;
    int width = frameSize.width();
    const int rightOfOwner = ownerFrame.right() + 1 + kGap + offset;
    const int leftOfOwner = ownerFrame.left() - kGap - width - offset;
    const bool fitsOnTheRight = rightOfOwner + width - 1 <= available.right();
    int left = rightOfOwner;
    if (!fitsOnTheRight && leftOfOwner >= available.left()) {
        left = leftOfOwner;
    } else if (!fitsOnTheRight) {
        left = std::max(available.left(), ownerFrame.left() + ownerKeepFree + kGap + offset);
        width = std::max(std::min(width, minimumWidth), std::min(width, available.right() + 1 - left));
        // Wider than the room beside the buttons even at its narrowest: it
        // keeps inside the screen and covers what it must.
        if (left + width - 1 > available.right()) left = std::max(available.left(), available.right() + 1 - width);
    }
    const int height = frameSize.height();
    int top = ownerFrame.top() + offset;
    if (top + height - 1 > available.bottom()) top = available.bottom() + 1 - height;
    top = std::max(top, available.top());
    return {left, top, width, height};
}

}  // namespace worvanta::app
