#include "grid/column_fit.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace worvanta::grid {
namespace {

constexpr qsizetype kMeasuredStart = 200;

// The width the style compares with the cell before it elides a value: the
// laid-out line's natural width. It is fractional, and often a pixel more
// than the rounded advance that QFontMetrics gives, which then cuts the
// last character ("NBORROBUX..." in a column fitted to "NBORROBUXXX").
int naturalWidth(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1.0e6);
    layout.endLayout();
    return static_cast<int>(std::ceil(line.naturalTextWidth()));
}

}  // namespace

int mostColumnWidth(const QTableView& view) { return std::max(kMostColumnWidth, view.viewport()->width() - 1); }

int fittedColumnWidth(const QTableView& view, int column) {
    const QAbstractItemModel* model = view.model();
    const int caption = view.horizontalHeader()->sectionSizeHint(column);
    if (!model) return caption;
    // The cell's text margins on both sides and the grid line.
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 1;
    const int most = mostColumnWidth(view) - margins;
    int widest = 0;
    const auto measure = [&](int first, int last) {
        for (int row = first; row <= last && widest < most; ++row) {
            const QModelIndex cell = model->index(row, column);
            const QString text = cell.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const QVariant fontRole = cell.data(Qt::FontRole);
            const QFont font = fontRole.isValid() ? fontRole.value<QFont>() : view.font();
            // A long value's first characters already reach the most a
            // column takes: kilobytes are not laid out for nothing.
            if (text.size() > kMeasuredStart && naturalWidth(text.left(kMeasuredStart), font) >= most) {
                widest = most;
                break;
            }
            widest = std::max(widest, naturalWidth(text, font));
        }
    };
    const int sampled = std::min(model->rowCount(), kWidthSampleRows);
    measure(0, sampled - 1);
    // The rows the user is looking at, when scrolled past the sample.
    const int firstInView = view.rowAt(0);
    int lastInView = view.rowAt(view.viewport()->height() - 1);
    if (lastInView < 0) lastInView = model->rowCount() - 1;
    if (firstInView >= sampled) measure(firstInView, lastInView);
    const int values = widest > 0 ? std::min(widest, most) + margins : 0;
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
