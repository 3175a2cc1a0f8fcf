#include "grid/selection_totals_label.h"

#include <QHeaderView>
#include <QMetaObject>

#include "grid/grid_model.h"
#include "grid/grid_table_view.h"
#include "grid/selection_totals.h"
#include "latest_job.h"

namespace worvanta::grid {
namespace {

SelectedCells selectedCells(const GridTableView& view, const GridModel& model) {
    SelectedCells cells;
    cells.source = model.source();
    if (!cells.source) return cells;
    const QHeaderView* header = view.horizontalHeader();
    for (int column = 0; column < model.columnCount(); ++column) {
        cells.kinds.push_back(model.columns()[static_cast<std::size_t>(column)].kind);
        cells.skipped.push_back(header->isSectionHidden(column) ? 1 : 0);
    }
    const std::vector<int>& shown = model.shownSourceRows();
    for (const QItemSelectionRange& range : view.selectionModel()->selection()) {
        if (range.bottom() >= static_cast<int>(shown.size()) || range.right() >= model.columnCount()) continue;
        SelectedCells::Block block;
        block.left = range.left();
        block.right = range.right();
        block.sourceRows.assign(shown.begin() + range.top(), shown.begin() + range.bottom() + 1);
        cells.blocks.push_back(std::move(block));
    }
    return cells;
}

}  // namespace

SelectionTotalsLabel::SelectionTotalsLabel(GridTableView& view, GridModel& model, QWidget* parent)
    : QLabel(parent), view_(view), model_(model), job_(std::make_unique<LatestJob>()) {
    setObjectName(QStringLiteral("LabelTotaluri"));
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);  // the figures can be copied
    connect(view_.selectionModel(), &QItemSelectionModel::selectionChanged, this, &SelectionTotalsLabel::refresh);
    // The worker reads the source's rows: it stops before they change.
    connect(&model_, &QAbstractItemModel::modelAboutToBeReset, this, &SelectionTotalsLabel::stop);
    connect(&model_, &QAbstractItemModel::modelReset, this, &SelectionTotalsLabel::refresh);
}

SelectionTotalsLabel::~SelectionTotalsLabel() = default;

// Qt on Windows gives a label that has never held a text a size hint over a
// thousand pixels wide: the bar then pushed what stands at its right end
// (the search bar) out of the grid, and a grid of its own window could not
// be made narrower.
QSize SelectionTotalsLabel::sizeHint() const {
    return text().isEmpty() ? QSize(0, fontMetrics().height()) : QLabel::sizeHint();
}

QSize SelectionTotalsLabel::minimumSizeHint() const {
    return text().isEmpty() ? QSize(0, fontMetrics().height()) : QLabel::minimumSizeHint();
}

void SelectionTotalsLabel::stop() {
    job_->stop();
    busy_ = false;
}

void SelectionTotalsLabel::refresh() {
    job_->cancel();  // a worker on the earlier selection is left to leave by itself
    busy_ = false;
    SelectedCells cells = selectedCells(view_, model_);
    const RegionalForm& form = model_.regionalForm();
    const std::string decimal = form.decimalSeparator();
    const std::string thousands = form.thousandsSeparator();
    if (cells.cellCount() <= kCellsSummedInPlace) {
        setText(totalsText(*totalsOf(cells), decimal, thousands));
        return;
    }
    busy_ = true;
    setText(QStringLiteral("Se calculeaza totalurile..."));
    LatestJob* job = job_.get();
    job_->start([this, job, cells = std::move(cells), decimal, thousands](const LatestJob::Ticket& ticket) {
        const std::optional<SelectionTotals> totals = totalsOf(cells, [&ticket] { return ticket.stopped(); });
        if (!totals) return;
        QString text = totalsText(*totals, decimal, thousands);
        // Queued to this label's thread; dropped if the label is gone or the selection moved on.
        QMetaObject::invokeMethod(
            this,
            [this, job, ticket, text = std::move(text)] {
                if (!job->isLatest(ticket)) return;
                busy_ = false;
                setText(text);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace worvanta::grid
