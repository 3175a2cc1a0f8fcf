/*
 * Find bar for the grid: a hidden entry row with previous, next and close buttons plus grid-wide
 * find actions, which moves the table's current cell to the next cell whose shown text contains
 * the entry text. search snapshots the model's shown rows and the header's visible columns in
 * screen order into a CellSearch, and findCell walks those cells as one ring from the current
 * cell. Small searches run at once; larger ones run on a LatestJob worker whose result is queued
 * back and shown only if no newer search began. A model reset stops the worker, since it reads the
 * model's rows.
 */
#include "grid_search.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QToolButton>

#include "grid/cell_format.h"
#include "grid/grid_model.h"
#include "grid/grid_table_view.h"
#include "latest_job.h"
#include "text_match.h"

namespace worvanta::grid {
namespace {

// How many cells findCell visits between polls of the stop callback.
constexpr std::size_t kCellsBetweenChecks = 4096;

const QString kWrappedForward = QStringLiteral("Reluat de la inceput");
const QString kWrappedBackward = QStringLiteral("Reluat de la sfarsit");
const QString kNotFound = QStringLiteral("Nu s-a gasit");
const QString kSearching = QStringLiteral("Se cauta...");

QToolButton* barButton(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QAction* gridAction(QWidget* grid, const char* name, const QString& text, const QKeySequence& keys) {
    auto* action = new QAction(text, grid);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    // Wherever the focus is inside the grid: the table, a filter entry, the search entry.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setShortcutVisibleInContextMenu(true);
    grid->addAction(action);
    return action;
}

// The grid columns as the header shows them, left to right.
std::vector<int> shownColumns(const QHeaderView& header) {
    std::vector<int> columns;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (!header.isSectionHidden(logical)) columns.push_back(logical);
    }
    return columns;
}

}  // namespace

std::optional<CellHit> findCell(const CellSearch& search, const std::function<bool()>& stopped, bool& wasStopped) {
    wasStopped = false;
    const std::size_t columnCount = search.columns.size();
    // Cells are numbered row by row over the shown rows and columns: position = row * columnCount
    // + index in search.columns.
    const std::size_t cells = search.rows.size() * columnCount;
    if (!search.source || cells == 0 || search.needle.isEmpty()) return std::nullopt;
    const TextMatch match(search.needle);
    const RowSource& source = *search.source;
    // Negative start coordinates count as 0, and a start past the end is clamped to the last cell.
    const std::size_t start = std::min(static_cast<std::size_t>(std::max(search.startRow, 0)) * columnCount +
                                           static_cast<std::size_t>(std::max(search.startColumn, 0)),
                                       cells - 1);
    std::string scratch;
    for (std::size_t step = 0; step < cells; ++step) {
        // The poll falls on steps 4095, 8191 and so on; an empty callback is never called.
        if (step % kCellsBetweenChecks == kCellsBetweenChecks - 1 && stopped && stopped()) {
            wasStopped = true;
            return std::nullopt;
        }
        // The start cell itself comes last unless it is included.
        const std::size_t offset = search.includeStart ? step : step + 1;
        const std::size_t position =
            search.forward ? (start + offset) % cells : (start + cells - offset % cells) % cells;
        const std::size_t row = position / columnCount;
        const int column = search.columns[position % columnCount];
        const int sourceRow = search.rows[row];
        // Null cells never match, and columns the source lacks are skipped.
        if (column >= source.columnCount() || source.isNull(sourceRow, column)) continue;
        const std::string_view shown = shownText(search.columnDefs[static_cast<std::size_t>(column)],
                                                 source.raw(sourceRow, column), search.form, scratch);
        if (!match.isIn(shown)) continue;
        // Forward from start 8 of 10 with offset 3 reaches position 1, past the end, so it counts
        // as wrapped; backward wraps once the offset exceeds the start.
        const bool wrapped = search.forward ? start + offset >= cells : offset > start;
        // row indexes search.rows, so it is a model row; column indexes search.columns and is
        // mapped back to a logical column by showHit.
        return CellHit{static_cast<int>(row), static_cast<int>(position % columnCount), wrapped};
    }
    return std::nullopt;
}

GridSearch::GridSearch(GridTableView& view, GridModel& model, QWidget* grid)
    : QObject(grid), view_(view), model_(model), job_(std::make_unique<LatestJob>()) {
    bar_ = new QWidget(grid);
    bar_->setObjectName(QStringLiteral("searchBar"));
    auto* caption = new QLabel(QStringLiteral("Gaseste:"), bar_);
    caption->setObjectName(QStringLiteral("searchCaption"));
    edit_ = new QLineEdit(bar_);
    edit_->setObjectName(QStringLiteral("searchEdit"));
    edit_->setPlaceholderText(QStringLiteral("in toate coloanele"));
    edit_->setToolTip(QStringLiteral(
        "Textul se cauta in toate coloanele, asa cum se vede, fara deosebire intre litere mari si mici.\n"
        "Enter sau F3: urmatorul; Shift+Enter sau Shift+F3: anteriorul; Esc inchide."));
    // The filter turns Enter and Escape in the entry into search and close.
    edit_->installEventFilter(this);
    caption->setBuddy(edit_);
    QToolButton* previous =
        barButton(bar_, "searchPrevious", QStringLiteral("\u25B2"), QStringLiteral("Anteriorul (Shift+F3)"));
    QToolButton* next = barButton(bar_, "searchNext", QStringLiteral("\u25BC"), QStringLiteral("Urmatorul (F3)"));
    status_ = new QLabel(bar_);
    status_->setObjectName(QStringLiteral("searchStatus"));
    // Room for the longest word, so that the entry does not move as the word changes.
    int statusWidth = 0;
    for (const QString& word : {kWrappedForward, kWrappedBackward, kNotFound, kSearching})
        statusWidth = std::max(statusWidth, status_->fontMetrics().horizontalAdvance(word));
    status_->setMinimumWidth(statusWidth + 4);
    QToolButton* closeButton =
        barButton(bar_, "searchClose", QStringLiteral("\u2715"), QStringLiteral("Inchide (Esc)"));

    auto* layout = new QHBoxLayout(bar_);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(edit_);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(status_);
    layout->addWidget(closeButton);
    bar_->hide();

    findAction_ = gridAction(grid, "actionFind", QStringLiteral("Gaseste..."), QKeySequence::Find);
    nextAction_ = gridAction(grid, "actionFindNext", QStringLiteral("Gaseste urmatorul"), QKeySequence(Qt::Key_F3));
    previousAction_ = gridAction(grid, "actionFindPrevious", QStringLiteral("Gaseste anteriorul"),
                                 QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(findAction_, &QAction::triggered, this, &GridSearch::open);
    connect(nextAction_, &QAction::triggered, this, [this] { findNext(true); });
    connect(previousAction_, &QAction::triggered, this, [this] { findNext(false); });
    connect(next, &QToolButton::clicked, this, [this] { findNext(true); });
    connect(previous, &QToolButton::clicked, this, [this] { findNext(false); });
    connect(closeButton, &QToolButton::clicked, this, &GridSearch::close);
    // Each letter looks again from the current cell, which stays while it still matches.
    connect(edit_, &QLineEdit::textEdited, this, [this] { search(true, true); });
    // The worker reads the model's rows: it stops before they change.
    connect(&model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // The stopped worker will never report, so a searching word on show is cleared.
        if (status_->text() == kSearching) status_->clear();
        stop();
    });
}

GridSearch::~GridSearch() { stop(); }

void GridSearch::addToMenu(QMenu* menu) {
    menu->addSeparator();
    menu->addAction(findAction_);
    menu->addAction(nextAction_);
    menu->addAction(previousAction_);
}

void GridSearch::open() {
    bar_->show();
    edit_->setFocus(Qt::ShortcutFocusReason);
    edit_->selectAll();
}

void GridSearch::close() {
    job_->cancel();
    status_->clear();
    bar_->hide();
    view_.setFocus(Qt::ShortcutFocusReason);
}

void GridSearch::findNext(bool forward) {
    // With nothing to look for, F3 or a button just opens the bar.
    if (edit_->text().isEmpty()) return open();
    bar_->show();
    search(forward, false);
}

void GridSearch::stop() { job_->stop(); }

void GridSearch::search(bool forward, bool includeStart) {
    // Every new search drops the previous one first, even when the entry is now empty.
    job_->cancel();
    CellSearch request{model_.regionalForm()};
    request.source = model_.source();
    request.needle = edit_->text();
    if (request.needle.isEmpty()) return status_->clear();
    request.rows = model_.shownSourceRows();
    request.columns = shownColumns(*view_.horizontalHeader());
    request.columnDefs = model_.columns();
    request.forward = forward;
    const QModelIndex current = view_.currentIndex();
    const auto currentColumn = std::find(request.columns.begin(), request.columns.end(), current.column());
    // The start is a model row plus a position in the shown-column list; a hidden current column
    // or no current cell starts at the first shown cell, including it.
    if (current.isValid() && currentColumn != request.columns.end()) {
        request.startRow = current.row();
        request.startColumn = static_cast<int>(currentColumn - request.columns.begin());
        // Typing passes true so the current cell stays while it still matches; Enter, F3 and the
        // buttons pass false to move past it.
        request.includeStart = includeStart;
    } else {
        request.includeStart = true;  // no current cell: from the first
    }
    bool stopped = false;
    // Grids of up to kCellsSearchedInPlace cells are searched synchronously with no stop callback.
    if (request.rows.size() * request.columns.size() <= kCellsSearchedInPlace) {
        showHit(findCell(request, {}, stopped), request.columns, forward);
        return;
    }
    status_->setText(kSearching);
    LatestJob* job = job_.get();
    // The request is moved into the worker, which works on its own rows, columns and column
    // definitions; only source points at shared data.
    job_->start([this, job, request = std::move(request)](const LatestJob::Ticket& ticket) {
        bool wasStopped = false;
        const std::optional<CellHit> hit = findCell(
            request, [&ticket] { return ticket.stopped(); }, wasStopped);
        // A stopped search delivers nothing; the searching word is left to the reset handler or
        // the next search.
        if (wasStopped) return;
        // Queued to the bar's thread; dropped if the grid is gone or another search began.
        QMetaObject::invokeMethod(
            this,
            [this, job, ticket, hit, columns = request.columns, forward = request.forward] {
                if (job->isLatest(ticket)) showHit(hit, columns, forward);
            },
            Qt::QueuedConnection);
    });
}

void GridSearch::showHit(const std::optional<CellHit>& hit, const std::vector<int>& columns, bool forward) {
    if (!hit) {
        status_->setText(kNotFound);
        return;
    }
    // A found cell clears the status unless the search wrapped round.
    status_->setText(hit->wrapped ? (forward ? kWrappedForward : kWrappedBackward) : QString());
    const QModelIndex cell = model_.index(hit->row, columns[static_cast<std::size_t>(hit->column)]);
    view_.setCurrentIndex(cell);
    view_.scrollTo(cell);
}

bool GridSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Shift+Enter searches backward and plain Enter forward, both moving past the current
            // cell.
            findNext(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace worvanta::grid
