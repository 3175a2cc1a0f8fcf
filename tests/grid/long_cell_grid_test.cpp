// A value of megabytes in the grid: the cell shows only its start, so the
// window keeps answering; a copy still takes the whole value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include <string>

#include "common/shown_cell.h"
#include "event_loop_gaps.h"
#include "grid_fixture.h"

namespace worvanta::grid {
namespace {

using testing::MemoryRowSource;

TEST(LongCellGrid, ATenMegabyteValueLeavesTheWindowAnsweringAndCopiesWhole) {
    // Letters beyond ASCII, so that the cut falls inside a character.
    std::string value = "a";
    while (value.size() < 10 * 1024 * 1024) value += "\xC8\x9B";  // t with comma below
    MemoryRowSource source({{"1", value}, {"2", "scurt"}});
    DataGrid grid;
    grid.setColumns({{"id", FieldKind::BigInt, 50, ColumnDisplay::Default},
                     {"text", FieldKind::Memo, 200, ColumnDisplay::Default}});
    grid.applyStyleSheet(testing::referenceStyleSheet());
    grid.resize(700, 300);
    QApplication::clipboard()->clear();

    const qint64 gap = worvanta::testing::longestEventLoopGap(
        [&] {
            grid.setSource(&source);
            grid.show();
        },
        1000);
    // The panel's painting of the whole value took tens of seconds.
    EXPECT_LT(gap, 5000);

    const QString shown = grid.model()->index(0, 1).data().toString();
    EXPECT_EQ(shown.toUtf8().size(), static_cast<qsizetype>(kShownCellBytes - 1 + 3));  // 'a', whole letters, the mark
    EXPECT_EQ(shown.back(), QChar(0x2026));
    EXPECT_EQ(grid.model()->index(1, 1).data().toString(), "scurt");

    testing::clickCell(grid, 0, 1);
    grid.copySelection(false);
    EXPECT_EQ(testing::clipboardText().trimmed().toUtf8(), QByteArray::fromStdString(value));
}

}  // namespace
}  // namespace worvanta::grid
