#include <QCoreApplication>
#include <QMimeData>
#include <QStringList>
#include <QThreadPool>
#include <QVariant>

#include "grid/clipboard_text.h"

namespace worvanta::grid {
namespace {

// Freeing the hundreds of megabytes of a large copy can hold a thread for a
// tenth of a second and more; a copy of a few megabytes is freed in place.
constexpr qsizetype kBytesFreedInPlace = 4 << 20;

QString textFormat() { return QStringLiteral("text/plain"); }
QString htmlFormat() { return QStringLiteral("text/html"); }

// Holds the two forms itself (not in QMimeData's own store), so that when
// the clipboard deletes it, its bytes can go to a worker thread to be freed.
class CopiedCells final : public QMimeData {
public:
    explicit CopiedCells(ClipboardText copied) : copied_(std::move(copied)) {}
    CopiedCells(const CopiedCells&) = delete;
    CopiedCells& operator=(const CopiedCells&) = delete;

    ~CopiedCells() override {
        if (copied_.text.size() + copied_.html.size() < kBytesFreedInPlace) return;
        // The clipboard may drop its data while the application closes down
        // or after it is gone (with the pool): then the bytes are freed here.
        if (!QCoreApplication::instance() || QCoreApplication::closingDown()) return;
        if (QThreadPool* pool = QThreadPool::globalInstance())
            pool->start([copied = std::move(copied_)]() mutable { copied = {}; });
    }

    QStringList formats() const override { return {textFormat(), htmlFormat()}; }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        if (format == textFormat()) return copied_.text;
        if (format == htmlFormat()) return copied_.html;
        return {};
    }

private:
    ClipboardText copied_;
};

}  // namespace

QMimeData* copiedCellsData(ClipboardText copied) { return new CopiedCells(std::move(copied)); }

}  // namespace worvanta::grid
