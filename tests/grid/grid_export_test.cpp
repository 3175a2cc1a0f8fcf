// "Exporta...": what the grid shows, written to CSV and to a workbook, read
// back (the workbook by a real reader, openpyxl) and compared cell by cell.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include "common/app_error.h"
#include "common/operation_cancelled.h"
#include "grid/filter_row.h"
#include "grid/table_export.h"
#include "grid_fixture.h"
#include "recording_prompter.h"

namespace worvanta::grid {
namespace {

using testing::MemoryRowSource;

// The "(no file)" text makes a missing file compare unequal to any expected bytes.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// Runs the Python interpreter given by WORVANTA_PYTHON on the reader script WORVANTA_XLSX_READER,
// waiting up to 60 seconds. On timeout or a nonzero exit it returns the error output behind a
// prefix, so the line comparison fails and shows why.
QString workbookListing(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral(WORVANTA_PYTHON), {QStringLiteral(WORVANTA_XLSX_READER), path});
    if (!reader.waitForFinished(60'000) || reader.exitCode() != 0)
        return QStringLiteral("reader failed: ") + QString::fromUtf8(reader.readAllStandardError());
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Six kinds of column under Romanian regional settings (the file must not
// follow them); filtered on "a" in the name, sorted by id descending, and
// the truth column moved to the front.
class GridExportTest : public ::testing::Test {
protected:
    // The rows hold a comma, quotes, a line break, outer spaces, nulls, integers past what a
    // double keeps exactly, NaN, a date before 1900, a zone offset and fractional seconds.
    GridExportTest()
        : source_({
              {"3", "Gamma, Inc", "10.5", "2024-01-05", "2024-01-05 13:05:09.5", "t"},
              {"10", "alpha \"quoted\"", "-0.75", "1899-12-31", "2024-01-01 00:00:00+02", "f"},
              {"2", "line\nbreak", "12345678901234567", "2024-02-29", std::nullopt, std::nullopt},
              {"9007199254740993", " padded ", "NaN", std::nullopt, "2024-03-01 08:00:00", "t"},
              {"1", std::nullopt, "0", "2023-12-31", "2023-12-31 23:59:59", "f"},
          }) {
        grid_.setColumns({{"id", FieldKind::BigInt, 50, ColumnDisplay::Default},
                          {"name", FieldKind::Text, 120, ColumnDisplay::Default},
                          {"amount", FieldKind::Float, 60, ColumnDisplay::Default},
                          {"day", FieldKind::Date, 60, ColumnDisplay::Default},
                          {"stamp", FieldKind::DateTime, 110, ColumnDisplay::DateTimeEditor},
                          {"ok", FieldKind::Boolean, 40, ColumnDisplay::Default}});
        grid_.model()->setRegionalSettings(engine::RegionalSettings::romanian());
        grid_.setSource(&source_);
        // The filter on the name column keeps the four rows whose name contains "a"; the row with
        // id 1 has a null name and drops out.
        grid_.filterRow()->editor(1)->setText("a");
        // Descending on the BigInt id gives 9007199254740993, 10, 3, 2: a numeric order, where
        // text order would put "9…", "3", "2", "10".
        grid_.sortByColumn(0, Qt::DescendingOrder);
        // The header moves the ok column from the sixth place to the first, which is why both
        // files start with it.
        grid_.tableView()->horizontalHeader()->moveSection(5, 0);
    }

    QString path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }
    void exportThroughTheMenu(const QString& file) {
        prompter_.saveFiles.push_back(file);
        grid_.contextMenu()->findChild<QAction*>("actionExport")->trigger();
    }

    MemoryRowSource source_;
    DataGrid grid_;
    QTemporaryDir folder_;
    worvanta::testing::RecordingPrompter prompter_;
};

// Despite the Romanian settings the file uses commas between fields and dots in numbers, with CRLF
// line ends. Fields holding a comma, a quote, a line break or outer spaces are quoted, with quotes
// doubled; a null gives an empty field.
TEST_F(GridExportTest, CsvHoldsTheShownRowsAsTheDatabaseTypedThem) {
    exportThroughTheMenu(path("rows.csv"));
    EXPECT_TRUE(prompter_.errors.empty());
    EXPECT_EQ(prompter_.dialogs, (std::vector<QString>{"dlgExport"}));
    EXPECT_EQ(fileBytes(path("rows.csv")),
              QByteArray("\xEF\xBB\xBF"
                         "ok,id,name,amount,day,stamp\r\n"
                         "true,9007199254740993,\" padded \",NaN,,2024-03-01 08:00:00\r\n"
                         "false,10,\"alpha \"\"quoted\"\"\",-0.75,1899-12-31,2024-01-01 00:00:00+02\r\n"
                         "true,3,\"Gamma, Inc\",10.5,2024-01-05,2024-01-05 13:05:09.5\r\n"
                         ",2,\"line\nbreak\",12345678901234567,2024-02-29,\r\n"));
}

// Each line of the reader's output is one JSON value: the freeze cell, then the header row with
// its bold mark, then each row as type and value pairs or null.
TEST_F(GridExportTest, WorkbookHoldsNumbersAndDatesAsSuchWithABoldFrozenHeader) {
#ifdef _WIN32
    GTEST_SKIP() << "the workbook is read back by openpyxl in the Linux build";
#endif
    exportThroughTheMenu(path("rows.xlsx"));
    ASSERT_TRUE(prompter_.errors.empty()) << prompter_.errors.front().text.toStdString();
    // SkipEmptyParts drops the empty piece after the final line break.
    const QStringList lines = workbookListing(path("rows.xlsx")).split('\n', Qt::SkipEmptyParts);
    const QStringList expected{
        R"({"freeze": "A2"})",
        R"([["str", "ok", "bold"], ["str", "id", "bold"], ["str", "name", "bold"], ["str", "amount", "bold"], )"
        R"(["str", "day", "bold"], ["str", "stamp", "bold"]])",
        // 16 digits are more than a double keeps: text, like NaN.
        R"([["bool", true], ["str", "9007199254740993"], ["str", " padded "], ["str", "NaN"], null, )"
        R"(["datetime", "2024-03-01T08:00:00", "yyyy-mm-dd hh:mm:ss"]])",
        // A workbook has no date before 1900; the zone offset is dropped.
        R"([["bool", false], ["int", 10], ["str", "alpha \"quoted\""], ["float", -0.75], ["str", "1899-12-31"], )"
        R"(["datetime", "2024-01-01T00:00:00", "yyyy-mm-dd hh:mm:ss"]])",
        R"([["bool", true], ["int", 3], ["str", "Gamma, Inc"], ["float", 10.5], )"
        R"(["datetime", "2024-01-05T00:00:00", "yyyy-mm-dd"], ["datetime", "2024-01-05T13:05:09.500000", )"
        R"("yyyy-mm-dd hh:mm:ss"]])",
        R"([null, ["int", 2], ["str", "line\nbreak"], ["str", "12345678901234567"], )"
        R"(["datetime", "2024-02-29T00:00:00", "yyyy-mm-dd"], null])",
    };
    // On a count mismatch the whole listing is printed.
    ASSERT_EQ(lines.size(), expected.size()) << lines.join('\n').toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;
}

TEST_F(GridExportTest, ACancelledDialogWritesNothing) {
    grid_.setExportCaption("All payments");
    // No save file is queued in the prompter, yet the suggested name is recorded, and the folder
    // must stay empty.
    grid_.exportShownRows();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(prompter_.suggestedNames, (std::vector<QString>{"All payments " + today + ".csv"}));
    EXPECT_TRUE(QDir(folder_.path()).isEmpty());
}

// The errors an export can meet: each says why, and no file is left behind.
struct ExportFailure {
    const char* name;
    const char* file;
    int rows;
    std::string value;
    bool cancel;
    const char* message;  // a part of it; empty for a cancel
};

class GridExportFailureTest : public ::testing::TestWithParam<ExportFailure> {};

// One text column with the same value in every row, without a million copies of it.
class SameValueRows : public RowSource {
public:
    // Every cell returns the one stored string, so a million rows need no memory per row.
    SameValueRows(int rows, std::string value) : rows_(rows), value_(std::move(value)) {}
    int rowCount() const override { return rows_; }
    int columnCount() const override { return 1; }
    std::string_view raw(int, int) const override { return value_; }
    bool isNull(int, int) const override { return false; }

private:
    int rows_;
    std::string value_;
};

TEST_P(GridExportFailureTest, SaysWhyAndLeavesNoFile) {
    const ExportFailure& c = GetParam();
    QTemporaryDir folder;
    const SameValueRows source(c.rows, c.value);
    ShownTable table{
        &source, {}, {0}, {{"text", FieldKind::Text, 50}}, RegionalForm(engine::RegionalSettings::romanian())};
    for (int row = 0; row < c.rows; ++row) table.rows.push_back(row);
    const QString file = folder.filePath(QString::fromLatin1(c.file));
    std::size_t reports = 0;
    ExportProgress progress;
    // For cancel cases the second report makes ++reports equal 2, so the call returns false and
    // the export stops after one full report; otherwise it always goes on.
    progress.rowsDone = [&](std::size_t) { return ++reports < 2 || !c.cancel; };
    try {
        exportTable(table, file, progress);
        ADD_FAILURE() << "no error";
    } catch (const OperationCancelled& error) {
        EXPECT_TRUE(c.cancel) << error.what();
    } catch (const AppError& error) {
        EXPECT_FALSE(c.cancel);
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    // Whether cancelled or failed, nothing remains at the target path.
    EXPECT_FALSE(QFile::exists(file));
}

// 1,048,576 rows plus the header exceed the 1,048,576 rows a sheet holds, hence at most 1,048,575
// data rows. 40,000 characters exceed a cell's 32,767. The missing folder's parent does not exist,
// so the CSV cannot be opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridExportFailureTest,
    ::testing::Values(ExportFailure{"CsvCancelled", "a.csv", 20'000, "x", true, ""},
                      ExportFailure{"WorkbookCancelled", "a.xlsx", 20'000, "x", true, ""},
                      ExportFailure{"WorkbookOverTheSheetsRows", "a.xlsx", 1'048'576, "x", false,
                                    "cel mult 1048575 randuri"},
                      ExportFailure{"WorkbookCellOverItsLength", "a.xlsx", 3, std::string(40'000, 'x'), false,
                                    "mai mult de 32767 caractere"},
                      ExportFailure{"CsvInAMissingFolder", "missing/a.csv", 1, "x", false, "nu poate fi scris"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace worvanta::grid
