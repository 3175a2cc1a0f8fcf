/*
 * Builds a screen's grid column list by looking up each requested field among the view's declared
 * fields.
 */
#include "import/screen_params.h"

#include <algorithm>
#include <stdexcept>

namespace worvanta::import {

grid::GridColumns gridColumnsFor(const pg::FieldDefs& fields, std::initializer_list<ColumnWidth> columns) {
    grid::GridColumns result;
    for (const ColumnWidth& column : columns) {
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](const pg::FieldDef& f) { return f.name == column.field; });
        // Thrown as a programming error, because each screen's column list is fixed in code and
        // checked against its own view.
        if (field == fields.end()) throw std::logic_error(std::string("grid column without a field: ") + column.field);
        // The column's kind comes from the view's field declaration; its width and display come
        // from the caller.
        result.push_back({column.field, field->kind, column.width, column.display});
    }
    return result;
}

}  // namespace worvanta::import
