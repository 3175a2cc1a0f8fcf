// An export from a screen's grid: the file's suggested name is the screen's
// caption and the day, and the screen's summary line says what went where,
// with a button that opens the folder. No database: the grid holds no rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include "grid/data_grid.h"
#include "import/import_screen.h"
#include "pg/connection.h"
#include "recording_prompter.h"

namespace worvanta::import {
namespace {

TEST(ScreenExportTest, TheSummaryLineSaysWhereTheRowsWentAndOpensTheFolder) {
    worvanta::testing::RecordingPrompter prompter;
    pg::Connection connection("conVarnok");
    connection.setServer("127.0.0.1");
    connection.setPort(1);
    const ui::GridStyleSheet styles;
    ImportScreen screen(cashCallClientScreen(), connection, styles);
    QTemporaryDir folder;
    const QString file = folder.filePath("Cash Call Client.csv");
    prompter.saveFiles.push_back(file);

    screen.dataGrid().contextMenu()->findChild<QAction*>("actionExport")->trigger();

    ASSERT_TRUE(prompter.errors.empty()) << prompter.errors.front().text.toStdString();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(prompter.suggestedNames, std::vector<QString>{"Cash Call Client " + today + ".csv"});
    EXPECT_EQ(screen.importSummary().text(), "0 randuri exportate in " + QDir::toNativeSeparators(file));
    QPushButton& open = screen.openFolderButton();
    EXPECT_EQ(open.objectName(), "ButtonDeschideFolderul");
    EXPECT_EQ(open.text(), "Deschide folderul");
    ASSERT_TRUE(open.isVisibleTo(&screen));
    EXPECT_GT(open.x(), screen.importSummary().geometry().right());
    open.click();
    EXPECT_EQ(prompter.openedFolders, std::vector<QString>{QFileInfo(file).absolutePath()});
}

}  // namespace
}  // namespace worvanta::import
