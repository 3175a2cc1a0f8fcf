/*
 * Keeps the last company and user name in a small JSON file between runs. The table is a vector of
 * rows, and only the first is ever shown or edited; setCompany and setUsername create it when the
 * table is empty and cut each text to 200 characters. load reads the file through a checked read
 * and hands the bytes to loadBytes, which builds a new vector before replacing the rows, so a bad
 * file leaves the table as it was. save writes the column definitions and every row. Each failure
 * is thrown as an AppError whose message names the file with native separators.
 */
#include "login/login_cache.h"

#include <cstddef>
#include <string_view>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/app_error.h"
#include "os/app_data_folder.h"
#include "os/error_text.h"
#include "os/file_replace.h"
#include "os/small_file.h"

namespace worvanta::login {

namespace {

// The member names of the file's layout; load and save must use the same ones, or a saved file
// reads back as rows of empty text.
const QString kCompany = QStringLiteral("company");
const QString kUsername = QStringLiteral("username");
const QString kColumns = QStringLiteral("columns");
const QString kRows = QStringLiteral("rows");

// Every error in this file leaves through this throw, with the Romanian message carried as UTF-8.
[[noreturn]] void fail(const QString& message) { throw AppError(message.toStdString()); }

// The cache holds two names; a file this large is not one.
constexpr std::size_t kMaxCacheBytes = std::size_t{1} << 20;

// `reason` is a phrase that completes the sentence after "nu poate fi citit:".
[[noreturn]] void failToRead(const QString& shownPath, const QString& reason) {
    fail(QStringLiteral("Fisierul %1 nu poate fi citit: %2").arg(shownPath, reason));
}

// Only a regular file is read, and never more than the limit: a FIFO or a
// device in the cache's place would otherwise hold the form or fill memory.
QByteArray readCacheBytes(const QString& path, const QString& shownPath) {
    // The limit is 1 << 20, that is 1,048,576 bytes.
    const os::SmallFile read = os::readSmallRegularFile(path.toStdString(), kMaxCacheBytes);
    // The error is looked at first; the type and the size flag count only once the read itself
    // succeeded.
    if (read.error != 0) failToRead(shownPath, QString::fromStdString(os::errorText(read.error)));
    if (read.type != os::FileType::Regular)
        fail(QString::fromStdString(os::notRegularFileMessage(shownPath.toStdString(), read.type)));
    if (read.overLimit)
        failToRead(
            shownPath,
            QStringLiteral("are peste %1 octeti, prea mult pentru numele de firma si de utilizator pe care le tine")
                .arg(kMaxCacheBytes));
    return QByteArray::fromStdString(read.bytes);
}

// One entry of the file's "columns" list: a text column of size 200. Loading never reads this
// list.
QJsonObject columnDefinition(const QString& name) {
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("type"), QStringLiteral("string")},
                       {QStringLiteral("size"), kLoginCacheColumnSize}};
}

// A member that is missing or null reads as empty text, so a row with only a company still loads.
// Any other non-text value, such as a number, fails the whole load. A longer text is cut to 200
// characters, as the setters do.
QString textMember(const QJsonObject& row, const QString& name, const QString& path) {
    const QJsonValue value = row.value(name);
    if (value.isUndefined() || value.isNull()) return {};
    if (!value.isString())
        fail(QStringLiteral("Fisierul %1 nu are formatul asteptat: coloana %2 nu este text")
                 .arg(QDir::toNativeSeparators(path), name));
    return leftCharacters(value.toString(), kLoginCacheColumnSize);
}

}  // namespace

// The bare name is later opened relative to the current working folder.
QString loginCachePath() {
    const QString folder = QString::fromStdString(os::appDataFolder());
    const QString fileName = QString::fromLatin1(kLoginCacheFileName);
    if (folder.isEmpty()) return fileName;
    return QDir(folder).filePath(fileName);
}

// Walks UTF-16 units, stepping two for a high surrogate followed by a low one, so a pair is never
// split. For "a", an emoji stored as a pair, then "b", asking for 2 stops at position 3 and keeps
// "a" and the emoji. A lone surrogate counts as one character; a count of zero or less gives an
// empty text.
QString leftCharacters(const QString& text, int characters) {
    qsizetype position = 0;
    for (int counted = 0; counted < characters && position < text.size(); ++counted) {
        const bool pair =
            text.at(position).isHighSurrogate() && position + 1 < text.size() && text.at(position + 1).isLowSurrogate();
        position += pair ? 2 : 1;
    }
    return text.left(position);
}

// A copy of the first row, so callers can't change the table through it.
LoginCache::Row LoginCache::current() const { return rows_.empty() ? Row{} : rows_.front(); }

// Adds an empty row when there is none, so the setters always have a row to write into.
LoginCache::Row& LoginCache::currentForEdit() {
    if (rows_.empty()) rows_.emplace_back();
    return rows_.front();
}

void LoginCache::setCompany(const QString& company) {
    currentForEdit().company = leftCharacters(company, kLoginCacheColumnSize);
}

void LoginCache::setUsername(const QString& username) {
    currentForEdit().username = leftCharacters(username, kLoginCacheColumnSize);
}

void LoginCache::load(const QString& path) {
    const QString shownPath = QDir::toNativeSeparators(path);
    loadBytes(readCacheBytes(path, shownPath), path);
}

void LoginCache::loadBytes(const QByteArray& bytes, const QString& path) {
    const QString shownPath = QDir::toNativeSeparators(path);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        fail(QStringLiteral("Fisierul %1 nu este JSON valid (pozitia %2)").arg(shownPath).arg(parseError.offset));
    // A top level that is not an object, or a "rows" that is missing or not an array, gets the
    // same message.
    const QJsonValue rowsValue = document.object().value(kRows);
    if (!document.isObject() || !rowsValue.isArray())
        fail(QStringLiteral("Fisierul %1 nu are formatul asteptat").arg(shownPath));

    // Rows are gathered apart and moved in at the end: a bad third row throws before rows_ is
    // touched.
    std::vector<Row> loaded;
    for (const QJsonValue& rowValue : rowsValue.toArray()) {
        if (!rowValue.isObject()) fail(QStringLiteral("Fisierul %1 nu are formatul asteptat").arg(shownPath));
        const QJsonObject row = rowValue.toObject();
        loaded.push_back(Row{textMember(row, kCompany, path), textMember(row, kUsername, path)});
    }
    // An empty "rows" array gives an empty table, and current() then returns an empty row.
    rows_ = std::move(loaded);
}

void LoginCache::save(const QString& path) const {
    const QString shownPath = QDir::toNativeSeparators(path);
    // For a bare file name this is the current folder. mkpath also succeeds when the folder
    // already exists.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("Fisierul %1 nu poate fi scris: folderul %2 nu poate fi creat")
                 .arg(shownPath, QDir::toNativeSeparators(folder)));

    QJsonArray rows;
    // Every row is written, so rows after the first that came from the file are kept.
    for (const Row& row : rows_) rows.append(QJsonObject{{kCompany, row.company}, {kUsername, row.username}});
    const QJsonObject root{{kColumns, QJsonArray{columnDefinition(kCompany), columnDefinition(kUsername)}},
                           {kRows, rows}};
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);

    // A new file renamed over the name: a link standing there is replaced,
    // never written through (its target stays as it was).
    const int error = os::replaceFile(path.toStdString(),
                                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The code is errno-style; errorText turns it into a Romanian phrase for the message.
    if (error != 0)
        fail(QStringLiteral("Fisierul %1 nu poate fi scris: %2")
                 .arg(shownPath, QString::fromStdString(os::errorText(error))));
}

}  // namespace worvanta::login
