#include "os/file_open.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace worvanta::os {

#ifdef _WIN32

std::FILE* openForReading(const std::string& utf8Path)
{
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
    return _wfopen(wide.c_str(), L"rb");
}

#else

std::FILE* openForReading(const std::string& utf8Path)
{
    return std::fopen(utf8Path.c_str(), "rb");
}

#endif

}  // namespace worvanta::os
