// A layout that stays: the columns' order, widths given by hand, hidden and
// frozen columns and the sort are written to the user's file, come back in
// a new grid, give way to the default layout when the file cannot serve, and
// "Aspect implicit" restores the default.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <memory>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "grid/grid_header_view.h"
#include "grid/layout_file.h"
#include "layout_fixture.h"
#include "recording_prompter.h"
#include "support/temp_folder.h"

namespace worvanta::grid {
namespace {

using testing::MemoryRowSource;

class GridLayoutTest : public ::testing::Test {
protected:
    std::unique_ptr<DataGrid> openGrid() {
        auto grid = std::make_unique<DataGrid>();
        grid->setColumns(testing::sixColumns());
        grid->resize(700, 300);
        grid->setSource(&source_);
        grid->setLayoutFile(path_);
        grid->show();
        QApplication::processEvents();
        return grid;
    }
    QString pathIn(const char* name) const { return QString::fromStdString((folder_.path() / name).string()); }
    void writeFile(const QByteArray& bytes) const {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static GridLayout defaultLayout() {
        DataGrid fresh;
        fresh.setColumns(testing::sixColumns());
        return fresh.layout();
    }

    MemoryRowSource source_ = testing::sixColumnRows(50);
    worvanta::testsupport::TempFolder folder_{"worvanta-layout-"};
    QString path_ = pathIn("fCashCallClient.json");
    worvanta::testing::RecordingPrompter prompter_;
};

TEST_F(GridLayoutTest, TheArrangedColumnsComeBackInTheNextRun) {
    GridLayout arranged;
    {
        std::unique_ptr<DataGrid> grid = openGrid();
        QHeaderView* header = grid->tableView()->horizontalHeader();
        testing::dragColumn(header, 2, 0);                   // name first
        header->resizeSection(3, 123);                       // w1 narrowed by hand
        testing::trigger(testing::contextMenuOverHeader(*grid, 4)->findChild<QMenu*>("menuColumns"),
                         "actionColumn_w2");                 // w2 hidden
        testing::trigger(testing::contextMenuOverHeader(*grid, 1), "actionFreezeColumns");
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(1) + 20, header->height() / 2});
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(1) + 20, header->height() / 2});
        arranged = grid->layout();
        EXPECT_EQ(testing::shownNames(*grid), QStringList({"name", "code", "amount", "w1", "w3"}));
        EXPECT_EQ(grid->tableView()->frozenCount(), 3);
        EXPECT_EQ(arranged.sortColumn, "amount");
        EXPECT_TRUE(arranged.descending);
    }  // the program ends before the save's timer: the grid writes on its way out

    std::unique_ptr<DataGrid> next = openGrid();
    EXPECT_EQ(next->layout(), arranged);
    EXPECT_EQ(testing::shownNames(*next), QStringList({"name", "code", "amount", "w1", "w3"}));
    EXPECT_EQ(next->tableView()->horizontalHeader()->sectionSize(3), 123);
    EXPECT_EQ(next->tableView()->frozenCount(), 3);
    EXPECT_TRUE(next->tableView()->frozenView()->isVisible());
    // Sorted by amount, descending: the largest first.
    int largest = 0;
    for (int row = 0; row < 50; ++row) largest = (row * 37) % 101 > (largest * 37) % 101 ? row : largest;
    EXPECT_EQ(next->model()->sourceRow(0), largest);
    EXPECT_EQ(next->tableView()->gridHeader()->sortMarkSection(), 1);
    EXPECT_TRUE(prompter_.warnings.empty());
}

TEST_F(GridLayoutTest, AspectImplicitRestoresTheDefaultAndKeepsIt) {
    {
        std::unique_ptr<DataGrid> grid = openGrid();
        QHeaderView* header = grid->tableView()->horizontalHeader();
        testing::dragColumn(header, 5, 0);
        header->resizeSection(0, 15);
        grid->setColumnHidden(2, true);
        grid->freezeColumnsThrough(0);
        grid->sortByColumn(0, Qt::DescendingOrder);
        testing::trigger(testing::contextMenuOverHeader(*grid, 1), "actionDefaultLayout");
        EXPECT_EQ(grid->layout(), defaultLayout());
        EXPECT_EQ(testing::shownNames(*grid), QStringList({"code", "amount", "name", "w1", "w2", "w3"}));
        EXPECT_FALSE(grid->tableView()->frozenView()->isVisible());
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "C0");  // the server's order
        // Its values fit again: the code column is no longer narrowed by hand.
        EXPECT_GE(header->sectionSize(0), 60);
    }
    std::unique_ptr<DataGrid> next = openGrid();
    EXPECT_EQ(next->layout(), defaultLayout());
}

// A file that cannot serve gives the default layout, says nothing, and is
// replaced by a sound one at the next change.
TEST_F(GridLayoutTest, AFileThatCannotServeGivesTheDefaultLayout) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"not JSON", "{\"format\": 1, \"columns\": ["},
        {"empty", ""},
        {"binary", QByteArray("\x00\xff\xfe\x01garbage", 12)},
        {"an array", "[1, 2, 3]"},
        {"another format", R"({"format": 2, "columns": [{"name": "code"}]})"},
        {"a width in words", R"({"format": 1, "columns": [{"name": "code", "width": "wide"}]})"},
        {"a negative width", R"({"format": 1, "columns": [{"name": "code", "width": -40}]})"},
        {"a width beyond reason", R"({"format": 1, "columns": [{"name": "code", "width": 1e12}]})"},
        {"a name twice", R"({"format": 1, "columns": [{"name": "code"}, {"name": "code"}]})"},
        {"more frozen than columns", R"({"format": 1, "columns": [{"name": "code"}], "frozen": 4})"},
        {"a sort without its order", R"({"format": 1, "columns": [{"name": "code"}], "sort": {"name": "code"}})"},
        {"the columns of another screen",
         R"({"format": 1, "columns": [{"name": "bic", "width": 300}, {"name": "uetr"}], "frozen": 1})"},
        {"over a megabyte", QByteArray(R"({"format": 1, "columns": [{"name": "code", "width": 99}]})") +
                                QByteArray(2 * 1024 * 1024, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.bytes);
        std::unique_ptr<DataGrid> grid = openGrid();
        EXPECT_EQ(grid->layout(), defaultLayout());
        grid->setColumnHidden(1, true);
        grid->saveLayout();
        const std::optional<GridLayout> written = readLayoutFile(path_);
        ASSERT_TRUE(written.has_value());
        EXPECT_TRUE(written->columns[1].hidden);
    }
    EXPECT_TRUE(prompter_.warnings.empty());
}

TEST_F(GridLayoutTest, NoRegularFileInItsPlaceGivesTheDefaultLayout) {
    std::filesystem::create_directory(path_.toStdString());
    EXPECT_EQ(openGrid()->layout(), defaultLayout());
#ifndef _WIN32
    // A FIFO with no writer would hold the screen if the grid waited on it.
    path_ = pathIn("fifo.json");
    ASSERT_EQ(mkfifo(path_.toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(openGrid()->layout(), defaultLayout());
#endif
}

// Columns added to the screen since the file was written come last as
// designed; columns it no longer has are dropped; the rest keep their place.
TEST_F(GridLayoutTest, ColumnsAreMatchedByName) {
    writeFile(R"({"format": 1, "frozen": 2, "sort": {"name": "gone", "descending": true}, "columns": [
        {"name": "w3", "width": 140}, {"name": "gone", "width": 70}, {"name": "amount", "hidden": true},
        {"name": "code"}]})");
    std::unique_ptr<DataGrid> grid = openGrid();
    EXPECT_EQ(testing::shownNames(*grid), QStringList({"w3", "code", "name", "w1", "w2"}));
    EXPECT_EQ(grid->tableView()->horizontalHeader()->sectionSize(5), 140);
    // The file froze w3 and "gone": one of them is left.
    EXPECT_EQ(grid->tableView()->frozenCount(), 1);
    EXPECT_EQ(grid->tableView()->gridHeader()->sortMarkSection(), -1);
}

TEST_F(GridLayoutTest, AFileThatCannotBeWrittenIsToldOnceAndTheGridWorksOn) {
    // A file where the layout's folder should be.
    std::ofstream(pathIn("blocked").toStdString()) << "x";
    path_ = pathIn("blocked/fCashCallClient.json");
    std::unique_ptr<DataGrid> grid = openGrid();
    grid->setColumnHidden(2, true);
    grid->saveLayout();
    grid->setColumnHidden(3, true);
    grid->saveLayout();
    ASSERT_EQ(prompter_.warnings.size(), 1u);
    EXPECT_TRUE(prompter_.warnings[0].text.startsWith("Aspectul grilei nu a putut fi salvat:\nFisierul "))
        << prompter_.warnings[0].text.toStdString();
    EXPECT_EQ(testing::shownNames(*grid), QStringList({"code", "amount", "w2", "w3"}));
}

TEST(LayoutJson, WhatIsWrittenReadsBackTheSame) {
    GridLayout layout;
    layout.columns = {{"w3", 140, false}, {"code", std::nullopt, true}, {"name \"x\"", 7, false}};
    layout.frozen = 2;
    layout.sortColumn = "code";
    layout.descending = true;
    EXPECT_EQ(layoutFromJson(layoutToJson(layout)), layout);
}

#ifndef _WIN32
TEST(LayoutFilePath, OneFolderPerCompanyAndUserWhateverTheirNames) {
    worvanta::testsupport::TempFolder config("worvanta-config-");
    const QByteArray kept = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path().string()));
    EXPECT_EQ(layoutFilePath("Demo SRL", "ad/min.", "fCashCallClient"),
              QString::fromStdString(config.path().string()) +
                  "/wOrvanta/aspect/Demo%20SRL@ad%2Fmin%2E/fCashCallClient.json");
    qputenv("XDG_CONFIG_HOME", kept);
}
#endif

}  // namespace
}  // namespace worvanta::grid
