#include "os/file_in_place.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>

#include "windows_errno.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace worvanta::os {

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& utf8) {
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

}  // namespace

int putFileInPlace(const std::string& utf8From, const std::string& utf8To) {
    const std::wstring from = wide(utf8From);
    const std::wstring to = wide(utf8To);
    HANDLE file = CreateFileW(from.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return errnoForWindowsError(GetLastError());
    const bool flushed = FlushFileBuffers(file) != 0;
    const DWORD flushError = GetLastError();
    CloseHandle(file);
    if (!flushed) return errnoForWindowsError(flushError);
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        // Windows refuses a folder in the place as "access denied"; it is
        // told as the folder it is, as on other systems.
        const DWORD target = GetFileAttributesW(to.c_str());
        if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
            (target & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
            return EISDIR;
        return errnoForWindowsError(error);
    }
    return 0;
}

#else

namespace {

int syncPath(const std::string& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) return errno;
    const int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return error;
}

}  // namespace

int putFileInPlace(const std::string& utf8From, const std::string& utf8To) {
    if (const int error = syncPath(utf8From, O_RDONLY)) return error;
    if (::rename(utf8From.c_str(), utf8To.c_str()) != 0) return errno;
    // The new name lasts a power cut only once the folder is on the disk too;
    // a folder that cannot be synced still holds the file.
    const std::string::size_type slash = utf8To.find_last_of('/');
    syncPath(slash == std::string::npos ? std::string(".") : utf8To.substr(0, slash + (slash == 0 ? 1 : 0)),
             O_RDONLY | O_DIRECTORY);
    return 0;
}

#endif

}  // namespace worvanta::os
