// The import against a real company database.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <QApplication>
#include <QPushButton>

#include "grid/data_grid.h"
#include "cut_cells.h"
#include "grid/grid_model.h"
#include "grid/grid_table_view.h"
#include "import/import_screen.h"
#include "import/spreadsheet_view.h"
#include "pg/command.h"
#include "pg/connection.h"
#include "pg/query.h"
#include "screen_files.h"
#include "screen_with_database.h"
#include "support/case_name.h"
#include "support/test_db.h"
#include "ui/error_display.h"

namespace worvanta::import {
namespace {

using testing::kAllPaymentsHeader;
using testing::kVmsHeader;
using testing::ScreenWithDatabase;

// Text of the one information message a successful import shows.
const char* const kDone = "Fisierul Excel a fost preluat.";

// One all-payments data row for id. The rmti field is quoted because it holds a comma. The amount
// can be swapped to make the server reject the row or to test sorting.
std::string allPaymentsRow(const std::string& id, const std::string& amount = "1234.5") {
    return id + ",2024-01-15,uetr-" + id + ",PREF" + id + ",PID" + id +
           ",INIT,CRDT,BICAAAAA,BICBBBBB,TTC,\"rmti, with comma\"," + amount +
           ",RON,STL,RO49AAAA1B31007593840000,Plata,PROC,NEW,2024-01-15 10:30:00,RO,DF1,M01,Bank A,ECA1,PAY";
}

class AllPaymentsDbTest : public ::testing::Test {
protected:
    ScreenWithDatabase s{allPaymentsScreen()};
    const std::string header = std::string(kAllPaymentsHeader) + "\n";
};

// Before Cauta opens the view, the import button only reports an error and opens no file dialog.
// Afterwards it opens the dialog, and with no file scripted the prompter answers as a cancel.
TEST_F(AllPaymentsDbTest, GateLiftsOnceCautaHasOpenedTheView) {
    s.click("ButtonPreluareFisierCsv");
    EXPECT_EQ(s.lastError(), "Apasati butonul \"Cauta\"");
    EXPECT_TRUE(s.prompter.dialogs.empty());
    s.click("ButtonCauta");
    EXPECT_TRUE(s.screen->viewQuery().isOpen());
    EXPECT_EQ(s.screen->dataGrid().recordCounterText(), "0 din 0");
    // Clearing the prompter makes the counts below refer only to the second click.
    s.prompter.clear();
    s.click("ButtonPreluareFisierCsv");  // no file scripted: cancel
    EXPECT_EQ(s.prompter.dialogs.size(), 1u);
    EXPECT_EQ(s.lastError(), "Nu s-a ales nici un fisier...");
}

TEST_F(AllPaymentsDbTest, SuccessRefreshesTheGridAndSaysSo) {
    s.click("ButtonCauta");
    s.importFile("plati.CSV", header + allPaymentsRow("1001") + "\n" + allPaymentsRow("1002", "-7") + "\n");
    ASSERT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    ASSERT_EQ(s.prompter.infos.size(), 1u);
    EXPECT_EQ(s.prompter.infos[0].text, kDone);
    EXPECT_EQ(s.prompter.infos[0].title, ui::applicationTitle());
    ASSERT_EQ(s.gridRows(), 2);
    // The counter reads the current record first: record 1 of 2 after the refresh.
    EXPECT_EQ(s.screen->dataGrid().recordCounterText(), "1 din 2");
    EXPECT_EQ(s.shown(0, "uetr"), "uetr-1001");
    EXPECT_EQ(s.shown(0, "rmti"), "rmti, with comma");
    EXPECT_EQ(s.shown(0, "amount"), "1234.5");
    EXPECT_EQ(s.shown(1, "amount"), "-7");
    // settle_date follows the workstation's short date, month first under these settings, while
    // the date editor columns keep one fixed form.
    EXPECT_EQ(s.shown(0, "settle_date"), "1/15/2024");
    EXPECT_EQ(s.shown(0, "py_time"), "2024-01-15 10:30:00");  // date editor
    EXPECT_EQ(s.shown(0, "transaction_type"), "PAY");
    // 19 characters is yyyy-MM-dd hh:mm:ss, with no fractional seconds.
    EXPECT_EQ(s.shown(0, "data_ins_log").size(), 19);  // date editor: seconds, no fraction
    EXPECT_FALSE(s.panelShown());
    EXPECT_FALSE(s.screen->spreadsheet().isEmpty());  // the loaded file stays until the next import
}

TEST_F(AllPaymentsDbTest, RomanianWorkstationSeesTheRegionalFormFiltersItAndSortsByValue) {
    // The screen reads the file and the grid model shows the values, so both get the Romanian
    // settings. The database declares day first so the import is not stopped.
    s.screen->setRegionalSettings(engine::RegionalSettings::romanian());
    s.screen->dataGrid().model()->setRegionalSettings(engine::RegionalSettings::romanian());
    s.declareDateOrder("DMY");
    s.click("ButtonCauta");
    s.importFile("plati.csv", header + allPaymentsRow("1001", "10.5") + "\n" + allPaymentsRow("1002", "9.25") + "\n" +
                                  allPaymentsRow("1003", "0.75") + "\n");
    ASSERT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    ASSERT_EQ(s.gridRows(), 3);
    grid::GridModel& model = *s.screen->dataGrid().model();
    const grid::GridColumns& columns = s.screen->params().gridColumns;
    // Position of the amount column in the grid; the assert below catches find_if finding no such
    // column.
    const int amount = static_cast<int>(
        std::find_if(columns.begin(), columns.end(), [](const auto& c) { return c.field == "amount"; }) -
        columns.begin());
    ASSERT_LT(amount, static_cast<int>(columns.size()));
    // Sorting by value puts 9,25 before 10,5, which a sort of the texts would not.
    model.sort(amount, Qt::AscendingOrder);
    EXPECT_EQ((QStringList{s.shown(0, "amount"), s.shown(1, "amount"), s.shown(2, "amount")}),
              (QStringList{"0,75", "9,25", "10,5"}));
    EXPECT_EQ(s.shown(0, "settle_date"), "15.01.2024");
    EXPECT_EQ(s.shown(0, "py_time"), "2024-01-15 10:30:00");  // date editor, in every region
    // The filter matches the shown regional text, so 9,2 keeps only the 9,25 row.
    model.setFilter(amount, "9,2");
    ASSERT_EQ(s.gridRows(), 1);
    EXPECT_EQ(s.shown(0, "uetr"), "uetr-1002");
}

TEST_F(AllPaymentsDbTest, ServerErrorIsWrappedShowsThePanelAndLeavesTheGrid) {
    s.click("ButtonCauta");
    // A row stored behind the screen's back: a refresh would show it.
    s.database.exec("INSERT INTO ccp_all_payments (file_id, py_time) VALUES ('other', localtimestamp)");
    // The amount abc makes the server reject the file, and the error text names the amount column.
    s.importFile("plati.csv", header + allPaymentsRow("1001", "abc") + "\n");
    ASSERT_EQ(s.prompter.errors.size(), 1u);
    EXPECT_TRUE(s.lastError().startsWith("Err - ")) << s.lastError().toStdString();
    EXPECT_TRUE(s.lastError().contains("amount")) << s.lastError().toStdString();
    EXPECT_TRUE(s.panelShown());
    EXPECT_TRUE(s.prompter.infos.empty());
    // The grid was not refreshed, so the row inserted behind its back stays unseen.
    EXPECT_EQ(s.gridRows(), 0);
    EXPECT_EQ(s.database.scalar("SELECT count(*) FROM ccp_all_payments WHERE file_id = '1001'"), "0");
}

TEST_F(AllPaymentsDbTest, TwoImportsInARowBothReachTheServer) {
    s.click("ButtonCauta");
    s.importFile("a.csv", header + allPaymentsRow("1") + "\n");
    s.importFile("b.csv", header + allPaymentsRow("2") + "\n");
    EXPECT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    EXPECT_EQ(s.prompter.infos.size(), 2u);
    EXPECT_EQ(s.gridRows(), 2);
}

TEST_F(AllPaymentsDbTest, HeaderOnlyFileSendsAnEmptyArrayAndSucceeds) {
    s.click("ButtonCauta");
    s.database.exec("INSERT INTO ccp_all_payments (file_id, py_time) VALUES ('other', localtimestamp)");
    // A header followed by blank lines carries no data rows. The import still succeeds and
    // refreshes the grid, which brings up the row inserted above.
    s.importFile("empty.csv", header + "\n\n");
    EXPECT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    EXPECT_EQ(s.prompter.infos.size(), 1u);
    EXPECT_EQ(s.gridRows(), 1);  // refreshed
}

TEST_F(AllPaymentsDbTest, SuccessAfterAFailureLeavesThePanelShown) {
    s.click("ButtonCauta");
    // A file with the wrong header fails and shows the panel.
    s.importFile("bad.csv", "ID,Settle Day\n");
    ASSERT_TRUE(s.panelShown());
    s.importFile("good.csv", header + allPaymentsRow("9") + "\n");
    EXPECT_EQ(s.prompter.infos.size(), 1u);
    // A later success leaves the panel shown. Only ButtonInchidePanel closes it, and closing it
    // also empties the loaded spreadsheet.
    EXPECT_TRUE(s.panelShown());
    // The spreadsheet model counts the header as a row, so one data row gives 2.
    EXPECT_EQ(s.screen->spreadsheet().model()->rowCount(), 2);  // the good file now
    s.click("ButtonInchidePanel");
    EXPECT_FALSE(s.panelShown());
    EXPECT_TRUE(s.screen->spreadsheet().isEmpty());
    EXPECT_EQ(s.gridRows(), 1);  // the view keeps its rows
}

TEST_F(AllPaymentsDbTest, CautaRefreshesAnOpenView) {
    s.click("ButtonCauta");
    EXPECT_EQ(s.gridRows(), 0);
    s.database.exec("INSERT INTO ccp_all_payments (file_id, py_time, uetr) VALUES ('x', localtimestamp, 'U1')");
    s.click("ButtonCauta");
    ASSERT_EQ(s.gridRows(), 1);
    EXPECT_EQ(s.shown(0, "uetr"), "U1");
}

class VmsDbTest : public ::testing::Test {
protected:
    ScreenWithDatabase s{vmsPerformanceAgregatScreen()};
    const std::string header = std::string(kVmsHeader) + "\n";
};

// Without Cauta, a successful import opens the view itself and shows the new row.
TEST_F(VmsDbTest, ImportWithoutCautaOpensTheViewAtItsEnd) {
    s.importFile("vms.csv", header + "2024-04-01,VMS,DF4,10.75,2024-04-01 17:00:00,RO\n");
    ASSERT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    EXPECT_EQ(s.prompter.infos.size(), 1u);
    EXPECT_TRUE(s.screen->viewQuery().isOpen());
    ASSERT_EQ(s.gridRows(), 1);
    EXPECT_EQ(s.shown(0, "default_fund_id"), "DF4");
}

TEST_F(VmsDbTest, ServerErrorKeepsTheViewClosed) {
    s.importFile("vms.csv", header + "2024-04-01,VMS,DF4,lots,2024-04-01 17:00:00,RO\n");
    ASSERT_EQ(s.prompter.errors.size(), 1u);
    EXPECT_TRUE(s.lastError().startsWith("Err - ")) << s.lastError().toStdString();
    EXPECT_TRUE(s.panelShown());
    // A failed import leaves the view as it was: still closed.
    EXPECT_FALSE(s.screen->viewQuery().isOpen());
    EXPECT_TRUE(s.prompter.infos.empty());
}

}  // namespace
}  // namespace worvanta::import

namespace worvanta::import {
namespace {

// The shipped sample files, read under both regional settings the program
// meets: every data row arrives and comes back through the view.
struct SampleCase {
    // Returns the screen's parameters; it is called each time a case needs them.
    const ScreenParams& (*screen)();
    const char* cautaButton;
    const char* file;
    bool romanian;
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.screen().instanceName << (c.romanian ? " ro" : " us"); }

class SampleImportTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleImportTest, EveryRowOfTheSampleIsStoredAndShown) {
    const SampleCase& c = GetParam();
    ScreenWithDatabase s(c.screen());
    s.screen->setRegionalSettings(c.romanian ? engine::RegionalSettings::romanian()
                                             : engine::RegionalSettings::unitedStates());
    s.declareDateOrder(c.romanian ? "DMY" : "MDY");
    s.click(c.cautaButton);
    // A scripted path answers the file dialog that the import button opens.
    s.prompter.files.push_back(QString::fromUtf8(WORVANTA_SAMPLES_DIR "/") + c.file);
    s.click("ButtonPreluareFisierCsv");
    ASSERT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    ASSERT_EQ(s.prompter.infos.size(), 1u);
    // The header row of the spreadsheet is not data, hence the minus one.
    const int dataRows = static_cast<int>(s.screen->spreadsheet().model()->rowCount()) - 1;
    EXPECT_GT(dataRows, 0);
    EXPECT_EQ(s.gridRows(), dataRows);
    // The screen's view on the server must also count exactly the file's data rows.
    EXPECT_EQ(s.database.scalar("SELECT count(*) FROM " + c.screen().statements->viewName), std::to_string(dataRows));
}

// What the user sees first, under the regional settings of the file: no
// value of the rows in view drawn cut, in any column.
TEST_P(SampleImportTest, NoValueInViewIsCutOnFirstDisplay) {
    const SampleCase& c = GetParam();
    const engine::RegionalSettings settings =
        c.romanian ? engine::RegionalSettings::romanian() : engine::RegionalSettings::unitedStates();
    ScreenWithDatabase s(c.screen());
    s.screen->setRegionalSettings(settings);
    s.screen->dataGrid().model()->setRegionalSettings(settings);
    s.declareDateOrder(c.romanian ? "DMY" : "MDY");
    // The screen is shown so the columns get their real widths before cut cells are looked for.
    s.screen->show();
    s.click(c.cautaButton);
    s.prompter.files.push_back(QString::fromUtf8(WORVANTA_SAMPLES_DIR "/") + c.file);
    s.click("ButtonPreluareFisierCsv");
    ASSERT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    ASSERT_GT(s.gridRows(), 0);
    // Pending layout and paint events run before the cells are measured.
    QApplication::processEvents();
    // The joined descriptions are empty only when no cell is cut; otherwise the failure lists
    // every cut cell.
    EXPECT_EQ(worvanta::testing::cutCellsInView(*s.screen->dataGrid().tableView()).join(u'\n').toStdString(), "");
}

// Each sample runs under both the United States and the Romanian settings. The cash-call-def-efs
// screen opens its view with Button1 rather than ButtonCauta.
INSTANTIATE_TEST_SUITE_P(
    Samples, SampleImportTest,
    ::testing::Values(SampleCase{allPaymentsScreen, "ButtonCauta", "all-payments.csv", false},
                      SampleCase{allPaymentsScreen, "ButtonCauta", "all-payments.csv", true},
                      SampleCase{cashCallClientScreen, "ButtonCauta", "cash-call-client.csv", false},
                      SampleCase{cashCallClientScreen, "ButtonCauta", "cash-call-client.csv", true},
                      SampleCase{cashCallDefEfsScreen, "Button1", "cash-call-def-efs.csv", false},
                      SampleCase{cashCallDefEfsScreen, "Button1", "cash-call-def-efs.csv", true},
                      SampleCase{vmsPerformanceAgregatScreen, "ButtonCauta", "vms-performance-agregat.csv", false},
                      SampleCase{vmsPerformanceAgregatScreen, "ButtonCauta", "vms-performance-agregat.csv", true},
                      SampleCase{vmSettlementStatusPScreen, "ButtonCauta", "vm-settlement-status-p.csv", false},
                      SampleCase{vmSettlementStatusPScreen, "ButtonCauta", "vm-settlement-status-p.csv", true}),
    worvanta::testing::PrintedName());

}  // namespace
}  // namespace worvanta::import
