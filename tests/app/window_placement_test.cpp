// Where a screen first opens, so that the menu that owns it stays reachable.
#include <gtest/gtest.h>

#include "app/window_placement.h"

namespace {

using worvanta::app::placeBesideOwner;

TEST(WindowPlacement, BesideTheOwnerElseLeavingItsButtonsFree) {
    const QRect wide(0, 0, 1600, 1000);
    const QRect menuAtLeft(0, 0, 390, 395);  // the menu's frame
    const int buttonsRight = 185;            // of the menu's frame, from its left
    const struct {
        const char* name;
        QRect owner;
        QSize frame;
        QRect available;
        int cascade;
        QRect expected;
    } cases[] = {
        {"room on the right", menuAtLeft, {1000, 600}, wide, 0, {398, 0, 1000, 600}},
        {"third screen cascades", menuAtLeft, {1000, 600}, wide, 2, {446, 48, 1000, 600}},
        {"room on the left only", {1200, 100, 390, 395}, {1000, 600}, wide, 0, {192, 100, 1000, 600}},
        {"no room beside: over the menu's right part", menuAtLeft, {1300, 750}, wide, 0, {193, 0, 1300, 750}},
        {"narrowed to the room beside the buttons", menuAtLeft, {1316, 700}, {0, 0, 1366, 728}, 0,
         {193, 0, 1173, 700}},
        {"taller than the screen: from its top", {0, 20, 390, 395}, {1316, 740}, {0, 0, 1366, 728}, 0,
         {193, 0, 1173, 740}},
        {"lower part of the screen: moved up", {0, 500, 390, 395}, {1000, 600}, wide, 0, {398, 400, 1000, 600}},
        {"narrowest still too wide: inside the screen", menuAtLeft, {1300, 750}, {0, 0, 800, 600}, 0,
         {160, 0, 640, 750}},
        {"second monitor", {1700, 50, 390, 395}, {1000, 600}, {1600, 0, 1920, 1080}, 0, {2098, 50, 1000, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeBesideOwner(c.owner, buttonsRight, c.frame, 640, c.available, c.cascade), c.expected);
    }
}

}  // namespace
