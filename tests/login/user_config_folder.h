#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>

#ifdef _WIN32
#include <windows.h>

#include <string>
#endif

namespace worvanta::testing {

// Points the user's configuration folder (where the login cache lives) at a
// fresh temporary folder, or at any given path, for as long as it lives:
// XDG_CONFIG_HOME on Linux; on Windows the roaming application-data entry of
// the user's shell folders, which is what a redirected profile changes.
class UserConfigFolder {
public:
    UserConfigFolder() : saved_(read()) { pointAt(temporary_.path()); }
    ~UserConfigFolder() { write(saved_); }
    UserConfigFolder(const UserConfigFolder&) = delete;
    UserConfigFolder& operator=(const UserConfigFolder&) = delete;

    void pointAt(const QString& folder) { write(folder.toUtf8()); }
    QString path() const { return temporary_.path(); }
    QString cacheFile() const { return temporary_.filePath(QStringLiteral("VarnokTobrel.json")); }

private:
#ifdef _WIN32
    static constexpr const wchar_t* kShellFolders =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

    // The value as stored (unexpanded), in UTF-8; none when there is none.
    static std::optional<QByteArray> read() {
        wchar_t value[32768] = {};
        DWORD size = sizeof(value);
        const DWORD types = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
        if (RegGetValueW(HKEY_CURRENT_USER, kShellFolders, L"AppData", types, nullptr, value, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return QString::fromWCharArray(value).toUtf8();
    }
    static void write(const std::optional<QByteArray>& utf8) {
        if (!utf8) {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kShellFolders, L"AppData");
            return;
        }
        const std::wstring value = QString::fromUtf8(*utf8).toStdWString();
        RegSetKeyValueW(HKEY_CURRENT_USER, kShellFolders, L"AppData", REG_EXPAND_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
#else
    static std::optional<QByteArray> read() {
        if (!qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) return std::nullopt;
        return qgetenv("XDG_CONFIG_HOME");
    }
    static void write(const std::optional<QByteArray>& value) {
        if (value)
            qputenv("XDG_CONFIG_HOME", *value);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
#endif

    std::optional<QByteArray> saved_;
    QTemporaryDir temporary_;
};

}  // namespace worvanta::testing
