// A file with a field of megabytes: the spreadsheet panel shows only the
// start of it, so the window keeps answering and the file's message comes
// at once; the sheet keeps the whole value.
#include <gtest/gtest.h>

#include <QPushButton>

#include <string>

#include "common/shown_cell.h"
#include "engine/sheet.h"
#include "event_loop_gaps.h"
#include "import/import_screen.h"
#include "import/screen_params.h"
#include "import/spreadsheet_view.h"
#include "pg/connection.h"
#include "recording_prompter.h"
#include "screen_files.h"

namespace worvanta::import {
namespace {

TEST(LongCell, ATenMegabyteFieldLeavesTheWindowAnswering) {
    worvanta::testing::RecordingPrompter prompter;
    testing::ScreenFiles files;
    pg::Connection connection("conVarnok");
    ui::GridStyleSheet styles;
    ImportScreen screen(vmsPerformanceAgregatScreen(), connection, styles);
    screen.setRegionalSettings(engine::RegionalSettings::unitedStates());
    screen.resize(900, 600);
    screen.show();
    // A header the screen refuses, so that the panel stays shown with the
    // file's message; the long field is the first data row's.
    const std::string field(10 * 1024 * 1024, 'x');
    prompter.files.push_back(files.write("lung.csv", "Call Day,Type\n" + field + ",2\n"));

    const qint64 gap = worvanta::testing::longestEventLoopGap(
        [&] { screen.findChild<QPushButton*>("ButtonPreluareFisierCsv")->click(); }, 1000);

    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(prompter.errors[0].text.left(6), "Err - ") << prompter.errors[0].text.toStdString();
    EXPECT_TRUE(screen.panel2().isVisibleTo(&screen));
    const QString shown = screen.spreadsheet().model()->index(1, 0).data().toString();
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(kShownCellBytes + 1));
    EXPECT_EQ(shown.back(), QChar(0x2026));
    ASSERT_NE(screen.spreadsheet().sheet(), nullptr);
    EXPECT_EQ(screen.spreadsheet().sheet()->cell(1, 0).size(), field.size());
    // Reading and checking the file included; the panel's painting alone took
    // tens of seconds when it laid out the whole field.
    EXPECT_LT(gap, 5000);
}

}  // namespace
}  // namespace worvanta::import
