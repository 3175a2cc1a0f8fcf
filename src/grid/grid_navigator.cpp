/*
 * Record navigation bar: four buttons that only emit first, previous, next and last requests, a
 * counter label, and room for extra widgets. The owner reports the current row and row count
 * through showPosition, which sets the counter text and enables each button only where that move
 * is possible. addToBar places widgets before the stretch and addAtRightEnd after it, and
 * rightEnd_ counts the latter so later addToBar calls still land left of the stretch.
 */
#include "grid/grid_navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace worvanta::grid {
namespace {

QToolButton* navigatorButton(QWidget* parent, const char* name, Qt::ArrowType arrow, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    // NoFocus keeps keyboard focus on the grid when a button is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

GridNavigator::GridNavigator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navigator"));
    setAttribute(Qt::WA_StyledBackground);
    first_ = navigatorButton(this, "navigatorFirst", Qt::NoArrow, QStringLiteral("|<"));
    previous_ = navigatorButton(this, "navigatorPrevious", Qt::LeftArrow, QStringLiteral("<"));
    next_ = navigatorButton(this, "navigatorNext", Qt::RightArrow, QStringLiteral(">"));
    last_ = navigatorButton(this, "navigatorLast", Qt::NoArrow, QStringLiteral(">|"));
    counter_ = new QLabel(this);
    counter_->setObjectName(QStringLiteral("recordCounter"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    for (QToolButton* button : {first_, previous_, next_, last_}) layout->addWidget(button);
    layout->addSpacing(8);
    layout->addWidget(counter_);
    layout->addStretch(1);

    connect(first_, &QToolButton::clicked, this, &GridNavigator::firstRequested);
    connect(previous_, &QToolButton::clicked, this, &GridNavigator::previousRequested);
    connect(next_, &QToolButton::clicked, this, &GridNavigator::nextRequested);
    connect(last_, &QToolButton::clicked, this, &GridNavigator::lastRequested);
    // Starts as no row out of zero, so all four buttons begin disabled.
    showPosition(-1, 0);
}

QString GridNavigator::counterText(int current, int count, int loaded, bool filtered) {
    // current is 0-based and the counter 1-based; an out-of-range current shows 0, so (-1, 10)
    // gives "0 din 10".
    const int shown = (current >= 0 && current < count) ? current + 1 : 0;
    QString text = QStringLiteral("%1 din %2").arg(shown).arg(count);
    // A negative loaded means the total is unknown; a filtered view with a known total adds a
    // second pair, so (4, 12, 500, true) gives "5 din 12 (12 din 500)".
    if (filtered && loaded >= 0) text += QStringLiteral(" (%1 din %2)").arg(count).arg(loaded);
    return text;
}

void GridNavigator::showPosition(int current, int count, int loaded, bool filtered) {
    counter_->setText(counterText(current, count, loaded, filtered));
    first_->setEnabled(count > 0 && current != 0);
    previous_->setEnabled(count > 0 && current > 0);
    next_->setEnabled(count > 0 && current < count - 1);
    last_->setEnabled(count > 0 && current != count - 1);
}

void GridNavigator::addToBar(QWidget* widget, int spacingBefore) {
    auto* bar = static_cast<QHBoxLayout*>(layout());
    // The stretch sits just before the rightEnd_ right-end widgets, so its index is count - 1 -
    // rightEnd_; spacing and widget are inserted there and end up left of it.
    const int stretchAt = bar->count() - 1 - rightEnd_;
    bar->insertSpacing(stretchAt, spacingBefore);
    bar->insertWidget(stretchAt + 1, widget);
}

void GridNavigator::addAtRightEnd(QWidget* widget) {
    layout()->addWidget(widget);
    ++rightEnd_;
}

QString GridNavigator::counterText() const { return counter_->text(); }

}  // namespace worvanta::grid
