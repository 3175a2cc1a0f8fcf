#include "grid/grid_header_view.h"

#include <QPainter>
#include <QPolygon>

namespace worvanta::grid {

GridHeaderView::GridHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionResizeMode(QHeaderView::Interactive);
    setSectionsClickable(true);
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
