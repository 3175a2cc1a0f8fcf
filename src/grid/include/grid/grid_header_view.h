#pragma once
#include <QColor>
#include <QHeaderView>

namespace worvanta::grid {

// The column header. It draws the sort mark itself, because styles differ
// in which way their arrow points: up for ascending, down for descending,
// in the header's text colour so that it reads on the header's background.
class GridHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeaderView(QWidget* parent = nullptr);

    // -1: no mark (the rows in the server's order).
    void setSortMark(int section, Qt::SortOrder order);
    int sortMarkSection() const { return markSection_; }
    Qt::SortOrder sortMarkOrder() const { return markOrder_; }

    void setMarkColor(const QColor& color);
    QColor markColor() const;

    // The room at a section's right edge that the mark needs; captions keep clear of it.
    static constexpr int kMarkRoom = 14;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int markSection_ = -1;
    Qt::SortOrder markOrder_ = Qt::AscendingOrder;
    QColor markColor_;
    bool pressOnEdge_ = false;
};

}  // namespace worvanta::grid
