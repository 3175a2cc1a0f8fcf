#pragma once
#include <QDate>
#include <QString>
#include <functional>

#include "grid/shown_table.h"

namespace worvanta::grid {

enum class ExportFormat { Csv, Xlsx };

// ".xlsx" (any letter case) makes a workbook; every other name a CSV file.
ExportFormat exportFormatOf(const QString& fileName);

// The phases of an export. Rows: the rows go to the new file (a CSV file)
// or to the workbook library's storage. File: the library writes the whole
// workbook into the new file and cannot be stopped meanwhile.
enum class ExportPhase { Rows, File };

// What an export reports while it runs, and how it is asked to stop. Every
// part may be left empty.
struct ExportProgress {
    // As a phase starts, with the name of the new file being written.
    std::function<void(ExportPhase phase, const QString& partFile)> phaseStarted;
    // The rows written so far, now and then; false asks the export to stop.
    RowsDone rowsDone;
    // Asked between the phases and once the file is complete, before it
    // takes the chosen file's place.
    std::function<bool()> cancelRequested;
};

// The values as the database typed them, not as shown: numbers with a
// decimal point, dates and times in ISO form, truth values as true/false,
// nulls empty; a header row of the column captions.
//
// The rows go to a new file beside the chosen one, which takes the chosen
// file's place only when it is complete: an export that fails or is
// cancelled, at any moment, leaves an earlier file of that name byte for
// byte as it was and no new file behind. A cancel stops the export within
// a report of rows; one that comes while the workbook library writes the
// file is answered when it is done, by throwing the finished file away.
// Either way OperationCancelled says which.

// CSV: UTF-8 with a byte-order mark, comma separated, a field quoted when it
// holds a comma, a quote, a line break or leading or trailing blanks.
void writeCsv(const ShownTable& table, const QString& fileName, const ExportProgress& progress = {});

// A workbook with one sheet: numbers as numbers (as text when a double
// would not keep every digit), dates and date-times as dates with a date
// format, the header row bold and frozen.
void writeXlsx(const ShownTable& table, const QString& fileName, const ExportProgress& progress = {});

// Either, by the file name.
void exportTable(const ShownTable& table, const QString& fileName, const ExportProgress& progress = {});

// The summary an export leaves on its screen: "148 randuri exportate in
// C:\...\Cash Call Client 2026-12-13.xlsx".
QString exportSummaryText(std::size_t rows, const QString& fileName);

// The name the save dialog suggests: the screen's caption and today's date,
// with the characters a file name cannot hold replaced ("grila" without a caption).
QString suggestedExportName(const QString& caption, const QDate& day, ExportFormat format);

}  // namespace worvanta::grid
