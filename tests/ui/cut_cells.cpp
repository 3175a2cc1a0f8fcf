/*
 * Finds table cells whose text is cut off by comparing each visible cell's pixels at its column's
 * current width with the pixels drawn once that column is wider by kWidened. The view size, the
 * scroll position and each section size are changed while a column is checked, then put back. Each
 * cut cell is reported as "row N, header: text".
 */
#include "cut_cells.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <vector>

namespace worvanta::testing {
namespace {

constexpr int kWidened = 400;

QImage grabViewport(QTableView& view) {
    // Handles pending events so that the resize or scroll just made is painted before the grab.
    QApplication::processEvents();
    return view.viewport()->grab().toImage();
}

}  // namespace

QStringList cutCellsInView(QTableView& view) {
    QStringList cut;
    const QAbstractItemModel* model = view.model();
    QHeaderView* header = view.horizontalHeader();
    QScrollBar* sideways = view.horizontalScrollBar();
    const int keptScroll = sideways->value();
    // Cell rectangles are narrowed on each side by the focus-frame margin plus one pixel, so that
    // only the text area is compared.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int firstRow = view.rowAt(0);
    int lastRow = view.rowAt(view.viewport()->height() - 1);
    if (firstRow < 0) return cut;
    // When the last row does not reach the viewport's bottom, rowAt gives -1 and the model's last
    // row is used.
    if (lastRow < 0) lastRow = model->rowCount() - 1;
    // Wide enough for any column drawn far wider (the rows in view stay).
    const QSize keptSize = view.size();
    // Making the view 3 * kWidened wider leaves room to show the widened column whole after
    // scrolling to it.
    view.resize(keptSize.width() + 3 * kWidened, keptSize.height());
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column)) continue;
        const int width = header->sectionSize(column);
        sideways->setValue(header->sectionPosition(column));
        const QImage atWidth = grabViewport(view);
        std::vector<QRect> texts;
        for (int row = firstRow; row <= lastRow; ++row)
            texts.push_back(view.visualRect(model->index(row, column)).adjusted(margin, 0, -margin, 0));
        header->resizeSection(column, width + kWidened);
        sideways->setValue(header->sectionPosition(column));
        const QImage widened = grabViewport(view);
        for (int row = firstRow; row <= lastRow; ++row) {
            const QModelIndex cell = model->index(row, column);
            const QRect text = texts[static_cast<std::size_t>(row - firstRow)];
            const QRect wideCell = view.visualRect(cell).adjusted(margin, 0, -margin, 0);
            if (text.width() <= 0 || !view.viewport()->rect().contains(text) ||
                !view.viewport()->rect().contains(wideCell))
                continue;
            // Right-aligned text moves with the cell's right edge when the column widens, so the
            // strip is taken at that edge; otherwise it is taken at the left.
            const bool right = (cell.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight) != 0;
            const QRect wide = right ? QRect(wideCell.right() + 1 - text.width(), wideCell.top(), text.width(),
                                             text.height())
                                     : QRect(wideCell.topLeft(), text.size());
            // Differing pixels mean the text drew further once it had room, so it was cut at the
            // original width.
            if (atWidth.copy(text) != widened.copy(wide))
                cut << QStringLiteral("row %1, %2: %3")
                           .arg(row)
                           .arg(model->headerData(column, Qt::Horizontal).toString(), cell.data().toString());
        }
        header->resizeSection(column, width);
    }
    view.resize(keptSize);
    sideways->setValue(keptScroll);
    QApplication::processEvents();
    return cut;
}

}  // namespace worvanta::testing
