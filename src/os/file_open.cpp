#include "os/file_open.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace worvanta::os {

#ifdef _WIN32

std::FILE* openForReading(const std::string& utf8Path) {
    if (utf8Path.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    const int size = static_cast<int>(utf8Path.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path.data(), size, nullptr, 0);
    if (length == 0) {
        errno = EINVAL;  // not UTF-8: no file can have this name
        return nullptr;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path.data(), size, wide.data(), length);
    std::FILE* file = _wfopen(wide.c_str(), L"rb");
    if (file == nullptr) {
        // Windows refuses a folder as "access denied"; say what it is.
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) errno = EISDIR;
    }
    return file;
}

#else

std::FILE* openForReading(const std::string& utf8Path) { return std::fopen(utf8Path.c_str(), "rb"); }

#endif

}  // namespace worvanta::os
