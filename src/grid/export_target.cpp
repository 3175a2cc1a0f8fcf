/*
 * Writes an export into a new file beside the chosen one, under a random ".tmp" name opened with
 * NewOnly, so no existing file is ever reopened. Data goes in through write. commit flushes and
 * closes the file, copies the earlier file's permissions, and hands it to os::putFileInPlace to
 * take the chosen name. If commit never succeeds, the destructor closes and removes the new file.
 * Each failure becomes an AppError whose message ends with keptText, which tells whether an
 * earlier file of that name was left as it was.
 */
#include "export_target.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "common/app_error.h"
#include "os/file_in_place.h"

namespace worvanta::grid {
namespace {

constexpr int kNameAttempts = 100;

std::string shown(const QString& fileName) { return QDir::toNativeSeparators(fileName).toStdString(); }

// The reasons a user can act on, in the program's own words.
std::string reasonOf(int error) {
    switch (error) {
        case EISDIR:
        case ENOTEMPTY:
        case EEXIST:
            return "in locul lui se afla un folder";
        case EACCES:
        case EPERM:
            return "accesul este refuzat";
        case EBUSY:
            return "fisierul este deschis in alt program";
        case ENOSPC:
            return "discul este plin";
        case EROFS:
            return "discul poate fi doar citit";
        case ENOENT:
            return "folderul nu mai exista";
        default:
            return "eroare de sistem " + std::to_string(error);
    }
}

}  // namespace

// A dangling symbolic link also counts as an earlier file, which changes the wording of keptText.
ExportTarget::ExportTarget(const QString& fileName) : fileName_(QFileInfo(fileName).absoluteFilePath()) {
    const QFileInfo target(fileName_);
    hadEarlierFile_ = target.exists() || target.isSymLink();
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw AppError("Fisierul " + shown(fileName_) + " nu poate fi scris: folderul " + shown(folder) +
                       " nu exista.");
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // The name is the target's path followed by a random 32-bit value as 8 hex digits and
        // ".tmp".
        partFile_ = fileName_ + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                QLatin1Char('0'));
        file_.setFileName(partFile_);
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
        // Another try happens only when the name is already taken. Any other open failure, such as
        // a refused access or a full disk, stops at once.
        if (!QFileInfo::exists(partFile_) && !QFileInfo(partFile_).isSymLink()) break;
    }
    partFile_.clear();
    throw AppError("Fisierul " + shown(fileName_) + " nu poate fi scris: in folderul " + shown(folder) +
                   " nu se poate crea un fisier nou (acces refuzat sau disc plin).");
}

ExportTarget::~ExportTarget() {
    // Once committed, the part file has become the chosen file, so it must not be removed.
    if (committed_ || partFile_.isEmpty()) return;
    file_.close();
    QFile::remove(partFile_);
}

void ExportTarget::write(const char* data, std::size_t size) {
    if (file_.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) failWriting();
}

void ExportTarget::commit() {
    // The file may already be closed by closeForLibrary, in which case there is nothing to flush.
    if (file_.isOpen()) {
        if (!file_.flush()) failWriting();
        file_.close();
        if (file_.error() != QFileDevice::NoError) failWriting();
    }
    // The new file keeps the earlier one's permissions, as an edit in place would.
    const QFileInfo earlier(fileName_);
    if (earlier.exists() && !earlier.isDir()) QFile::setPermissions(partFile_, earlier.permissions());
    const int error = os::putFileInPlace(partFile_.toUtf8().toStdString(), fileName_.toUtf8().toStdString());
    if (error != 0)
        throw AppError("Fisierul " + shown(fileName_) + " nu a putut fi inlocuit: " + reasonOf(error) + "; " +
                       keptText() + ".");
    committed_ = true;
}

std::string ExportTarget::keptText() const {
    return hadEarlierFile_ ? "fisierul existent a ramas neschimbat" : "fisierul nu a fost scris";
}

std::string ExportTarget::cancelledMessage() const { return "Exportul a fost anulat; " + keptText() + "."; }

std::string ExportTarget::discardedMessage() const {
    return "Exportul s-a terminat inainte de anulare si a fost aruncat; " + keptText() + ".";
}

void ExportTarget::failWriting() const {
    // QFileDevice::ResourceError is the only case named as a full disk. Other errors get the
    // general message.
    const bool full = file_.error() == QFileDevice::ResourceError;
    throw AppError("Fisierul " + shown(fileName_) + " nu a putut fi scris in intregime" +
                   (full ? std::string(": discul este plin") : std::string()) + "; " + keptText() + ".");
}

}  // namespace worvanta::grid
