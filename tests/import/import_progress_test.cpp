// The import and "Cauta" behind the progress window, against a real company
// database: the phases shown, a cancel at each stage, and a dead network.
#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>

#include "grid/data_grid.h"
#include "grid/grid_model.h"
#include "import/import_messages.h"
#include "import/import_screen.h"
#include "pg/connection.h"
#include "pg/query.h"
#include "progress_watcher.h"
#include "recording_prompter.h"
#include "screen_database.h"
#include "screen_files.h"
#include "support/packet_drop.h"
#include "support/test_db.h"
#include "ui/error_display.h"
#include "ui/progress_window.h"

namespace worvanta::import {
namespace {

using testing::kAllPaymentsHeader;
using testing::ScreenDatabase;
using testing::ScreenFiles;
using worvanta::testing::ProgressWatcher;
using worvanta::testing::RecordingPrompter;

// The information text expected after every successful import.
const char* const kDone = "Fisierul Excel a fost preluat.";

// Builds the all-payments header and then one valid row for each id from first to first + count -
// 1. For example, paymentRows(1, 3) gives ids 1, 2 and 3. The id is repeated in several columns so
// that rows differ.
std::string paymentRows(int first, int count) {
    std::string rows = std::string(kAllPaymentsHeader) + "\n";
    for (int id = first; id < first + count; ++id) {
        const std::string n = std::to_string(id);
        rows += n + ",2024-01-15,uetr-" + n + ",PREF" + n + ",PID" + n +
                ",INIT,CRDT,BICAAAAA,BICBBBBB,TTC,rmti,12.5,RON,STL,RO49AAAA,Plata,PROC,NEW,2024-01-15 10:30:00,RO,"
                "DF1,M01,Bank A,ECA1,PAY\n";
    }
    return rows;
}

// The all-payments screen over a database of its own, its connection
// disconnected as the program's is.
class ImportProgressTest : public ::testing::Test {
protected:
    // The connection starts disconnected, so the screen must open it itself. The date order
    // declared here matches the United States regional settings that the dates are parsed with.
    ImportProgressTest() {
        testdb::pointAt(connection, testdb::port(), database.name(), pg::SslMode::Prefer);
        connection.setDisconnected(true);
        screen = std::make_unique<ImportScreen>(allPaymentsScreen(), connection, styles);
        screen->setRegionalSettings(engine::RegionalSettings::unitedStates());
        database.declareDateOrder("MDY");  // as the workstation writes them
    }

    // The name must match a QPushButton's objectName; findChild returns null when none does.
    void click(const char* button) { screen->findChild<QPushButton*>(button)->click(); }
    // Queues the written file's path for the prompter to hand back when the screen asks for a
    // file, then starts the import.
    void importFile(const std::string& content) {
        prompter.files.push_back(files.write(QStringLiteral("plati.csv"), content));
        click("ButtonPreluareFisierCsv");
    }
    // Empty when no error has been shown, so the "<<" diagnostics stay safe to print.
    QString lastError() const { return prompter.errors.empty() ? QString() : prompter.errors.back().text; }
    // count(*) comes back as text, hence the comparisons with "0" and "5".
    std::string storedRows() const { return database.scalar("SELECT count(*) FROM ccp_all_payments"); }
    int gridRows() const { return screen->dataGrid().model()->rowCount(); }
    // isVisibleTo the screen, so the answer does not depend on the screen window itself being
    // shown.
    bool panelShown() const { return screen->panel2().isVisibleTo(screen.get()); }

    // The insert function, or the view, waits on the server before it works,
    // so that a cancel or a dead network lands while the server is busy.
    void slowInsertFunction() {
        // The real function's argument list and result type are read back so that the wrapper can
        // be created with the same signature.
        const std::string arguments =
            database.scalar("SELECT pg_get_function_arguments('o_ins_ccp_all_payments'::regproc)");
        const std::string result = database.scalar("SELECT pg_get_function_result('o_ins_ccp_all_payments'::regproc)");
        // The first word of the argument list, taken as the name of the parameter to pass on; an
        // argument list "rows text" gives "rows".
        const std::string parameter = arguments.substr(0, arguments.find(' '));
        // The original is renamed and a wrapper under its name sleeps 600 seconds before calling
        // it. The grant lets the connection's role call the wrapper.
        database.exec(
            "ALTER FUNCTION o_ins_ccp_all_payments RENAME TO o_ins_ccp_all_payments_real;"
            "CREATE FUNCTION o_ins_ccp_all_payments(" +
            arguments + ") RETURNS " + result +
            " LANGUAGE sql AS $$ SELECT pg_sleep(600); SELECT * FROM o_ins_ccp_all_payments_real(" + parameter +
            ") $$;"
            "GRANT EXECUTE ON FUNCTION o_ins_ccp_all_payments TO varnok");
    }
    // Must run before an import that is expected to store rows, or it would hit the 600-second
    // sleep again.
    void restoreInsertFunction() {
        database.exec(
            "DROP FUNCTION o_ins_ccp_all_payments;"
            "ALTER FUNCTION o_ins_ccp_all_payments_real RENAME TO o_ins_ccp_all_payments");
    }
    // The view keeps its name but is filtered through a subquery that sleeps 600 seconds, so any
    // read of it blocks on the server.
    void slowView() {
        database.exec(
            "ALTER VIEW view_ccp_all_payments RENAME TO view_ccp_all_payments_real;"
            "CREATE FUNCTION slow_gate() RETURNS boolean LANGUAGE sql AS $$ SELECT true FROM pg_sleep(600) $$;"
            "CREATE VIEW view_ccp_all_payments AS SELECT * FROM view_ccp_all_payments_real "
            "WHERE (SELECT slow_gate());"
            "GRANT SELECT ON view_ccp_all_payments TO varnok");
    }

    // Declared first and destroyed last, so the screen and connection are torn down before the
    // database they use.
    ScreenDatabase database;
    RecordingPrompter prompter;
    ProgressWatcher watcher;
    ScreenFiles files;
    pg::Connection connection{"conVarnok"};
    ui::GridStyleSheet styles;
    std::unique_ptr<ImportScreen> screen;
};

// "Cauta" alone shows one phase; an import shows six, ending with its own re-read of the rows. Two
// progress windows are shown and closed in all, and shown[1] is the import's.
TEST_F(ImportProgressTest, WindowNamesThePhasesInOrderAndCloses) {
    click("ButtonCauta");
    ASSERT_EQ(watcher.phases, std::vector<QString>{kPhaseReadingRows});
    watcher.phases.clear();
    importFile(paymentRows(1, 3));
    ASSERT_TRUE(prompter.errors.empty()) << lastError().toStdString();
    EXPECT_EQ(watcher.phases, (std::vector<QString>{kPhaseReadingFile, kPhaseCheckingHeader, kPhasePreparingData,
                                                    kPhaseSending, kPhaseServerSaving, kPhaseReadingRows}));
    ASSERT_EQ(watcher.shown.size(), 2u);
    EXPECT_EQ(watcher.shown[1].title, QStringLiteral("fAllPayments"));  // the screen's caption
    EXPECT_EQ(watcher.shown[1].modality, Qt::ApplicationModal);
    EXPECT_EQ(watcher.closed, 2);
    ASSERT_EQ(prompter.infos.size(), 1u);
    EXPECT_EQ(prompter.infos[0].text, kDone);
    EXPECT_EQ(gridRows(), 3);
}

// A rejected header stops after the header phase. The panel comes back and the window still
// closes.
TEST_F(ImportProgressTest, HeaderErrorStopsAfterItsPhaseAndIsWrappedAsBefore) {
    click("ButtonCauta");
    watcher.phases.clear();
    importFile("ID,Settle Day\n1,2\n");
    EXPECT_EQ(watcher.phases, (std::vector<QString>{kPhaseReadingFile, kPhaseCheckingHeader}));
    EXPECT_TRUE(lastError().startsWith("Err - ")) << lastError().toStdString();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(watcher.closed, 2);
}

// Cancel is pressed as soon as the window appears, before anything is sent. The second import,
// with the hook cleared, shows that the cancel left nothing behind that blocks the next run.
TEST_F(ImportProgressTest, CancelBeforeSendingSendsNothingAndTheNextImportStores) {
    click("ButtonCauta");
    watcher.onShown = [](ui::ProgressWindow& window) { ProgressWatcher::pressCancel(window); };
    importFile(paymentRows(1, 5));
    EXPECT_EQ(lastError(), ui::errorDisplayText(kMessageCancelledNothingSent));
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(prompter.infos.empty());
    EXPECT_EQ(storedRows(), "0");

    watcher.onShown = nullptr;
    prompter.clear();
    importFile(paymentRows(1, 5));
    EXPECT_TRUE(prompter.errors.empty()) << lastError().toStdString();
    EXPECT_EQ(storedRows(), "5");
    EXPECT_EQ(gridRows(), 5);
}

// Cancel is pressed while the wrapper sleeps on the server. No rows are stored and the grid stays
// empty, so the call's work is not kept.
TEST_F(ImportProgressTest, CancelWhileTheServerWorksStoresNothingAndTheNextImportStores) {
    click("ButtonCauta");
    slowInsertFunction();
    watcher.onPhase = [](ui::ProgressWindow& window, const QString& phase) {
        if (phase == kPhaseServerSaving) ProgressWatcher::pressCancel(window);
    };
    importFile(paymentRows(1, 5));
    EXPECT_EQ(lastError(), ui::errorDisplayText(kMessageCancelledNothingStored));
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(storedRows(), "0");
    EXPECT_EQ(gridRows(), 0);

    restoreInsertFunction();
    watcher.onPhase = nullptr;
    prompter.clear();
    importFile(paymentRows(1, 5));
    EXPECT_TRUE(prompter.errors.empty()) << lastError().toStdString();
    EXPECT_EQ(storedRows(), "5");
}

// The extra row means a finished "Cauta" would show 3 rows. After the cancel, the grid keeps its 2
// rows and its counter. The slow view is left in place because this test ends here.
TEST_F(ImportProgressTest, CancelledCautaKeepsTheRowsTheGridHad) {
    click("ButtonCauta");
    importFile(paymentRows(1, 2));
    ASSERT_EQ(gridRows(), 2);
    database.exec("INSERT INTO ccp_all_payments (file_id, py_time) VALUES ('other', localtimestamp)");
    slowView();
    prompter.clear();
    watcher.onPhase = [](ui::ProgressWindow& window, const QString& phase) {
        if (phase == kPhaseReadingRows) ProgressWatcher::pressCancel(window);
    };
    click("ButtonCauta");
    EXPECT_EQ(lastError(), ui::errorDisplayText(kMessageViewCancelled));
    EXPECT_EQ(gridRows(), 2);
    EXPECT_EQ(screen->dataGrid().recordCounterText(), "1 din 2");
}

// The network dies while the server works on the file: the import ends
// within the keepalive bound, says the outcome is unknown, and the next
// import connects anew and stores.
TEST_F(ImportProgressTest, DeadNetworkDuringTheCallEndsWithOutcomeUnknown) {
    // Skipped where packets cannot be dropped on this machine.
    const std::string reason = testdb::PacketDrop::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    // With keepalives after 1 second idle, 2 probes 1 second apart and a 3000 ms user timeout, the
    // client gives up on a dead link within seconds, not after the 600-second sleep.
    pg::NetworkTimeouts timeouts;
    timeouts.keepalivesIdleSeconds = 1;
    timeouts.keepalivesIntervalSeconds = 1;
    timeouts.keepalivesCount = 2;
    timeouts.userTimeoutMilliseconds = 3000;
    connection.setNetworkTimeouts(timeouts);
    click("ButtonCauta");
    slowInsertFunction();

    std::unique_ptr<testdb::PacketDrop> drop;
    int clientPort = -1;
    // Once the wrapper is running, packets between the server port and this connection's local
    // port start being dropped.
    watcher.onPhase = [&](ui::ProgressWindow&, const QString& phase) {
        if (phase != kPhaseServerSaving) return;
        clientPort = testdb::localPort(connection.socketDescriptor());
        drop = std::make_unique<testdb::PacketDrop>(testdb::port(), clientPort);
    };
    importFile(paymentRows(1, 5));
    // Fails if the server-saving phase was never reached.
    ASSERT_TRUE(drop);
    // Dropping stops before the cleanup below, which must reach the server.
    drop.reset();
    // Ends the server session still sleeping in the wrapper for the lost client port, before
    // restoreInsertFunction drops the wrapper.
    testdb::exec(
        testdb::port(), "postgres",
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE client_port = " + std::to_string(clientPort));
    EXPECT_EQ(lastError(), ui::errorDisplayText(QStringLiteral("Err - ") + kMessageOutcomeUnknown));
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(watcher.closed, 2);

    restoreInsertFunction();
    watcher.onPhase = nullptr;
    prompter.clear();
    // The connection died, so this import only stores if the screen connects again.
    importFile(paymentRows(1, 5));
    EXPECT_TRUE(prompter.errors.empty()) << lastError().toStdString();
    EXPECT_EQ(storedRows(), "5");
}

}  // namespace
}  // namespace worvanta::import
