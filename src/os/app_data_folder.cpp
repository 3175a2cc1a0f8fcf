/*
 * Finds the per-user folder for application settings as a UTF-8 path, or an empty text when there
 * is none. On Windows it asks the shell for the user's application-data folder and converts the
 * wide path. Elsewhere it uses XDG_CONFIG_HOME when that is absolute, else ".config" under HOME.
 */
#include "os/app_data_folder.h"

#ifdef _WIN32
// <windows.h> first: the shell headers need its definitions.
#include <windows.h>

#include <shlobj.h>
#else
#include <cstdlib>
#endif

namespace worvanta::os {

#ifdef _WIN32

std::string appDataFolder() {
    wchar_t folder[MAX_PATH] = {};
    // When the shell call fails, the empty result makes the cache fall back to the bare file name.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
    const int wideLength = static_cast<int>(wcslen(folder));
    if (wideLength == 0) return {};
    // The first call measures the UTF-8 length; the second fills a buffer of that size.
    const int size = WideCharToMultiByte(CP_UTF8, 0, folder, wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, folder, wideLength, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

#else

std::string appDataFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over, as the XDG base directory rules require.
    if (configHome != nullptr && configHome[0] == '/') return configHome;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        std::string folder = home;
        // HOME=/home/u gives "/home/u/.config"; HOME=/ gives "/.config", with no doubled slash.
        if (folder.back() != '/') folder += '/';
        return folder + ".config";
    }
    return {};
}

#endif

}  // namespace worvanta::os
