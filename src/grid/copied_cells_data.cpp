#include <QMimeData>
#include <QStringList>
#include <QThreadPool>
#include <QVariant>

#include "grid/clipboard_text.h"

namespace worvanta::grid {
namespace {

// Freeing a million rows' texts takes the system a good part of a second's
// tenth; smaller copies are freed in place.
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
        // Null while the application closes down: then they are freed here.
        QThreadPool* pool = QThreadPool::globalInstance();
        if (pool) pool->start([copied = std::move(copied_)]() mutable { copied = {}; });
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
