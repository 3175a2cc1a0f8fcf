/*
 * Shows a shared engine::Sheet to Qt views as a flat, read-only table with letter and number
 * headers. Swapping the sheet resets the whole model. Cell texts go through shownCellPart before
 * display.
 */
#include "import/sheet_model.h"

#include <algorithm>
#include <climits>

#include "common/column_letters.h"
#include "common/shown_cell.h"

namespace worvanta::import {
namespace {

// Qt counts rows and columns in int, so a sheet beyond INT_MAX rows or columns shows only the
// first INT_MAX.
int clampToInt(std::size_t count) { return static_cast<int>(std::min<std::size_t>(count, INT_MAX)); }

}  // namespace

QString columnLetters(int column) {
    // A negative index gives an empty string instead of being cast to a huge unsigned index.
    // Column 0 gives "A" and column 27 gives "AB".
    return column < 0 ? QString() : QString::fromLatin1(worvanta::columnLetters(static_cast<std::size_t>(column)));
}

SheetModel::SheetModel(QObject* parent) : QAbstractTableModel(parent) {}

// Resetting around the swap makes attached views drop their indexes before the old sheet's last
// owner can release it. Passing nullptr leaves zero rows and columns.
void SheetModel::setSheet(std::shared_ptr<const engine::Sheet> sheet) {
    beginResetModel();
    sheet_ = std::move(sheet);
    endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a child level, which this flat table does not have.
    return parent.isValid() || !sheet_ ? 0 : clampToInt(sheet_->rowCount());
}

int SheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !sheet_ ? 0 : clampToInt(sheet_->columnCount());
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    // Only the display role is answered; every other role gets an empty QVariant.
    if (role != Qt::DisplayRole || !sheet_ || !index.isValid()) return {};
    const std::string_view text =
        sheet_->cell(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column()));
    const std::string_view shown = shownCellPart(text);
    QString cell = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
    // The ellipsis is added only when shownCellPart returned less than the whole cell text.
    if (shown.size() < text.size()) cell += QChar(0x2026);  // the rest is not shown
    return cell;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) return {};
    // Rows are numbered from 1, so section 0 is headed "1".
    return orientation == Qt::Horizontal ? columnLetters(section) : QString::number(section + 1);
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
    // ItemIsEditable is left out, so views cannot edit cells.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace worvanta::import
