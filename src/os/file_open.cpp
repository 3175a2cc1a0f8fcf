/*
 * Opens a path for reading only when it names a regular file, and otherwise reports what stands
 * there, so a FIFO or a device never holds the caller. openRegularFile returns an OpenedFile: an
 * errno-style error, or a type with no file, or a ReadableFile that owns the handle and the size
 * seen at opening. Callers check the error before the type. ReadableFile closes its handle when
 * destroyed and hands it over on a move. read returns the bytes read, 0 at the end, or -1 with
 * errno set on both systems. notRegularFileMessage words a type for the user, and regularFileSize
 * asks the file system alone.
 */
#include "os/file_open.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include "windows_errno.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace worvanta::os {

// Destroying the object closes the handle, so an early return anywhere releases what was opened.
ReadableFile::~ReadableFile() { close(); }

// The source is left closed, so only one object ever closes the handle.
ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kClosed)), sizeAtOpening_(other.sizeAtOpening_) {}

// A self-move is skipped; otherwise close() would shut the handle about to be kept.
ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, kClosed);
        sizeAtOpening_ = other.sizeAtOpening_;
    }
    return *this;
}

std::string notRegularFileMessage(const std::string& shownPath, FileType type) {
    // Regular and Other keep the general wording "un fisier special".
    const char* what = "un fisier special";
    switch (type) {
        case FileType::Directory:
            what = "un folder";
            break;
        case FileType::Pipe:
            what = "un canal de date (FIFO)";
            break;
        case FileType::Socket:
            what = "un socket";
            break;
        case FileType::Device:
            what = "un dispozitiv";
            break;
        case FileType::Regular:
        case FileType::Other:
            break;
    }
    return "Fisierul " + shownPath + " nu poate fi citit: este " + what +
           ", nu un fisier obisnuit. Alegeti un fisier obisnuit; nu s-a citit nimic.";
}

// Returns nothing for a path that is missing, not a regular file or unreadable; a symbolic link is
// followed to its target.
std::optional<std::uint64_t> regularFileSize(const std::string& utf8Path) {
#ifdef _WIN32
    // A narrow path there is read in the ANSI code page; ours are UTF-8.
    const std::filesystem::path file(std::u8string(utf8Path.begin(), utf8Path.end()));
#else
    const std::filesystem::path file(utf8Path);
#endif
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    return size;
}

#ifdef _WIN32

namespace {

HANDLE asHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

int errnoFor(DWORD error) { return errnoForWindowsError(error); }

}  // namespace

void ReadableFile::close() {
    if (handle_ != kClosed) CloseHandle(asHandle(std::exchange(handle_, kClosed)));
}

std::ptrdiff_t ReadableFile::read(char* into, std::size_t size) {
    // One call reads at most half the DWORD range, so callers must loop for more.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max() / 2));
    DWORD got = 0;
    if (!ReadFile(asHandle(handle_), into, want, &got, nullptr)) {
        // The Windows code is turned into errno, so callers handle read errors the same way on
        // both systems.
        errno = errnoFor(GetLastError());
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
}

OpenedFile openRegularFile(const std::string& utf8Path) {
    OpenedFile opened;
    const int size = static_cast<int>(utf8Path.size());
    // With MB_ERR_INVALID_CHARS a path that is not valid UTF-8 makes this return 0.
    const int length =
        utf8Path.empty() ? 0 : MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path.data(), size, nullptr, 0);
    if (length == 0) {
        opened.error = utf8Path.empty() ? ENOENT : EINVAL;  // not UTF-8: no file can have this name
        return opened;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path.data(), size, wide.data(), length);
    // Backup semantics let a folder open, so it is named as one. Opening a
    // pipe or a device does not wait either: a busy pipe fails at once.
    const HANDLE handle =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // A failed open gives only an error; the type is not set.
    if (handle == INVALID_HANDLE_VALUE) {
        opened.error = errnoFor(GetLastError());
        return opened;
    }
    ReadableFile file;
    // The handle belongs to `file` from here on, so each early return below closes it.
    file.handle_ = reinterpret_cast<std::intptr_t>(handle);
    switch (GetFileType(handle)) {
        case FILE_TYPE_DISK: {
            BY_HANDLE_FILE_INFORMATION information;
            if (!GetFileInformationByHandle(handle, &information)) {
                opened.error = errnoFor(GetLastError());
                return opened;
            }
            // A folder is reported by type; `file` is not moved out, so its handle closes on
            // return.
            if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                opened.type = FileType::Directory;
                return opened;
            }
            // The two halves are joined: high 1 and low 0 give 4,294,967,296 bytes.
            file.sizeAtOpening_ = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
            opened.file = std::move(file);
            return opened;
        }
        case FILE_TYPE_PIPE:
            opened.type = FileType::Pipe;  // named pipes and sockets alike
            return opened;
        case FILE_TYPE_CHAR:
            opened.type = FileType::Device;
            return opened;
        default:
            opened.type = FileType::Other;
            return opened;
    }
}

#else

void ReadableFile::close() {
    if (handle_ != kClosed) ::close(static_cast<int>(std::exchange(handle_, kClosed)));
}

std::ptrdiff_t ReadableFile::read(char* into, std::size_t size) {
    // The request is capped at the largest ssize_t, the most one read can report.
    const std::size_t want = std::min<std::size_t>(size, std::numeric_limits<ssize_t>::max());
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), into, want);
        // A read cut short by a signal is tried again; 0 means end of file.
        if (got >= 0 || errno != EINTR) return static_cast<std::ptrdiff_t>(got);
    }
}

namespace {

FileType typeOf(mode_t mode) {
    if (S_ISREG(mode)) return FileType::Regular;
    if (S_ISDIR(mode)) return FileType::Directory;
    if (S_ISFIFO(mode)) return FileType::Pipe;
    if (S_ISSOCK(mode)) return FileType::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileType::Device;
    return FileType::Other;
}

}  // namespace

OpenedFile openRegularFile(const std::string& utf8Path) {
    OpenedFile opened;
    // Without O_NONBLOCK opening a FIFO waits for a writer, and some devices
    // wait too; what was opened is checked before anything is read.
    const int descriptor = ::open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        // ENOENT is used when errno reads zero, so a failed open always comes back with a nonzero
        // error.
        opened.error = errno != 0 ? errno : ENOENT;
        // A socket's name cannot be opened at all; say what it is.
        struct stat status {};
        if (opened.error == ENXIO && ::stat(utf8Path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
            opened.error = 0;
            opened.type = FileType::Socket;
        }
        return opened;
    }
    ReadableFile file;
    // The descriptor belongs to `file` from here on, so a failed fstat or a non-regular type
    // closes it on return.
    file.handle_ = descriptor;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        opened.error = errno;
        return opened;
    }
    opened.type = typeOf(status.st_mode);
    // Any other type comes back with its name and no open file.
    if (opened.type != FileType::Regular) return opened;
    // A regular file never waits; reads go back to the ordinary kind.
    const int flags = ::fcntl(descriptor, F_GETFL);
    // When F_GETFL fails the descriptor stays non-blocking.
    if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    // The size is taken from the same fstat that confirmed the type.
    file.sizeAtOpening_ = static_cast<std::uint64_t>(status.st_size);
    opened.file = std::move(file);
    return opened;
}

#endif

}  // namespace worvanta::os
