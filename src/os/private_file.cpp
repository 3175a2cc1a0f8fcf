/*
 * Keeps given bytes under a fixed name in a per-user folder while a PrivateFile lives. The
 * constructor finds the folder with privateFilesFolder, creates and checks it, then writes through
 * replaceFile in putInPlace. restore calls holdsContents and rewrites the file only when it no
 * longer matches. On POSIX the folder stays open under a shared flock for the object's life, and
 * the destructor deletes the file only when it can take the lock exclusively. On Windows the
 * destructor deletes it at once. Failures throw AppError with text from failFile or failFolder.
 */
#include "os/private_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/app_error.h"
#include "os/app_data_folder.h"
#include "os/error_text.h"
#include "os/file_replace.h"

#ifdef _WIN32
// <windows.h> first: the shell headers need its definitions.
#include <windows.h>

#include <shlobj.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace worvanta::os {

namespace {

constexpr const char* kFolderName = "wOrvanta";

[[noreturn]] void failFile(const std::string& path, const std::string& reason) {
    throw AppError("Fisierul " + path + " nu poate fi scris: " + reason);
}

[[noreturn]] void failFolder(const std::string& folder, const std::string& reason) {
    throw AppError("Folderul " + folder + " nu poate fi folosit: " + reason);
}

}  // namespace

// An intact file is left alone; only a missing or changed one is written again.
void PrivateFile::restore() {
    if (!holdsContents()) putInPlace();
}

// Any errno from replaceFile becomes an AppError naming path_.
void PrivateFile::putInPlace() {
    const int error = replaceFile(path_, contents_);
    if (error != 0) failFile(path_, errorText(error));
}

#ifdef _WIN32

namespace {

// Called without MB_ERR_INVALID_CHARS, so invalid UTF-8 does not empty the result here.
std::wstring wide(const std::string& utf8) {
    const int size = static_cast<int>(utf8.size());
    const int length = utf8.empty() ? 0 : MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

// Uses the same two-call pattern as wide. With CP_ACP, characters outside the code page cannot be
// kept, which is why the constructor prefers the short name.
std::string narrow(const std::wstring& text, UINT codePage) {
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) WideCharToMultiByte(codePage, 0, text.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}

}  // namespace

// Tries local application data first and then the temporary path, appending kFolderName to either;
// returns empty when both fail.
std::string privateFilesFolder() {
    // The local (not roaming) folder: the file belongs to this machine's run.
    wchar_t folder[MAX_PATH + 1] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)) &&
        folder[0] != L'\0')
        return narrow(std::wstring(folder) + L"\\", CP_UTF8) + kFolderName;
    // The temporary folder lies in the user's profile as well.
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // A length above MAX_PATH is the size GetTempPathW needed, so the buffer held nothing usable.
    if (length == 0 || length > MAX_PATH) return {};
    return narrow(folder, CP_UTF8) + kFolderName;
}

PrivateFile::PrivateFile(const std::string& fileName, std::string_view contents) : contents_(contents) {
    const std::string folder = privateFilesFolder();
    if (folder.empty()) failFolder("%LOCALAPPDATA%", errorText(ENOENT));
    // The folder inherits the profile's access: the user, the system and the administrators.
    const std::wstring wideFolder = wide(folder);
    // An existing folder is accepted; any other creation failure is reported as EACCES.
    if (!CreateDirectoryW(wideFolder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        failFolder(folder, errorText(EACCES));
    // ERROR_ALREADY_EXISTS also comes when a file holds the name, so the directory bit is checked.
    const DWORD attributes = GetFileAttributesW(wideFolder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        failFolder(folder, "nu este un folder");
    path_ = folder + "\\" + fileName;
    putInPlace();
    // The short form of the name has no letters outside the ANSI code page.
    const std::wstring widePath = wide(path_);
    wchar_t shortPath[MAX_PATH + 1] = {};
    // GetShortPathNameW returns 0 on failure, or the needed size when the buffer is too small;
    // both cases fall back to the full path.
    const DWORD shortLength = GetShortPathNameW(widePath.c_str(), shortPath, MAX_PATH + 1);
    narrowPath_ = narrow(shortLength > 0 && shortLength <= MAX_PATH ? std::wstring(shortPath) : widePath, CP_ACP);
}

// Deletes at once, even if another running copy uses the same name; that copy's restore puts it
// back.
PrivateFile::~PrivateFile() { DeleteFileW(wide(path_).c_str()); }

// True only for a disk file that is not a directory or reparse point, has one link, has a size
// that fits in nFileSizeLow and equals contents_.size(), and holds equal bytes. Empty contents
// skip the read.
bool PrivateFile::holdsContents() const {
    // The name itself is opened, never what a reparse point leads to.
    const HANDLE file =
        CreateFileW(wide(path_).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information{};
    bool same = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
                (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
                information.nNumberOfLinks == 1 && information.nFileSizeHigh == 0 &&
                information.nFileSizeLow == contents_.size();
    std::string found(contents_.size(), '\0');
    DWORD got = 0;
    same =
        same && (contents_.empty() || (ReadFile(file, found.data(), static_cast<DWORD>(found.size()), &got, nullptr) &&
                                       got == found.size() && found == contents_));
    CloseHandle(file);
    return same;
}

#else

// Uses XDG_RUNTIME_DIR when it is absolute, adding a missing slash ("/run/u" becomes
// "/run/u/wOrvanta"). Otherwise it uses appDataFolder, and failing that the temporary folder
// ("/tmp" if none is found) plus "-" and the effective user id.
std::string privateFilesFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        std::string folder = runtime;
        if (folder.back() != '/') folder += '/';
        return folder + kFolderName;
    }
    const std::string appData = appDataFolder();
    if (!appData.empty()) return appData + "/" + kFolderName;
    std::error_code error;
    const std::string temporary = std::filesystem::temp_directory_path(error).string();
    return (error ? std::string("/tmp") : temporary) + "/" + kFolderName + "-" + std::to_string(::geteuid());
}

namespace {

// The folder, made for the user alone when missing, opened and locked
// shared: a copy of the program removes the file only when it can lock the
// folder alone. A folder that is a link or not the user's own is refused:
// whoever owns it could change the file.
int openOwnFolder(const std::string& folder) {
    std::error_code ignored;
    // Parent errors are ignored here; mkdir below reports the failure that matters.
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ignored);
    // The 0700 mode applies only to a new folder; an existing one is checked below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) failFolder(folder, errorText(errno));
    // O_NOFOLLOW makes a symbolic link at the name fail; lstat then tells a link apart from other
    // errors for the message.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        struct stat named {};
        if (::lstat(folder.c_str(), &named) == 0 && S_ISLNK(named.st_mode))
            failFolder(folder, "este o legatura simbolica");
        failFolder(folder, error == ENOTDIR ? "nu este un folder" : errorText(error));
    }
    struct stat status {};
    const char* refusal = nullptr;
    // The checks use the open descriptor, so they apply to the very folder that gets locked.
    if (::fstat(descriptor, &status) != 0 || !S_ISDIR(status.st_mode)) {
        refusal = "nu este un folder";
    } else if (status.st_uid != ::geteuid()) {
        refusal = "apartine altui utilizator";
    } else if ((status.st_mode & 077) != 0 && ::fchmod(descriptor, 0700) != 0) {
        refusal = "accesul altor utilizatori nu poate fi inchis";
    }
    if (refusal == nullptr) {
        // Waits only while another copy of the program removes the file.
        while (::flock(descriptor, LOCK_SH) != 0 && errno == EINTR) {
        }
        return descriptor;
    }
    ::close(descriptor);
    failFolder(folder, refusal);
}

}  // namespace

PrivateFile::PrivateFile(const std::string& fileName, std::string_view contents) : contents_(contents) {
    const std::string folder = privateFilesFolder();
    // The folder is locked before the write, so another copy's destructor cannot unlink the file
    // in between.
    folderLock_ = openOwnFolder(folder);
    path_ = folder + "/" + fileName;
    narrowPath_ = path_;
    // The destructor does not run when the constructor throws, so the folder descriptor is closed
    // here before rethrowing.
    try {
        putInPlace();
    } catch (...) {
        ::close(folderLock_);
        throw;
    }
}

// LOCK_EX | LOCK_NB succeeds only when no other copy holds the folder shared. E.g. with two
// holders, the first to finish leaves the file and the second removes it.
PrivateFile::~PrivateFile() {
    // Another copy of the program that still uses the file holds the folder shared.
    if (::flock(folderLock_, LOCK_EX | LOCK_NB) == 0) ::unlink(path_.c_str());
    ::close(folderLock_);
}

// lstat requires the name itself to be a regular file. O_NOFOLLOW and O_NONBLOCK keep the open
// from following a link or waiting on a FIFO swapped in. The inode must match lstat's, so both
// calls saw the same file. Owner, single link, no group or other bits and an equal size are then
// required before the bytes are compared.
bool PrivateFile::holdsContents() const {
    struct stat named {};
    if (::lstat(path_.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return false;
    const int descriptor = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    bool same = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_ino == named.st_ino &&
                status.st_uid == ::geteuid() && status.st_nlink == 1 && (status.st_mode & 077) == 0 &&
                static_cast<std::size_t>(status.st_size) == contents_.size();
    std::string found(contents_.size(), '\0');
    std::size_t done = 0;
    // EINTR retries; an early end of file or a read error makes the result false.
    while (same && done < found.size()) {
        const ssize_t got = ::read(descriptor, found.data() + done, found.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) same = false;
        if (got > 0) done += static_cast<std::size_t>(got);
    }
    ::close(descriptor);
    return same && found == contents_;
}

#endif

}  // namespace worvanta::os
