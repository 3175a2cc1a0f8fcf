// Fuzz target over the login cache's reading: any bytes either load (every
// text within the column size) or are refused with a message naming the
// file, the table then left as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QDir>
#include <QString>

#include "common/app_error.h"
#include "login/login_cache.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

int characters(const QString& text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate() || i == 0 || !text.at(i - 1).isHighSurrogate()) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using worvanta::login::LoginCache;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = QStringLiteral("/cfg/VarnokTobrel.json");
    LoginCache cache;
    cache.setCompany(QStringLiteral("inainte"));
    try {
        cache.loadBytes(bytes, path);
    } catch (const worvanta::AppError& error) {
        // The message names the file as the system writes paths.
        require(QString::fromStdString(error.message()).contains(QDir::toNativeSeparators(path)));
        require(cache.current().company == QStringLiteral("inainte"));
        return 0;
    }
    const LoginCache::Row row = cache.current();
    require(characters(row.company) <= worvanta::login::kLoginCacheColumnSize);
    require(characters(row.username) <= worvanta::login::kLoginCacheColumnSize);
    return 0;
}
