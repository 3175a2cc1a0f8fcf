/*
 * Writes a byte buffer to a new file beside the target and then renames that file over the target,
 * so the name switches to the new contents in one step. folderOf and leafOf split the path so that
 * the new file sits in the same folder, with a leading dot in its name. Each platform has its own
 * replaceFile: Windows picks random names with CREATE_NEW and retries when a name is taken, while
 * POSIX uses mkstemp. Both flush the data before the rename, remove the new file on any failure
 * and return 0 or an errno value.
 */
#include "os/file_replace.h"

#include <cerrno>
#include <cstddef>
#include <random>

#ifdef _WIN32
#include <windows.h>

#include "windows_errno.h"
#else
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace worvanta::os {

namespace {

// Keeps everything up to and including the last separator, e.g. "a/b/c.txt" gives "a/b/". A bare
// name gives an empty string, so the new file lands in the current folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(
#ifdef _WIN32
        "/\\"
#else
        "/"
#endif
    );
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The part after folderOf, e.g. "c.txt"; a path ending in a separator gives an empty leaf.
std::string leafOf(const std::string& path) { return path.substr(folderOf(path).size()); }

}  // namespace

#ifdef _WIN32

namespace {

// The first call only asks for the length. Invalid UTF-8 makes MultiByteToWideChar return 0, so
// the result is empty.
std::wstring wide(const std::string& utf8) {
    const int size = static_cast<int>(utf8.size());
    const int length =
        utf8.empty() ? 0 : MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, text.data(), length);
    return text;
}

// Only a real directory counts; a reparse point to a folder is treated as a name that can be
// replaced.
bool isFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

}  // namespace

int replaceFile(const std::string& utf8Path, std::string_view bytes) {
    const std::wstring target = wide(utf8Path);
    // Empty input is ENOENT; non-empty input that converts to nothing was not valid UTF-8.
    if (target.empty()) return utf8Path.empty() ? ENOENT : EINVAL;
    if (isFolder(target)) return EISDIR;
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::wstring fresh;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_FILE_EXISTS;
    // Retries only while the chosen name already exists, at most 100 times; any other error ends
    // the loop at once. E.g. "d/f" tries "d/.f.<random>.new".
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE && error == ERROR_FILE_EXISTS; ++attempt) {
        fresh = wide(folderOf(utf8Path)) + L"." + wide(leafOf(utf8Path)) + L"." + std::to_wstring(random()) + L".new";
        // A new name (CREATE_NEW) never opens what a link points to.
        file = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) error = GetLastError();
    }
    if (file == INVALID_HANDLE_VALUE) return errnoForWindowsError(error);
    DWORD written = 0;
    // A short count fails even when WriteFile succeeds, and FlushFileBuffers runs only after a
    // full write, so the data is on disk before the rename.
    const bool wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size() && FlushFileBuffers(file);
    // Taken before CloseHandle, whose own outcome would otherwise replace the last error.
    error = wrote ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    // Moving over a link replaces the link; its target is never touched.
    if (wrote && MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    if (wrote) error = GetLastError();
    DeleteFileW(fresh.c_str());
    // A folder at the target is reported as EISDIR, whatever Windows error the move gave.
    if (isFolder(target)) return EISDIR;
    // ERROR_SUCCESS here means the write fell short without a system error, so EIO is returned.
    return error == ERROR_SUCCESS ? EIO : errnoForWindowsError(error);
}

#else

namespace {

// Loops because write may accept fewer bytes than asked. EINTR retries, and a zero-byte write
// becomes EIO. fsync then forces the data to disk, so the result is 0 or errno.
int writeAll(int descriptor, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return wrote < 0 ? errno : EIO;
        done += static_cast<std::size_t>(wrote);
    }
    return ::fsync(descriptor) == 0 ? 0 : errno;
}

}  // namespace

int replaceFile(const std::string& utf8Path, std::string_view bytes) {
    // An empty path has neither folder nor leaf to build the new name from.
    if (utf8Path.empty()) return ENOENT;
    // mkstemp creates a name no file had (O_CREAT | O_EXCL: a link planted
    // under it is never followed), readable by the user alone.
    std::string fresh = folderOf(utf8Path) + "." + leafOf(utf8Path) + ".XXXXXX";
    // mkstemp replaces the XXXXXX inside fresh, so fresh then holds the real name used by rename
    // and unlink.
    const int descriptor = mkstemp(fresh.data());
    if (descriptor < 0) return errno;
    int error = writeAll(descriptor, bytes);
    // A close failure is reported only when nothing failed earlier, so the first error wins.
    if (::close(descriptor) != 0 && error == 0) error = errno;
    // rename() replaces the name itself, whatever it is, apart from a folder.
    if (error == 0 && ::rename(fresh.c_str(), utf8Path.c_str()) != 0) error = errno;
    // After any failure the new file is removed and the target stays untouched.
    if (error != 0) ::unlink(fresh.c_str());
    if (error == ENOTEMPTY || error == EEXIST) error = EISDIR;  // a folder with something in it
    return error;
}

#endif

}  // namespace worvanta::os
