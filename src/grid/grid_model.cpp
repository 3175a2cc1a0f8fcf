/*
 * Table model that shows a RowSource's rows through per-column filters and an optional sort,
 * keeping the result in visible_ as a list of source row numbers. Small sources are filtered and
 * sorted at once on the calling thread; larger ones go to a LatestJob worker that uses copies of
 * the columns, filters and regional form but reads the source through its pointer. The worker's
 * result is queued back and applied with a model reset, and a result from an older request is
 * dropped. Cell text, alignment and alternating row looks come from the column kind, the regional
 * form and the style sheet.
 */
#include "grid/grid_model.h"

#include <QMetaObject>
#include <algorithm>

#include "grid/cell_format.h"
#include "grid/row_filter.h"
#include "grid/row_order.h"
#include "latest_job.h"

namespace worvanta::grid {
namespace {

bool isNumeric(FieldKind kind) {
    return kind == FieldKind::Integer || kind == FieldKind::BigInt || kind == FieldKind::Float;
}

}  // namespace

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent), form_(RegionalForm::ofWorkstation()), job_(std::make_unique<LatestJob>()) {}

// The worker and its queued result refer to this model, so the job is stopped first.
GridModel::~GridModel() { job_->stop(); }

QString GridModel::indicatorMark() { return QStringLiteral("\u25B6"); }

void GridModel::setColumns(GridColumns columns) {
    stopArranging();
    beginResetModel();
    columns_ = std::move(columns);
    // One empty filter per column; sorting is reset as well, since a column index may now name
    // another field.
    filters_.assign(columns_.size(), QString());
    sortColumn_ = -1;
    rebuildRows();
    endResetModel();
}

// Paired with endSourceChange: in between, the model sits inside a reset with no source and no
// rows, while the caller replaces the data.
void GridModel::beginSourceChange() {
    stopArranging();  // the worker reads the source's rows
    beginResetModel();
    source_ = nullptr;
    visible_.clear();
}

void GridModel::endSourceChange(const RowSource* source) {
    source_ = source;
    rebuildRows();
    endResetModel();
}

void GridModel::setSource(const RowSource* source) {
    beginSourceChange();
    endSourceChange(source);
}

// The check is emitted on every call, even for an unchanged or invalid text, so the entry can show
// or clear its error; only a valid, changed filter rearranges rows.
void GridModel::setFilter(int column, const QString& text) {
    if (column < 0 || column >= static_cast<int>(filters_.size())) return;
    const auto at = static_cast<std::size_t>(column);
    const QString error = filterError(text, columns_[at], form_);
    emit filterChecked(column, error);
    if (!error.isEmpty() || filters_[at] == text) return;
    filters_[at] = text;
    arrangeRows();
}

void GridModel::clearFilters() {
    if (!isFiltered()) return;
    for (QString& filter : filters_) filter.clear();
    arrangeRows();
}

QString GridModel::filter(int column) const {
    return column >= 0 && column < static_cast<int>(filters_.size()) ? filters_[static_cast<std::size_t>(column)]
                                                                     : QString();
}

bool GridModel::isFiltered() const {
    return std::any_of(filters_.begin(), filters_.end(), [](const QString& filter) { return !filter.isEmpty(); });
}

// Linear search; -1 when the source row is filtered out.
int GridModel::rowOfSource(int sourceRow) const {
    const auto found = std::find(visible_.begin(), visible_.end(), sourceRow);
    return found == visible_.end() ? -1 : static_cast<int>(found - visible_.begin());
}

void GridModel::sort(int column, Qt::SortOrder order) {
    if (column < -1 || column >= static_cast<int>(columns_.size())) return;
    sortColumn_ = column;
    sortOrder_ = order;
    arrangeRows();
}

void GridModel::arrangeRows() {
    // Small or absent sources are arranged synchronously, and the job is cancelled so an older
    // worker result cannot overwrite this one.
    if (!source_ || source_->rowCount() <= kRowsArrangedInPlace) {
        job_->cancel();
        setPending(false);
        beginResetModel();
        rebuildRows();
        endResetModel();
        return;
    }
    setPending(true);
    LatestJob* job = job_.get();
    // The source is shared through its pointer; all other inputs are copied, so later edits to the
    // model's own copies do not reach a running worker.
    job_->start([this, job, source = source_, columns = columns_, form = form_, filters = filters_,
                 sortColumn = sortColumn_, sortOrder = sortOrder_](const LatestJob::Ticket& ticket) {
        const auto stopped = [&ticket] { return ticket.stopped(); };
        std::optional<std::vector<int>> rows = matchingRows(*source, columns, filters, form, stopped);
        // An empty result means the ticket was stopped while filtering; nothing is delivered.
        if (!rows) return;
        if (sortColumn >= 0 && sortColumn < source->columnCount() &&
            !sortRows(*rows, *source, sortColumn, columns[static_cast<std::size_t>(sortColumn)], sortOrder, stopped))
            return;
        // Queued to the model's thread; dropped if the model is gone or asked for other rows meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, job, ticket, rows = std::move(*rows)]() mutable {
                if (!job->isLatest(ticket)) return;
                beginResetModel();
                visible_ = std::move(rows);
                // Row numbers now point at other source rows, so the current-row marker is
                // cleared.
                currentRow_ = -1;
                endResetModel();
                setPending(false);
            },
            Qt::QueuedConnection);
    });
}

void GridModel::stopArranging() {
    job_->stop();
    setPending(false);
}

void GridModel::setPending(bool pending) {
    // Emits only on a real change, one signal per start and end of a pending period.
    if (pending == pending_) return;
    pending_ = pending;
    emit rowsPendingChanged(pending);
}

void GridModel::rebuildRows() {
    currentRow_ = -1;
    if (!source_) {
        visible_.clear();
        return;
    }
    // Same matchingRows and sortRows as the worker, called without a stop callback.
    visible_ = matchingRows(*source_, columns_, filters_, form_);
    if (sortColumn_ >= 0 && sortColumn_ < source_->columnCount()) {
        sortRows(visible_, *source_, sortColumn_, columns_[static_cast<std::size_t>(sortColumn_)], sortOrder_);
    }
}

void GridModel::setStyleSheet(const ui::GridStyleSheet& sheet, const QFont& baseFont) {
    // Each parity style is layered over the common content style; data() uses even_ for rows 0, 2,
    // 4 and odd_ for 1, 3, 5.
    even_ = lookOf(sheet.contentEven, baseFont, &sheet.content);
    odd_ = lookOf(sheet.contentOdd, baseFont, &sheet.content);
    // Only looks changed, not rows, so a dataChanged over every cell replaces a reset.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::setRegionalSettings(const engine::RegionalSettings& settings) {
    stopArranging();  // the worker reads the form
    form_ = RegionalForm(settings);
    arrangeRows();
    emit regionalFormChanged();
}

void GridModel::setCurrentRow(int row) {
    if (row == currentRow_) return;
    const int old = currentRow_;
    currentRow_ = row;
    // headerData shows the marker only on currentRow_, so just the old and new rows' vertical
    // headers need refreshing.
    if (old >= 0 && old < rowCount()) emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rowCount()) emit headerDataChanged(Qt::Vertical, row, row);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const GridColumn& column = columns_[static_cast<std::size_t>(index.column())];
    const CellLook& look = (index.row() % 2 == 0) ? even_ : odd_;
    switch (role) {
        case Qt::DisplayRole: {
            // A column the source lacks shows empty text.
            if (!source_ || index.column() >= source_->columnCount()) return QString();
            const int row = sourceRow(index.row());
            return cellText(column, source_->raw(row, index.column()), source_->isNull(row, index.column()), form_);
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter | (isNumeric(column.kind) ? Qt::AlignRight : Qt::AlignLeft));
        case Qt::BackgroundRole:
            return look.background ? QVariant(*look.background) : QVariant();
        case Qt::ForegroundRole:
            return look.text ? QVariant(*look.text) : QVariant();
        case Qt::FontRole:
            return look.font ? QVariant(*look.font) : QVariant();
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount()) return {};
        return QString::fromStdString(columns_[static_cast<std::size_t>(section)].field);
    }
    return section == currentRow_ ? indicatorMark() : QString();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Cells can be selected but never edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace worvanta::grid
