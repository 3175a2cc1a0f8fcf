/*
 * A row of line edits, one per grid column, laid over the top of a table view and kept lined up
 * with the horizontal header's sections as they are resized, moved, scrolled or frozen.
 * setColumnCount rebuilds the editors, and each one reports its text through filterEdited with its
 * column. Parse results come back through showFilterError, which frames the editor, extends its
 * tooltip and, after a pause, pops that tooltip up. Down, Return, Enter and Escape are swallowed
 * and turned into gridRequested for the editor's column. errors_ and hints_ are kept at the editor
 * count, and applyLook joins them with the shared style rule.
 */
#include "grid/filter_row.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

#include "grid/grid_table_view.h"

namespace worvanta::grid {
namespace {
const QString kHint = QStringLiteral("filtru");
// Appended to the shared editor rule only while the column has an error; the leading newline
// starts it as a separate rule.
const QString kErrorFrame = QStringLiteral("\nQLineEdit { border: 1px solid #d00000; }");
// Each new message restarts the single-shot timer, so the pop-up comes this long after the last
// change of message.
constexpr int kErrorPopUpDelayMs = 700;
}  // namespace

// Every header change and every horizontal scroll moves the sections under the row, so each one
// calls realign.
FilterRow::FilterRow(QTableView& view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName(QStringLiteral("filterRow"));
    QHeaderView* header = view_.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &FilterRow::realign);
    connect(header, &QHeaderView::sectionMoved, this, &FilterRow::realign);
    connect(header, &QHeaderView::geometriesChanged, this, &FilterRow::realign);
    connect(view_.horizontalScrollBar(), &QScrollBar::valueChanged, this, &FilterRow::realign);
    errorPopUp_ = new QTimer(this);
    errorPopUp_->setSingleShot(true);
    errorPopUp_->setInterval(kErrorPopUpDelayMs);
    connect(errorPopUp_, &QTimer::timeout, this, &FilterRow::popUpError);
}

// The old editors are deleted, not reused. A missing name leaves the object name as the bare
// prefix. With zero columns the row keeps its height.
void FilterRow::setColumnCount(int count, const QStringList& names) {
    for (QLineEdit* edit : editors_) delete edit;
    editors_.clear();
    for (int column = 0; column < count; ++column) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("filter_") + names.value(column));
        edit->setFrame(false);
        edit->setPlaceholderText(kHint);  // shows the user that the row is there
        // Tabbing through the grid does not land in the filters; focusEditor gives them the focus
        // from code.
        edit->setFocusPolicy(Qt::ClickFocus);
        edit->installEventFilter(this);
        // The column is captured by value, so each editor always reports its own index, on every
        // keystroke.
        connect(edit, &QLineEdit::textChanged, this,
                [this, column](const QString& text) { emit filterEdited(column, text); });
        editors_.push_back(edit);
    }
    // All errors start empty. resize keeps the earlier hints for the first columns and gives new
    // columns empty ones.
    errors_ = QStringList(count, QString());
    hints_.resize(count);
    for (int column = 0; column < count; ++column) applyLook(column);
    if (!editors_.empty()) setFixedHeight(editors_.front()->sizeHint().height());
    realign();
}

// Out of range gives null, which applyLook, popUpError and focusEditor each check.
QLineEdit* FilterRow::editor(int column) const {
    return column >= 0 && column < editorCount() ? editors_[static_cast<std::size_t>(column)] : nullptr;
}

void FilterRow::setEditorStyleSheet(const QString& rule) {
    editorRule_ = rule;
    for (int column = 0; column < editorCount(); ++column) applyLook(column);
}

void FilterRow::setHints(const QStringList& hints) {
    hints_ = hints;
    // Padded or cut to the editor count so that indexing by column stays in range.
    hints_.resize(editorCount());
    for (int column = 0; column < editorCount(); ++column) applyLook(column);
}

void FilterRow::clearAll() {
    for (QLineEdit* edit : editors_) {
        // Clearing stays silent, so no filterEdited fires per column; DataGrid::clearFilters
        // clears the model's filters itself in one call.
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
    for (int column = 0; column < editorCount(); ++column) showFilterError(column, {});
}

QString FilterRow::errorOf(int column) const { return errors_.value(column); }

void FilterRow::showFilterError(int column, const QString& error) {
    // An unchanged message returns early, so a repeated parse result does not restart the pop-up
    // timer.
    if (column < 0 || column >= editorCount() || errors_[column] == error) return;
    errors_[column] = error;
    applyLook(column);
    if (error.isEmpty()) {
        // Only the column whose pop-up is pending has it stopped. Example: an error on column 2,
        // then one on column 5, makes errorColumn_ 5; clearing column 2 afterwards leaves the
        // pop-up for 5 alone.
        if (errorColumn_ == column) {
            errorPopUp_->stop();
            QToolTip::hideText();
        }
        return;
    }
    errorColumn_ = column;
    errorPopUp_->start();
}

void FilterRow::applyLook(int column) {
    QLineEdit* edit = editor(column);
    if (!edit) return;
    const QString& error = errors_[column];
    edit->setStyleSheet(error.isEmpty() ? editorRule_ : editorRule_ + kErrorFrame);
    // With an error the tooltip reads: the message, a fixed line, a blank line, then the hint.
    edit->setToolTip(error.isEmpty()
                         ? hints_.value(column)
                         : error + QStringLiteral("\nSe pastreaza filtrul anterior.\n\n") + hints_.value(column));
}

// A user who types without the mouse sees the message too, once the typing pauses.
void FilterRow::popUpError() {
    QLineEdit* edit = editor(errorColumn_);
    // The timer may fire after the user has moved on or the error has cleared, so the tooltip
    // shows only while that editor still has the focus and an error. It is placed under the
    // editor's lower left corner.
    if (!edit || !edit->hasFocus() || errors_[errorColumn_].isEmpty()) return;
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), edit->toolTip(), edit);
}

void FilterRow::focusEditor(int column) {
    if (QLineEdit* edit = editor(column)) {
        // The current row, or row 0 when there is none, is scrolled to in that column so its
        // section is in view. realign then places the editor before it takes the focus.
        view_.scrollTo(view_.model()->index(std::max(view_.currentIndex().row(), 0), column));
        realign();
        edit->setFocus(Qt::ShortcutFocusReason);
        edit->selectAll();
    }
}

bool FilterRow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true keeps these keys from the line edit. Other keys pass on.
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            for (int column = 0; column < editorCount(); ++column) {
                if (editors_[static_cast<std::size_t>(column)] == watched) emit gridRequested(column);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FilterRow::realign() {
    const QHeaderView* header = view_.horizontalHeader();
    // The data area starts after the view's frame and its row indicator.
    const int left = view_.frameWidth() + (view_.verticalHeader()->isVisible() ? view_.verticalHeader()->width() : 0);
    const int visibleWidth = view_.viewport()->width();
    // Frozen columns stay where they are; the others pass under them.
    const auto* grid = qobject_cast<const GridTableView*>(&view_);
    const int frozenWidth = grid ? grid->frozenWidth() : 0;
    // Example: frozenWidth 150, and an unfrozen column at viewport x 100 with width 120. Then
    // start is 150, and 220 > 150 keeps it shown. clippedX is 150, clippedWidth is min(220,
    // visibleWidth) - 150 = 70, and the editor gets width 69 at left + 150.
    for (int column = 0; column < editorCount(); ++column) {
        QLineEdit* edit = editors_[static_cast<std::size_t>(column)];
        const bool frozen = grid && grid->isColumnFrozen(column);
        // Frozen columns use the position that ignores the scroll and may start at 0.
        const int x = frozen ? header->sectionPosition(column) : header->sectionViewportPosition(column);
        const int start = frozen ? 0 : frozenWidth;
        const int width = header->sectionSize(column);
        if (header->isSectionHidden(column) || x + width <= start || x >= visibleWidth) {
            edit->hide();
            continue;
        }
        const int clippedX = std::max(x, start);
        const int clippedWidth = std::min(x + width, visibleWidth) - clippedX;
        // The width is one less than the section's, and never below 1.
        edit->setGeometry(left + clippedX, 0, std::max(clippedWidth - 1, 1), height());
        edit->show();
    }
}

void FilterRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    realign();
}

}  // namespace worvanta::grid
