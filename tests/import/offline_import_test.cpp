// The import's steps that end before the server is reached: these need no
// database, so the connection points at a port where nothing listens.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>

#include <QDir>
#include <QFile>
#include <QPushButton>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "engine/sheet.h"
#include "import/import_screen.h"
#include "import/payload_limit.h"
#include "import/spreadsheet_view.h"
#include "os/file_open.h"
#include "pg/command.h"
#include "pg/connection.h"
#include "pg/query.h"
#include "recording_prompter.h"
#include "screen_files.h"
#include "support/case_name.h"
#include "ui/error_display.h"

namespace worvanta::import {
namespace {

using testing::kAllPaymentsHeader;
using testing::kVmsHeader;
using testing::ScreenFiles;
using worvanta::testing::RecordingPrompter;

class OfflineImportTest : public ::testing::Test {
protected:
    OfflineImportTest() {
        connection_.setServer("127.0.0.1");
        // Nothing listens on port 1, so any connect attempt is refused at once, and the connection
        // tests expect that refusal quoted in the message; the database and user below are never
        // reached.
        connection_.setPort(1);
        connection_.setDatabase("none");
        connection_.setUser("nobody");
        // This screen has no gate: the import button goes straight to the file dialog, whereas
        // allPaymentsScreen first demands Cauta (see GatedScreenOffline).
        screen_ = std::make_unique<ImportScreen>(vmsPerformanceAgregatScreen(), connection_, styles_);
        screen_->setRegionalSettings(engine::RegionalSettings::unitedStates());
    }

    // Finds the button by object name; findChild returns nullptr if the button is renamed, so
    // every importing test would crash here.
    void clickImport() { screen_->findChild<QPushButton*>("ButtonPreluareFisierCsv")->click(); }
    // Returns an empty string when nothing was reported, so a comparison fails cleanly instead of
    // reading from an empty vector.
    QString lastError() const { return prompter_.errors.empty() ? QString() : prompter_.errors.back().text; }
    // Leaves a loaded file in the spreadsheet: a failed header check keeps it.
    void loadWrongHeaderFile() {
        // "Call Day" fails the check for column A ("Call Date"), but the file has already been
        // read by then, so the spreadsheet keeps its two rows.
        prompter_.files.push_back(files_.write("earlier.csv", "Call Day,Type\n1,2\n"));
        clickImport();
        // An ASSERT in a void helper only returns from the helper; the calling test carries on, so
        // its own checks must not rely on the load having worked.
        ASSERT_NE(screen_->spreadsheet().sheet(), nullptr);
        // The header failure shows panel2; hiding it lets callers tell whether their own click
        // shows it again.
        screen_->panel2().hide();
        // Drops the records of this setup so that callers see only what their own click produced.
        prompter_.clear();
    }

    RecordingPrompter prompter_;
    ScreenFiles files_;
    pg::Connection connection_{"conVarnok"};
    ui::GridStyleSheet styles_;
    std::unique_ptr<ImportScreen> screen_;
};

// The prompter's file list is empty, so the single dialog is cancelled; the cancel message carries
// the application title, and panel2 stays hidden.
TEST_F(OfflineImportTest, WithoutAGateTheDialogOpensAtOnceAndCancelIsReported) {
    clickImport();
    EXPECT_EQ(prompter_.dialogs, std::vector<QString>{"OpenDialog1"});
    ASSERT_EQ(prompter_.errors.size(), 1u);
    EXPECT_EQ(prompter_.errors[0].text, "Nu s-a ales nici un fisier...");
    EXPECT_EQ(prompter_.errors[0].title, ui::applicationTitle());
    EXPECT_FALSE(screen_->panel2().isVisibleTo(screen_.get()));
}

TEST_F(OfflineImportTest, CancelLeavesTheSpreadsheetAndPanelAsTheyWere) {
    loadWrongHeaderFile();
    // Compared by pointer: the same Sheet object after the click proves nothing was reloaded or
    // cleared.
    const engine::Sheet* earlier = screen_->spreadsheet().sheet();
    screen_->panel2().show();
    clickImport();  // the script holds no file: cancel
    EXPECT_EQ(lastError(), "Nu s-a ales nici un fisier...");
    EXPECT_EQ(screen_->spreadsheet().sheet(), earlier);
    EXPECT_TRUE(screen_->panel2().isVisibleTo(screen_.get()));
}

struct RefusedName {
    const char* name;
};

// Names the case in test output.
void PrintTo(const RefusedName& c, std::ostream* os) { *os << c.name; }

class RefusedExtensionTest : public OfflineImportTest, public ::testing::WithParamInterface<RefusedName> {};

// The header would pass, so the error can only come from the name; the unchanged sheet pointer
// shows that the name check runs before reading.
TEST_P(RefusedExtensionTest, IsRefusedBeforeAnythingIsLoaded) {
    loadWrongHeaderFile();
    const engine::Sheet* earlier = screen_->spreadsheet().sheet();
    // A valid file under the refused name: it would pass if it were loaded.
    prompter_.files.push_back(files_.write(GetParam().name, std::string(kVmsHeader) + "\n"));
    clickImport();
    EXPECT_EQ(lastError(), "Extensia fisier trebuie sa fie \"csv\"");
    EXPECT_EQ(screen_->spreadsheet().sheet(), earlier);
    EXPECT_FALSE(screen_->panel2().isVisibleTo(screen_.get()));
}

// The cases are a double extension, another extension, no extension and an extension that only
// begins with csv, so the last extension is matched as a whole. Case does not matter, since
// HeaderMismatchTest loads x.CSV.
INSTANTIATE_TEST_SUITE_P(Names, RefusedExtensionTest,
                         ::testing::Values(RefusedName{"plati.csv.txt"}, RefusedName{"plati.txt"}, RefusedName{"plati"},
                                           RefusedName{"plati.csvx"}),
                         worvanta::testing::PrintedName());

// Unlike a cancel or a refused name, a failed read empties the spreadsheet. The message is the
// file system's own, without the "Err - " prefix that marks errors raised after a file was loaded.
TEST_F(OfflineImportTest, UnreadableFileShowsTheFileSystemsMessageUnwrapped) {
    loadWrongHeaderFile();
    // files_.missing gives a path in the test folder where nothing has been created.
    prompter_.files.push_back(files_.missing("absent.csv"));
    clickImport();
    ASSERT_EQ(prompter_.errors.size(), 1u);
    EXPECT_FALSE(lastError().startsWith("Err - ")) << lastError().toStdString();
    EXPECT_FALSE(lastError().isEmpty());
    EXPECT_TRUE(screen_->spreadsheet().isEmpty());
    EXPECT_FALSE(screen_->panel2().isVisibleTo(screen_.get()));
}

// label names the case in output, content is the whole file, and message is the expected text
// after "Err - ".
struct HeaderCase {
    const char* label;
    std::string content;
    const char* message;
};

// Names the case in test output.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.label; }

class HeaderMismatchTest : public OfflineImportTest, public ::testing::WithParamInterface<HeaderCase> {};

// A bad header is found after the file is loaded. The error is wrapped, panel2 appears, the rows
// stay visible, and neither the insert command nor a connection is opened.
TEST_P(HeaderMismatchTest, IsWrappedShowsThePanelAndSendsNothing) {
    prompter_.files.push_back(files_.write("x.CSV", GetParam().content));
    clickImport();
    ASSERT_EQ(prompter_.errors.size(), 1u);
    EXPECT_EQ(lastError(), QString("Err - ") + GetParam().message) << GetParam().label;
    EXPECT_TRUE(screen_->panel2().isVisibleTo(screen_.get()));
    EXPECT_FALSE(screen_->spreadsheet().isEmpty());
    EXPECT_FALSE(screen_->insertCommand().isOpen());
    EXPECT_EQ(connection_.connectCount(), 0);
    EXPECT_TRUE(prompter_.infos.empty());
}

// Only the first line is the header, and it is not trimmed. An empty or blank first line fails at
// A, a swap fails at B, and four columns fail at E where Time is missing. A space inside quotes
// makes C differ, and a space after Market makes F differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderMismatchTest,
    ::testing::Values(HeaderCase{"empty file", "", " Coloana A din fisier trebuie sa se numeasca \"Call Date\""},
                      HeaderCase{"blank first line", "\n" + std::string(kVmsHeader) + "\n",
                                 " Coloana A din fisier trebuie sa se numeasca \"Call Date\""},
                      HeaderCase{"columns swapped", "Call Date,DFund ID,Type,Amount,Time,Market\n",
                                 " Coloana B din fisier trebuie sa se numeasca \"Type\""},
                      HeaderCase{"too few columns", "Call Date,Type,DFund ID,Amount\n",
                                 " Coloana E din fisier trebuie sa se numeasca \"Time\""},
                      HeaderCase{"space inside a quoted header", "Call Date,Type,\" DFund ID\",Amount,Time,Market\n",
                                 " Coloana C din fisier trebuie sa se numeasca \"DFund ID\""},
                      HeaderCase{"space after the last header", std::string(kVmsHeader) + " \n",
                                 " Coloana F din fisier trebuie sa se numeasca \"Market\""}),
    worvanta::testing::PrintedName());

// The limit equals the file's size, so the size check before reading passes. The payload built
// from the rows adds member names and goes over the limit. This is reported wrapped, with the
// file's size, after the panel is shown and before any connection.
TEST_F(OfflineImportTest, PayloadOverTheLimitFailsInTheGuardedBlockBeforeAnythingIsSent) {
    const std::string content = std::string(kVmsHeader) + "\n2024-01-02,VMS,DF1,12.5,10:00:00,RO\n";
    // The file itself is within the limit; its payload, with the member names, is not.
    screen_->setPayloadLimit(content.size());
    prompter_.files.push_back(files_.write("big.csv", content));
    clickImport();
    ASSERT_EQ(prompter_.errors.size(), 1u);
    EXPECT_TRUE(lastError().startsWith("Err - Fisierul este prea mare")) << lastError().toStdString();
    EXPECT_TRUE(lastError().contains(QString::number(content.size()) + " octeti"));
    EXPECT_TRUE(screen_->panel2().isVisibleTo(screen_.get()));
    EXPECT_EQ(connection_.connectCount(), 0);
    EXPECT_FALSE(screen_->viewQuery().isOpen());
}

// A limit one byte under the file's size refuses the file before it is read. The earlier sheet
// stays, panel2 stays hidden, and the text is exactly errorDisplayText of payloadTooLargeMessage
// for that size and limit.
TEST_F(OfflineImportTest, AFileLargerThanTheLimitIsRefusedBeforeItIsRead) {
    loadWrongHeaderFile();
    const engine::Sheet* earlier = screen_->spreadsheet().sheet();
    const std::string content = std::string(kVmsHeader) + "\n2024-01-02,VMS,DF1,12.5,10:00:00,RO\n";
    screen_->setPayloadLimit(content.size() - 1);
    prompter_.files.push_back(files_.write("big.csv", content));
    clickImport();
    ASSERT_EQ(prompter_.errors.size(), 1u);
    EXPECT_EQ(lastError(),
              ui::errorDisplayText(QString::fromStdString(payloadTooLargeMessage(content.size(), content.size() - 1))));
    EXPECT_EQ(screen_->spreadsheet().sheet(), earlier);  // nothing was read
    EXPECT_FALSE(screen_->panel2().isVisibleTo(screen_.get()));
    EXPECT_EQ(connection_.connectCount(), 0);
}

// A valid file passes every offline step and fails only at the connect, so the message is wrapped.
// It gives the screen's advice naming server and port first, then the PostgreSQL client's refusal
// on its own line.
TEST_F(OfflineImportTest, ConnectionFailureIsWrappedAndTheViewStaysClosed) {
    prompter_.files.push_back(files_.write("ok.csv", std::string(kVmsHeader) + "\n2024-01-02,VMS,DF1,1,10:00,RO\n"));
    clickImport();
    ASSERT_EQ(prompter_.errors.size(), 1u);
    // What happened and what to do first, then the client library's words.
    EXPECT_TRUE(lastError().startsWith("Err - Serverul 127.0.0.1:1 refuza conexiunea; verificati"))
        << lastError().toStdString();
    EXPECT_TRUE(lastError().contains("\nconnection to server at \"127.0.0.1\", port 1 failed: Connection refused"))
        << lastError().toStdString();
    EXPECT_TRUE(screen_->panel2().isVisibleTo(screen_.get()));
    EXPECT_FALSE(screen_->viewQuery().isOpen());
    EXPECT_TRUE(prompter_.infos.empty());
}

// Cauta also connects but loads no file, so the same advice comes without the "Err - " prefix.
TEST_F(OfflineImportTest, CautaOnAServerThatRefusesSaysWhatToDo) {
    screen_->findChild<QPushButton*>("ButtonCauta")->click();
    ASSERT_EQ(prompter_.errors.size(), 1u);
    EXPECT_TRUE(lastError().startsWith("Serverul 127.0.0.1:1 refuza conexiunea; verificati"))
        << lastError().toStdString();
    EXPECT_TRUE(lastError().contains("\nconnection to server at \"127.0.0.1\", port 1 failed: Connection refused"));
    EXPECT_FALSE(screen_->viewQuery().isOpen());
}

#ifndef _WIN32
// A FIFO would hold the worker in its opening and /dev/zero would be read
// until the memory ran out: only a regular file is read, and the message
// (not wrapped: nothing was loaded) names the file and what it is.
TEST_F(OfflineImportTest, OnlyARegularFileIsRead) {
    // Each case has a name in the test folder, a function that creates that kind of entry there,
    // and the type the message must name. The /dev/zero case is a symbolic link, so expecting
    // Device shows that the check follows links.
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        os::FileType type;
    } cases[] = {
        {"fifo.csv", [](const QString& at) { return mkfifo(QFile::encodeName(at).constData(), 0600) == 0; },
         os::FileType::Pipe},
        {"z.csv", [](const QString& at) { return QFile::link(QStringLiteral("/dev/zero"), at); }, os::FileType::Device},
        {"folder.csv", [](const QString& at) { return QDir().mkdir(at); }, os::FileType::Directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = files_.missing(QString::fromLatin1(c.name));
        ASSERT_TRUE(c.make(path));
        // Each case starts with empty records and one scripted file, so the single error counted
        // is its own.
        prompter_.clear();
        prompter_.files.push_back(path);
        clickImport();
        ASSERT_EQ(prompter_.errors.size(), 1u);
        EXPECT_EQ(lastError(),
                  ui::errorDisplayText(QString::fromStdString(os::notRegularFileMessage(path.toStdString(), c.type))));
        EXPECT_FALSE(screen_->panel2().isVisibleTo(screen_.get()));
        EXPECT_EQ(connection_.connectCount(), 0);
    }
}
#endif

TEST_F(OfflineImportTest, OpensAFileWhoseFolderAndNameHaveLettersBeyondAscii) {
    // Both the subfolder and the file name are UTF-8 letters beyond ASCII; reaching the server
    // step shows the file was opened and read.
    const QString path = files_.write(QString::fromUtf8("\xC8\x98tefan/pl\xC4\x83\xC8\x9Bi.csv"),
                                      std::string(kVmsHeader) + "\n2024-01-02,VMS,DF1,1,10:00,RO\n");
    prompter_.files.push_back(path);
    clickImport();
    // The file was read and its header passed: the import stopped only at the server.
    ASSERT_EQ(prompter_.errors.size(), 1u);
    EXPECT_TRUE(lastError().startsWith("Err - ")) << lastError().toStdString();
    EXPECT_FALSE(lastError().contains(path)) << lastError().toStdString();
    // Two rows: the header line and the one data line; column 1 of row 1 is Type.
    const QAbstractItemModel& sheet = *screen_->spreadsheet().model();
    ASSERT_EQ(sheet.rowCount(), 2);
    EXPECT_EQ(sheet.index(1, 1).data().toString(), "VMS");
}

TEST_F(OfflineImportTest, InchideHidesThePanelAndEmptiesTheSpreadsheet) {
    // "nope" fails the header check, which shows panel2 with the file loaded; Inchide must then
    // hide the panel and empty the model to zero rows.
    prompter_.files.push_back(files_.write("bad.csv", "nope\n"));
    clickImport();
    ASSERT_TRUE(screen_->panel2().isVisibleTo(screen_.get()));
    screen_->findChild<QPushButton*>("ButtonInchidePanel")->click();
    EXPECT_FALSE(screen_->panel2().isVisibleTo(screen_.get()));
    EXPECT_TRUE(screen_->spreadsheet().isEmpty());
    EXPECT_EQ(screen_->spreadsheet().model()->rowCount(), 0);
    EXPECT_EQ(prompter_.errors.size(), 1u);  // "Inchide" itself says nothing
}

TEST_F(OfflineImportTest, SpreadsheetShowsTheLoadedFileWithLettersAndRowNumbers) {
    // The quoted "a,b" stays one cell, so the model has two columns. Headers are letters from A
    // and row numbers from 1, so section 1 reads B and 2, and no cell can be edited.
    prompter_.files.push_back(files_.write("bad.csv", "Call Day,Type\n\"a,b\",x\n"));
    clickImport();
    const QAbstractItemModel& sheet = *screen_->spreadsheet().model();
    ASSERT_EQ(sheet.rowCount(), 2);
    ASSERT_EQ(sheet.columnCount(), 2);
    EXPECT_EQ(sheet.headerData(1, Qt::Horizontal).toString(), "B");
    EXPECT_EQ(sheet.headerData(1, Qt::Vertical).toString(), "2");
    EXPECT_EQ(sheet.index(1, 0).data().toString(), "a,b");
    EXPECT_FALSE(sheet.flags(sheet.index(0, 0)) & Qt::ItemIsEditable);
}

// A dialog that runs out of memory: the error leaves the import outside the
// guarded block.
class OutOfMemoryPrompter : public RecordingPrompter {
public:
    // Throws on every call, so the failure comes at the first step of the import.
    std::optional<QString> chooseFile(QWidget*, const QString&) override { throw std::bad_alloc(); }
};

// The bad_alloc still reaches the user as one message with the application title, and panel2 stays
// hidden.
TEST(ScreenOutOfMemory, OutsideTheGuardedBlockTheUserReadsARomanianMessage) {
    OutOfMemoryPrompter prompter;
    pg::Connection connection("conVarnok");
    ui::GridStyleSheet styles;
    ImportScreen screen(vmsPerformanceAgregatScreen(), connection, styles);
    screen.findChild<QPushButton*>("ButtonPreluareFisierCsv")->click();
    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(prompter.errors[0].text,
              "Memoria disponibila nu ajunge pentru aceasta operatie; inchideti alte programe sau folositi un "
              "fisier mai mic.");
    EXPECT_EQ(prompter.errors[0].title, ui::applicationTitle());
    EXPECT_FALSE(screen.panel2().isVisibleTo(&screen));
}

// allPaymentsScreen's gate refuses the import before any dialog or connection, asking for the
// Cauta button.
TEST(GatedScreenOffline, GateRefusesBeforeAnyDialog) {
    RecordingPrompter prompter;
    pg::Connection connection("conVarnok");
    ui::GridStyleSheet styles;
    ImportScreen screen(allPaymentsScreen(), connection, styles);
    screen.findChild<QPushButton*>("ButtonPreluareFisierCsv")->click();
    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(prompter.errors[0].text, "Apasati butonul \"Cauta\"");
    EXPECT_TRUE(prompter.dialogs.empty());
    EXPECT_EQ(connection.connectCount(), 0);
}

}  // namespace
}  // namespace worvanta::import
