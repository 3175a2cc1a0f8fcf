/*
 * Writes a test file's bytes into the temporary folder, creating any sub-folders the name holds
 * first, and throws when the file can't be opened or fully written.
 */
#include "screen_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace worvanta::import::testing {

QString ScreenFiles::write(const QString& name, const std::string& bytes) const {
    const QString path = dir_.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    return path;
}

}  // namespace worvanta::import::testing
