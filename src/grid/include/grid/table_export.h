#pragma once
#include <QString>

#include "grid/shown_table.h"

namespace worvanta::grid {

enum class ExportFormat { Csv, Xlsx };

// ".xlsx" (any letter case) makes a workbook; every other name a CSV file.
ExportFormat exportFormatOf(const QString& fileName);

// The values as the database typed them, not as shown: numbers with a
// decimal point, dates and times in ISO form, truth values as true/false,
// nulls empty; a header row of the column captions.

// CSV: UTF-8 with a byte-order mark, comma separated, a field quoted when it
// holds a comma, a quote, a line break or leading or trailing blanks.
void writeCsv(const ShownTable& table, const QString& fileName, const RowsDone& rowsDone = {});

// A workbook with one sheet: numbers as numbers (as text when a double
// would not keep every digit), dates and date-times as dates with a date
// format, the header row bold and frozen.
void writeXlsx(const ShownTable& table, const QString& fileName, const RowsDone& rowsDone = {});

// Either, by the file name. A failed or cancelled export writes no file and
// leaves an earlier file of that name as it was.
void exportTable(const ShownTable& table, const QString& fileName, const RowsDone& rowsDone = {});

}  // namespace worvanta::grid
