#include "grid/layout_file.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cstddef>
#include <string_view>

#include "common/app_error.h"
#include "os/app_data_folder.h"
#include "os/error_text.h"
#include "os/file_replace.h"
#include "os/small_file.h"

namespace worvanta::grid {
namespace {

// A layout of a few dozen columns takes a few kilobytes; a file this large is not one.
constexpr std::size_t kMaxLayoutBytes = std::size_t{1} << 20;

// Letters, digits, '-' and '_' stay; everything else, the dot too (Windows
// drops a name's trailing dot), becomes %XX.
QString fileNamePart(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArray(), QByteArrayLiteral(".~")));
}

}  // namespace

QString layoutFilePath(const QString& company, const QString& user, const QString& screen) {
    const QString folder = QString::fromStdString(os::appDataFolder());
    if (folder.isEmpty()) return {};
    return QDir(folder).filePath(QStringLiteral("wOrvanta/aspect/%1@%2/%3.json")
                                     .arg(fileNamePart(company), fileNamePart(user), fileNamePart(screen)));
}

std::optional<GridLayout> readLayoutFile(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    // A layout that cannot serve (gone, unreadable, too large, a FIFO in its
    // place) gives the default one: the grid opens either way.
    const os::SmallFile read = os::readSmallRegularFile(path.toStdString(), kMaxLayoutBytes);
    if (!read.ok()) return std::nullopt;
    return layoutFromJson(QByteArray::fromStdString(read.bytes));
}

void writeLayoutFile(const QString& path, const GridLayout& layout) {
    const QString shownPath = QDir::toNativeSeparators(path);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw AppError(QStringLiteral("Fisierul %1 nu poate fi scris: folderul %2 nu poate fi creat")
                           .arg(shownPath, QDir::toNativeSeparators(folder))
                           .toStdString());
    const QByteArray bytes = layoutToJson(layout);
    const int error = os::replaceFile(path.toStdString(),
                                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (error != 0)
        throw AppError(QStringLiteral("Fisierul %1 nu poate fi scris: %2")
                           .arg(shownPath, QString::fromStdString(os::errorText(error)))
                           .toStdString());
}

}  // namespace worvanta::grid
