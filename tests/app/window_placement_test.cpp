// Where a screen first opens, so that the menu that owns it stays reachable,
// the screen stays inside the display and earlier screens' titles in sight.
#include <gtest/gtest.h>

#include "app/window_placement.h"

#include <optional>

namespace {

using worvanta::app::CascadeSlot;
using worvanta::app::OwnerPlace;
using worvanta::app::placeBesideOwner;

// The expected rectangles show the rules. A screen goes 8 px right of the menu (390 becomes 398),
// or 8 px past the buttons' right edge (185 becomes 193) when neither side has room. Each slot
// steps 24 px right and down (slot 2 sits at 446, 48). A centred menu starts the cascade at 162,
// so the fifth slot's top, 162 + 4·24 = 258, plus 742 reaches exactly 1000.
TEST(WindowPlacement, BesideTheOwnerElseLeavingItsButtonsFreeAlwaysInsideTheArea) {
    const QRect wide(0, 0, 1600, 1000);
    const QRect laptop(0, 0, 1366, 728);
    const QRect menuAtLeft(0, 0, 390, 395);  // the menu's frame
    const int buttonsRight = 185;            // of the menu's frame, from its left
    const QSize smallest(640, 480);
    // index is the slot in the cascade, and firstTop is the top that slot 0 received; it is empty
    // when placing slot 0 itself.
    const struct {
        const char* name;
        QRect owner;
        QSize frame;
        QRect available;
        int index;
        std::optional<int> firstTop;
        QRect expected;
    } cases[] = {
        {"room on the right", menuAtLeft, {1000, 600}, wide, 0, {}, {398, 0, 1000, 600}},
        {"third screen cascades", menuAtLeft, {1000, 600}, wide, 2, 0, {446, 48, 1000, 600}},
        {"room on the left only", {1200, 100, 390, 395}, {1000, 600}, wide, 0, {}, {192, 100, 1000, 600}},
        {"no room beside: over the menu's right part", menuAtLeft, {1300, 750}, wide, 0, {}, {193, 0, 1300, 750}},
        {"narrowed to the room beside the buttons", menuAtLeft, {1316, 700}, laptop, 0, {}, {193, 0, 1173, 700}},
        {"taller than the area: from its top, shortened", {0, 20, 390, 395}, {1316, 740}, laptop, 0, {},
         {193, 0, 1173, 728}},
        {"fifth screen narrowed", menuAtLeft, {1316, 742}, wide, 4, 0, {289, 96, 1311, 742}},
        {"a centred menu: the cascade starts higher, so that the fifth fits", {605, 302, 390, 395}, {1316, 742},
         wide, 0, {}, {798, 162, 802, 742}},
        {"the fifth screen of that cascade", {605, 302, 390, 395}, {1316, 742}, wide, 4, 162, {894, 258, 706, 742}},
        {"a tall screen after a short first one: shortened, not moved over the titles", {605, 302, 390, 395},
         {1316, 742}, wide, 2, 302, {846, 350, 754, 650}},
        {"menu low on the display: the cascade starts higher", {0, 700, 390, 395}, {1000, 600}, wide, 0, {},
         {398, 304, 1000, 600}},
        {"narrowest still too wide: inside the area", menuAtLeft, {1300, 750}, {0, 0, 800, 600}, 0, {},
         {160, 0, 640, 600}},
        {"second monitor", {1700, 50, 390, 395}, {1000, 600}, {1600, 0, 1920, 1080}, 0, {}, {2098, 50, 1000, 600}},
        {"menu partly above the area", {-300, -40, 390, 395}, {1300, 750}, wide, 1, 0, {122, 24, 1300, 750}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect place =
            placeBesideOwner(OwnerPlace{c.owner, buttonsRight}, c.frame, smallest, c.available,
                             CascadeSlot{c.index, 5, c.firstTop});
        EXPECT_EQ(place, c.expected);
        // Whatever the case, the result must lie inside the available area.
        EXPECT_TRUE(c.available.contains(place));
    }
}

// Five screens, whatever the menu's place: each inside the area and one step
// right of and below the one before, so that no earlier title is covered.
TEST(WindowPlacement, AFullCascadeKeepsEveryTitleInSight) {
    const QRect available(0, 0, 1600, 1000);
    // The frames differ in width and height, so both the narrowing and the shortening rules come
    // into play across the five slots.
    const QSize frames[] = {{1332, 742}, {1259, 742}, {1300, 742}, {1131, 585}, {1300, 742}};
    for (const QPoint menu : {QPoint(0, 0), QPoint(605, 302), QPoint(1210, 0), QPoint(0, 605), QPoint(1210, 605)}) {
        SCOPED_TRACE(::testing::Message() << "menu at " << menu.x() << "," << menu.y());
        QRect before;
        std::optional<int> firstTop;
        for (int i = 0; i < 5; ++i) {
            const QRect place = placeBesideOwner(OwnerPlace{QRect(menu, QSize(390, 395)), 185}, frames[i],
                                                 QSize(640, 480), available, CascadeSlot{i, 5, firstTop});
            // The first screen's top is kept and passed to every later slot, as a running program
            // would.
            if (i == 0) firstTop = place.top();
            EXPECT_TRUE(available.contains(place)) << i;
            // Shortening never goes below the smallest height of 480.
            EXPECT_GE(place.height(), 480);
            if (i > 0) {
                // Each top lies at least one 24 px step below the one before, so the earlier title
                // bar stays visible.
                EXPECT_GE(place.top(), before.top() + 24) << i;
            }
            before = place;
        }
    }
}

}  // namespace
