#include "grid/column_fit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace worvanta::grid {

int fittedColumnWidth(const QTableView& view, int column) {
    const QAbstractItemModel* model = view.model();
    const int caption = view.horizontalHeader()->sectionSizeHint(column);
    if (!model) return caption;
    // The cell's text margins on both sides and the grid line.
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 1;
    const int rows = std::min(model->rowCount(), kWidthSampleRows);
    int widest = 0;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex cell = model->index(row, column);
        const QString text = cell.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        const QVariant font = cell.data(Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view.font());
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    const int values = widest > 0 ? std::min(widest + margins, kMostColumnWidth) : 0;
    return std::max(caption, values);
}

void fitColumns(QTableView& view, bool shrink) {
    if (!view.model()) return;
    QHeaderView* header = view.horizontalHeader();
    for (int column = 0; column < view.model()->columnCount(); ++column) {
        const int needed = fittedColumnWidth(view, column);
        if (needed > header->sectionSize(column) || shrink) header->resizeSection(column, needed);
    }
}

}  // namespace worvanta::grid
