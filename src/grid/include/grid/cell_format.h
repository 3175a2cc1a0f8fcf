#pragma once
#include <QString>
#include <string>
#include <string_view>

#include "grid/grid_column.h"
#include "grid/regional_form.h"

namespace worvanta::grid {

// The text a grid cell shows for a non-null value in the server's text form,
// in UTF-8: the bytes as sent, or the shown form built in `scratch`.
// Default display: numbers and dates in the regional form, truth values as
// True/False, everything else as sent; the date-editor display as
// yyyy-MM-dd HH:mm:ss.
std::string_view shownText(const GridColumn& column, std::string_view raw, const RegionalForm& form,
                           std::string& scratch);

// The same as a QString, for the grid to show: past kShownCellBytes only
// that start of it and a mark (common/shown_cell.h); empty for a null value.
QString cellText(const GridColumn& column, std::string_view raw, bool isNull, const RegionalForm& form);

// The date-editor form: "2024-03-05 14:07:09.25+02" -> "2024-03-05 14:07:09";
// a date alone gets midnight. Texts of another shape are returned unchanged.
std::string_view dateTimeEditorText(std::string_view raw, char (&buffer)[20]);

}  // namespace worvanta::grid
