// What the screen says an import stored, against a real company database.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <optional>
#include <string>

#include "import/import_screen.h"
#include "import/import_summary.h"
#include "pg/command.h"
#include "screen_files.h"
#include "screen_with_database.h"

namespace worvanta::import {
namespace {

using testing::kAllPaymentsHeader;
using testing::ScreenWithDatabase;

const char* const kDone = "Fisierul Excel a fost preluat.";

std::string paymentRow(const std::string& id) {
    return id + ",2024-01-15,uetr-" + id + ",PREF" + id + ",PID" + id +
           ",INIT,CRDT,BICAAAAA,BICBBBBB,TTC,rmti,12.5,RON,STL,RO49AAAA,Plata,PROC,NEW,2024-01-15 10:30:00,RO,"
           "DF1,M01,Bank A,ECA1,PAY\n";
}

class ImportSummaryDbTest : public ::testing::Test {
protected:
    ImportSummaryDbTest() { s.click("ButtonCauta"); }
    QString summary() const { return s.screen->importSummary().text(); }

    ScreenWithDatabase s{allPaymentsScreen()};
    const std::string header = std::string(kAllPaymentsHeader) + "\n";
};

// The same file twice: the first import stores every row, the second none
// (the function skips rows already stored). The message box says the same
// both times; the line beside the buttons tells them apart.
TEST_F(ImportSummaryDbTest, FirstImportStoresEveryRowTheSameFileAgainStoresNone) {
    EXPECT_TRUE(summary().isEmpty());
    const std::string file = header + paymentRow("1") + paymentRow("2") + paymentRow("3");
    s.importFile("plati.csv", file);
    ASSERT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    EXPECT_EQ(summary(), QStringLiteral("3 randuri trimise, 3 salvate"));
    EXPECT_EQ(s.database.scalar("SELECT count(*) FROM ccp_all_payments"), "3");

    s.importFile("plati.csv", file);
    ASSERT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    EXPECT_EQ(summary(), QStringLiteral("3 randuri trimise, 0 salvate (celelalte existau deja)"));
    EXPECT_EQ(s.database.scalar("SELECT count(*) FROM ccp_all_payments"), "3");

    ASSERT_EQ(s.prompter.infos.size(), 2u);
    for (const auto& info : s.prompter.infos) EXPECT_EQ(info.text, kDone);

    // Beside the buttons, in the band of "Preluare fisier csv in VARNOK", above the grid.
    const QRect button = s.screen->findChild<QPushButton*>("ButtonPreluareFisierCsv")->geometry();
    const QRect label = s.screen->importSummary().geometry();
    EXPECT_EQ(s.screen->importSummary().objectName(), QStringLiteral("LabelRezultatImport"));
    EXPECT_GT(label.left(), button.right());
    EXPECT_GE(label.top(), button.top());
    EXPECT_LE(label.bottom(), button.bottom());
    EXPECT_GE(label.width(), s.screen->importSummary().fontMetrics().horizontalAdvance(summary()));
}

// Blank lines are not rows; a row repeated in the file is stored once; a
// failed import leaves no summary of the one before.
TEST_F(ImportSummaryDbTest, BlankLinesAreNotCountedAndAFailedImportClearsTheLine) {
    s.importFile("a.csv", header + paymentRow("1") + "\n,,,\n" + paymentRow("2") + paymentRow("1") + "\n");
    ASSERT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    EXPECT_EQ(summary(), QStringLiteral("3 randuri trimise, 2 salvate (celalalt exista deja)"));

    s.importFile("b.csv", header + paymentRow("4"));
    EXPECT_EQ(summary(), QStringLiteral("1 rand trimis, 1 salvat"));

    std::string badAmount = paymentRow("5");
    badAmount.replace(badAmount.find("12.5"), 4, "abc");
    s.importFile("c.csv", header + badAmount);
    ASSERT_EQ(s.prompter.errors.size(), 1u);
    EXPECT_TRUE(s.lastError().startsWith("Err - ")) << s.lastError().toStdString();
    EXPECT_TRUE(summary().isEmpty());
}

// The insert function's result gives the rows stored only when it is one
// whole number; any other result gives none.
TEST_F(ImportSummaryDbTest, OnlyOneWholeNumberCountsAsTheRowsStored) {
    const struct {
        const char* statement;
        std::optional<std::uint64_t> stored;
    } cases[] = {
        {"SELECT 300", 300},
        {"SELECT 0::bigint", 0},
        {"SELECT '42'::text", 42},
        {"SELECT 9223372036854775807::bigint", 9223372036854775807u},
        {"SELECT NULL::integer", std::nullopt},
        {"SELECT -1", std::nullopt},
        {"SELECT 12.5", std::nullopt},
        {"SELECT ' 7'::text", std::nullopt},
        {"SELECT ''::text", std::nullopt},
        {"SELECT 99999999999999999999999::numeric", std::nullopt},
        {"SELECT 1, 2", std::nullopt},
        {"SELECT generate_series(1, 2)", std::nullopt},
        {"SELECT 1 WHERE false", std::nullopt},
        {"SET application_name = 'x'", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        pg::Command command("o_result", s.connection, c.statement);
        command.execute();
        EXPECT_EQ(rowsStored(command), c.stored);
    }
}

}  // namespace
}  // namespace worvanta::import
