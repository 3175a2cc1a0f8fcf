// An export puts its file in place only when it is complete: cancelled in
// any phase or failing, it leaves an earlier file byte for byte as it was
// and no new file behind; and it says what it did.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

#include "common/app_error.h"
#include "common/operation_cancelled.h"
#include "grid/data_grid.h"
#include "grid/table_export.h"
#include "progress_watcher.h"
#include "recording_prompter.h"
#include "ui/progress_window.h"

namespace worvanta::grid {
namespace {

// The content of the file that stands in the target's place before an export; after a cancel or
// failure the file must still equal it byte for byte.
const QByteArray kEarlier("the earlier export\r\n1,2,3\r\n");
// The RowsComplete case compares the reported row count with this number, so every row of the
// table must be counted by then.
constexpr int kRows = 20'000;  // several reports of rows

// One text column; the row at `holdAt` waits until `released`, so that a
// test acts while the export is in the middle of its rows.
class TextRows : public RowSource {
public:
    // Every row returns the same value; rows only sets how many rows there are.
    explicit TextRows(int rows, std::string value = "a value of the column") : rows_(rows), value_(std::move(value)) {}
    int rowCount() const override { return rows_; }
    int columnCount() const override { return 1; }
    // The column argument is ignored. Only the row equal to holdAt waits, polling released every
    // millisecond and giving up after 10,000 polls (about ten seconds), so a test that never
    // releases still ends.
    std::string_view raw(int row, int) const override {
        if (row == holdAt) {
            for (int waited = 0; !released && waited < 10'000; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return value_;
    }
    // No cell is null, so every row contributes its text to the file.
    bool isNull(int, int) const override { return false; }

    // Minus one matches no row, since rows count from zero, so by default nothing waits.
    int holdAt = -1;
    // Atomic, so that one thread can set it while raw, a const method, polls it on another.
    mutable std::atomic<bool> released{false};

private:
    int rows_;
    std::string value_;
};

// Lists every source row from 0 to rowCount minus one, in order, so the export covers the whole
// source unfiltered, under Romanian regional settings.
ShownTable tableOf(const RowSource& source) {
    ShownTable table{&source, {}, {0}, {{"text", FieldKind::Text, 50}},
                     RegionalForm(engine::RegionalSettings::romanian())};
    for (int row = 0; row < source.rowCount(); ++row) table.rows.push_back(row);
    return table;
}

// The "(no file)" text makes a missing file compare unequal to kEarlier and show plainly in a
// failure message.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// WriteOnly truncates any earlier content; the second assertion checks that every byte went out.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every entry of the folder, hidden ones too: a new file left behind shows.
QStringList entriesOf(const QString& folder) {
    // Sorted by name, so the comparison with a QStringList does not depend on the order the folder
    // returns; NoDotAndDotDot keeps out "." and "..".
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// SecondReportOfRows cancels in the middle of the rows; RowsComplete cancels once all rows are
// reported, before the file takes its place; WorkbookFile cancels as the File phase starts, which
// only a workbook reaches.
enum class CancelAt { SecondReportOfRows, RowsComplete, WorkbookFile };

// The name becomes the test's suffix; phases is the expected order of phaseStarted calls, and
// message the exact text of the OperationCancelled.
struct CancelCase {
    const char* name;
    const char* file;
    CancelAt at;
    bool earlier;  // a file of that name exists before the export
    std::vector<ExportPhase> phases;
    const char* message;
};

class ExportCancelTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(ExportCancelTest, LeavesTheEarlierFileAndNoNewFile) {
    const CancelCase& c = GetParam();
    QTemporaryDir folder;
    const QString file = folder.filePath(QString::fromLatin1(c.file));
    if (c.earlier) writeFile(file, kEarlier);
    const TextRows source(kRows);
    bool cancel = false;
    int reports = 0;
    std::vector<ExportPhase> phases;
    ExportProgress progress;
    // When a phase starts, the part file must already exist and lie in the same folder as the
    // target.
    progress.phaseStarted = [&](ExportPhase phase, const QString& partFile) {
        phases.push_back(phase);
        EXPECT_TRUE(QFileInfo::exists(partFile));
        EXPECT_EQ(QFileInfo(partFile).absolutePath(), QFileInfo(file).absolutePath());
        // Setting cancel here is seen only through cancelRequested, since no row reports follow
        // the rows phase.
        if (c.at == CancelAt::WorkbookFile && phase == ExportPhase::File) cancel = true;
    };
    // Returning false asks the export to stop; the count is compared with kRows, so it is the
    // running total of rows written.
    progress.rowsDone = [&](std::size_t rows) {
        ++reports;
        if (c.at == CancelAt::SecondReportOfRows && reports == 2) cancel = true;
        if (c.at == CancelAt::RowsComplete && rows == kRows) cancel = true;
        return !cancel;
    };
    // Lets the export ask about a cancel between row reports, as it must while the workbook file
    // is written.
    progress.cancelRequested = [&] { return cancel; };
    try {
        exportTable(tableOf(source), file, progress);
        // Reached only if exportTable returned instead of throwing.
        ADD_FAILURE() << "the export was not cancelled";
    } catch (const OperationCancelled& error) {
        EXPECT_EQ(error.message(), c.message);
    }
    EXPECT_EQ(phases, c.phases);
    // Whatever the phase of the cancel, the folder holds only the earlier file, or nothing: no
    // part file is left behind.
    EXPECT_EQ(entriesOf(folder.path()), c.earlier ? QStringList{c.file} : QStringList{});
    if (c.earlier) {
        EXPECT_EQ(fileBytes(file), kEarlier);
    }
}

// kCancelled is expected whenever an earlier file exists and the cancel came during or right after
// the rows; kDiscarded when a workbook was cancelled while its file was being written.
const char* const kCancelled = "Exportul a fost anulat; fisierul existent a ramas neschimbat.";
const char* const kDiscarded =
    "Exportul s-a terminat inainte de anulare si a fost aruncat; fisierul existent a ramas neschimbat.";
const std::vector<ExportPhase> kRowsOnly{ExportPhase::Rows};
const std::vector<ExportPhase> kRowsThenFile{ExportPhase::Rows, ExportPhase::File};

// A CSV has no File phase, so the WorkbookFile cases use .xlsx only; the lambda names each
// instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Phases, ExportCancelTest,
    ::testing::Values(
        CancelCase{"CsvWhileWritingRows", "a.csv", CancelAt::SecondReportOfRows, true, kRowsOnly, kCancelled},
        CancelCase{"CsvWhenCompleteBeforeItTakesThePlace", "a.csv", CancelAt::RowsComplete, true, kRowsOnly,
                   kCancelled},
        CancelCase{"CsvWithoutAnEarlierFile", "a.csv", CancelAt::SecondReportOfRows, false, kRowsOnly,
                   "Exportul a fost anulat; fisierul nu a fost scris."},
        CancelCase{"WorkbookWhileWritingRows", "a.xlsx", CancelAt::SecondReportOfRows, true, kRowsOnly, kCancelled},
        CancelCase{"WorkbookBeforeTheFileIsWritten", "a.xlsx", CancelAt::RowsComplete, true, kRowsOnly, kCancelled},
        CancelCase{"WorkbookWhileTheLibraryWritesTheFile", "a.xlsx", CancelAt::WorkbookFile, true, kRowsThenFile,
                   kDiscarded},
        CancelCase{"WorkbookWhileWritingTheFileWithoutAnEarlierFile", "a.xlsx", CancelAt::WorkbookFile, false,
                   kRowsThenFile,
                   "Exportul s-a terminat inainte de anulare si a fost aruncat; fisierul nu a fost scris."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExportReplaceTest, ACompleteExportReplacesTheEarlierFileWholeAndKeepsItsPermissions) {
    for (const char* name : {"a.csv", "a.xlsx"}) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        const QString file = folder.filePath(QString::fromLatin1(name));
        writeFile(file, kEarlier);
        // Owner read and write plus group read; the export must carry these over to the file that
        // replaces the earlier one.
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QFile::setPermissions(file, permissions);
        const TextRows source(kRows);
        exportTable(tableOf(source), file);
        EXPECT_EQ(entriesOf(folder.path()), QStringList{name});
        const QByteArray written = fileBytes(file);
        // A CSV starts with the UTF-8 byte order mark EF BB BF and its header line; a workbook is
        // a zip archive, whose bytes start with "PK".
        EXPECT_TRUE(written.startsWith(QString::fromLatin1(name).endsWith(".csv") ? "\xEF\xBB\xBFtext\r\n" : "PK"));
#ifndef _WIN32
        // The User flags depend on who the current user is, so they are masked out and only the
        // owner and group bits are compared.
        EXPECT_EQ(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), permissions);
#endif
    }
}

// A folder where the file would go: the export is written whole, then
// cannot take the place; the folder stays as it was, the new file goes.
TEST(ExportFailureTest, AFolderInTheFilesPlaceStaysAndNoNewFileRemains) {
    for (const char* name : {"a.csv", "a.xlsx"}) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        const QString file = folder.filePath(QString::fromLatin1(name));
        // A folder stands where the file would go, so the export can be written in full but cannot
        // take that place.
        ASSERT_TRUE(QDir().mkdir(file));
        // A file inside makes the folder non-empty, and lets the test check that its content
        // stayed as it was.
        writeFile(file + "/inside.txt", kEarlier);
        const TextRows source(kRows);
        try {
            exportTable(tableOf(source), file);
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            // find rather than equality, since the message may hold more text before this part;
            // the streamed message shows the actual text on failure.
            EXPECT_NE(error.message().find("nu a putut fi inlocuit: in locul lui se afla un folder; fisierul "
                                           "existent a ramas neschimbat."),
                      std::string::npos)
                << error.message();
        }
        EXPECT_EQ(entriesOf(folder.path()), QStringList{name});
        EXPECT_EQ(entriesOf(file), QStringList{"inside.txt"});
        EXPECT_EQ(fileBytes(file + "/inside.txt"), kEarlier);
    }
}

#ifndef _WIN32
// The disk fills up while the rows are written: the largest file the
// process may write stands in for the disk's free room.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first, because a write past RLIMIT_FSIZE otherwise raises that signal,
    // whose default action ends the process; ignored, the write fails instead. Only the soft limit
    // changes, and the earlier limits and handler are kept for restoring.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor's steps in reverse order.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // Not copyable, so the restore runs only once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(ExportFailureTest, ACsvFileThatFillsTheDiskLeavesTheEarlierFile) {
    QTemporaryDir folder;
    const QString file = folder.filePath("a.csv");
    writeFile(file, kEarlier);
    // Each row is 21 characters plus CRLF, about 23 bytes, so 200,000 rows come to about 4.6 MB,
    // far past the 1 MiB limit below.
    const TextRows source(200'000);  // about 5 MB
    try {
        // Declared inside the try block, so the limit is lifted during unwinding, before the catch
        // and the checks that read and list the folder.
        const FileSizeLimit full(1 << 20);
        exportTable(tableOf(source), file);
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        // The first part tells that the file could not be written in full, the second that the
        // earlier file stayed as it was.
        EXPECT_NE(error.message().find("nu a putut fi scris in intregime"), std::string::npos) << error.message();
        EXPECT_NE(error.message().find("fisierul existent a ramas neschimbat."), std::string::npos);
    }
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"a.csv"});
    EXPECT_EQ(fileBytes(file), kEarlier);
}
#endif

TEST(ExportNameTest, TheScreensCaptionAndTheDayWithWhatAFileNameCannotHoldReplaced) {
    const QDate day(2026, 12, 13);
    EXPECT_EQ(suggestedExportName("Cash Call Client", day, ExportFormat::Csv), "Cash Call Client 2026-12-13.csv");
    EXPECT_EQ(suggestedExportName("Cash Call - DEF, EFS", day, ExportFormat::Xlsx),
              "Cash Call - DEF, EFS 2026-12-13.xlsx");
    EXPECT_EQ(suggestedExportName("a/b\\c:d*e?f\"g<h>i|j\tk", day, ExportFormat::Csv),
              "a-b-c-d-e-f-g-h-i-j-k 2026-12-13.csv");
    EXPECT_EQ(suggestedExportName("  ", day, ExportFormat::Csv), "grila 2026-12-13.csv");
}

TEST(ExportSummaryTest, SaysHowManyRowsWentToWhichFile) {
    // One row takes the singular wording, any other count the plural; the path is shown with the
    // platform's separators.
    EXPECT_EQ(exportSummaryText(1, "/tmp/a.csv"), "1 rand exportat in " + QDir::toNativeSeparators("/tmp/a.csv"));
    EXPECT_EQ(exportSummaryText(148, "/tmp/Cash Call Client 2026-12-13.xlsx"),
              "148 randuri exportate in " + QDir::toNativeSeparators("/tmp/Cash Call Client 2026-12-13.xlsx"));
}

// Through the grid's menu, the progress window and the default error display.
class GridExportWindowTest : public ::testing::Test {
protected:
    // The caption set here is what the save dialog's suggested name starts with.
    GridExportWindowTest() {
        grid_.setColumns({{"text", FieldKind::Text, 80, ColumnDisplay::Default}});
        grid_.setSource(&source_);
        grid_.setExportCaption("Cash Call Client");
    }
    // Queues the answer for the prompter's next save dialog, then fires the grid's export action,
    // which is looked up by its object name.
    void exportThroughTheMenu(const QString& file) {
        prompter_.saveFiles.push_back(file);
        grid_.contextMenu()->findChild<QAction*>("actionExport")->trigger();
    }

    // Declared before grid_, so the source is built first and destroyed after the grid that refers
    // to it.
    TextRows source_{kRows};
    DataGrid grid_;
    QTemporaryDir folder_;
    worvanta::testing::RecordingPrompter prompter_;
    worvanta::testing::ProgressWatcher watcher_;
};

TEST_F(GridExportWindowTest, NamesEachPhaseAndSaysWhereTheRowsWent) {
    QSignalSpy exported(&grid_, &DataGrid::exported);
    for (const char* name : {"a.csv", "a.xlsx"}) {
        // Cleared on each pass, so each format's phases are compared on their own.
        watcher_.phases.clear();
        const QString file = folder_.filePath(QString::fromLatin1(name));
        exportThroughTheMenu(file);
        ASSERT_TRUE(prompter_.errors.empty()) << prompter_.errors.front().text.toStdString();
        const bool workbook = QString::fromLatin1(name).endsWith(".xlsx");
        const std::vector<QString> phases =
            workbook ? std::vector<QString>{"Se scriu randurile", "Se scrie fisierul"}
                     : std::vector<QString>{"Se scriu randurile"};
        EXPECT_EQ(watcher_.phases, phases);
        ASSERT_FALSE(exported.isEmpty());
        // takeLast removes the latest emission: its first argument is the summary text, its second
        // the path.
        const QList<QVariant> last = exported.takeLast();
        // The count is formatted with the default QLocale, so its digit grouping matches what the
        // grid writes.
        EXPECT_EQ(last.at(0).toString(),
                  QLocale().toString(kRows) + " randuri exportate in " + QDir::toNativeSeparators(file));
        EXPECT_EQ(last.at(1).toString(), file);
    }
    // The suggested name carries the day the test runs, so the expected name is built the same way
    // at run time.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(prompter_.suggestedNames.front(), "Cash Call Client " + today + ".csv");
}

TEST_F(GridExportWindowTest, AnulezaWhileTheRowsAreWrittenKeepsTheEarlierFileAndSaysSo) {
    const QString file = folder_.filePath("a.csv");
    writeFile(file, kEarlier);
    // The held row lies within the 20,000, so the window's rows phase is already showing when the
    // export stops there.
    source_.holdAt = 5000;  // the export waits there until "Anuleaza" is pressed
    // Pressing cancel before the held row is released means the export meets the cancel at its
    // next check, with rows still to write.
    watcher_.onPhase = [this](ui::ProgressWindow& window, const QString& phase) {
        if (phase != "Se scriu randurile") return;
        worvanta::testing::ProgressWatcher::pressCancel(window);
        source_.released = true;
    };
    QSignalSpy exported(&grid_, &DataGrid::exported);
    exportThroughTheMenu(file);
    // The cancel reaches the user as exactly one error, with the same wording as when exporting
    // without the window, and no exported signal follows.
    ASSERT_EQ(prompter_.errors.size(), 1u);
    EXPECT_EQ(prompter_.errors[0].text, kCancelled);
    EXPECT_TRUE(exported.isEmpty());
    EXPECT_EQ(entriesOf(folder_.path()), QStringList{"a.csv"});
    EXPECT_EQ(fileBytes(file), kEarlier);
}

}  // namespace
}  // namespace worvanta::grid
