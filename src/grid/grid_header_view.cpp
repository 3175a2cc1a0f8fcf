#include "grid/grid_header_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <cstdlib>

namespace worvanta::grid {

GridHeaderView::GridHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionResizeMode(QHeaderView::Interactive);
    setSectionsClickable(true);
    // Columns move by dragging their header, the first one too.
    setSectionsMovable(true);
    setFirstSectionMovable(true);
    setSortIndicatorShown(false);  // the mark below stands for it
    setHighlightSections(false);
}

void GridHeaderView::setSortMark(int section, Qt::SortOrder order) {
    markSection_ = section;
    markOrder_ = order;
    viewport()->update();
}

void GridHeaderView::setMarkColor(const QColor& color) {
    markColor_ = color;
    viewport()->update();
}

QColor GridHeaderView::markColor() const {
    return markColor_.isValid() ? markColor_ : palette().color(QPalette::ButtonText);
}

// A click on a section sorts (on release); pressing or dragging over the
// sections must not select columns and move the current cell away, as the
// table would on the press and move signals.
void GridHeaderView::mousePressEvent(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int section = logicalIndexAt(x);
    const int edge = section < 0 ? -1 : sectionViewportPosition(section) + sectionSize(section);
    const int start = section < 0 ? -1 : sectionViewportPosition(section);
    pressOnEdge_ = section >= 0 && (std::abs(x - edge) <= grip || std::abs(x - start) <= grip);
    const QSignalBlocker quiet(this);
    QHeaderView::mousePressEvent(event);
}

void GridHeaderView::mouseMoveEvent(QMouseEvent* event) {
    // A drag from a section's edge resizes it, and that is reported.
    const bool selecting = (event->buttons() & Qt::LeftButton) && !pressOnEdge_;
    const QSignalBlocker quiet(selecting ? this : nullptr);
    QHeaderView::mouseMoveEvent(event);
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != markSection_ || rect.width() < kMarkRoom) return;
    const int half = 4;
    const int centreX = rect.right() - kMarkRoom / 2;
    const int centreY = rect.center().y();
    QPolygon arrow;
    if (markOrder_ == Qt::AscendingOrder) {
        arrow << QPoint(centreX - half, centreY + half / 2) << QPoint(centreX + half, centreY + half / 2)
              << QPoint(centreX, centreY - half / 2 - 1);
    } else {
        arrow << QPoint(centreX - half, centreY - half / 2) << QPoint(centreX + half, centreY - half / 2)
              << QPoint(centreX, centreY + half / 2 + 1);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(markColor());
    painter->drawPolygon(arrow);
    painter->restore();
}

}  // namespace worvanta::grid
