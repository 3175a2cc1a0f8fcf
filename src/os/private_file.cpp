#include "os/private_file.h"

#include <cerrno>
#include <filesystem>
#include <random>

#include "common/app_error.h"
#include "os/error_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#include <unistd.h>
#endif

namespace worvanta::os {

namespace {

[[noreturn]] void failIn(const std::string& folder, int error) {
    throw AppError("Fisierul temporar din " + folder + " nu poate fi scris: " + errorText(error));
}

}  // namespace

#ifdef _WIN32

namespace {

std::string narrow(const std::wstring& wide, UINT codePage) {
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace

PrivateTempFile::PrivateTempFile(std::string_view contents) {
    // The temporary folder lies in the user's profile, which only the user
    // (and the administrators) can read.
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD folderLength = GetTempPathW(MAX_PATH + 1, folder);
    if (folderLength == 0 || folderLength > MAX_PATH) failIn("%TEMP%", ENOENT);
    std::random_device seed;
    std::mt19937_64 random(seed());
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        widePath_ = std::wstring(folder) + L"worvanta-" + std::to_wstring(random()) + L".tmp";
        file = CreateFileW(widePath_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE) failIn(narrow(folder, CP_UTF8), EACCES);
    DWORD written = 0;
    const bool ok = WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
                    written == contents.size();
    CloseHandle(file);
    if (!ok) {
        DeleteFileW(widePath_.c_str());
        failIn(narrow(folder, CP_UTF8), EIO);
    }
    // The short form of the name has no letters outside the ANSI code page.
    wchar_t shortPath[MAX_PATH + 1] = {};
    const DWORD shortLength = GetShortPathNameW(widePath_.c_str(), shortPath, MAX_PATH + 1);
    narrowPath_ = narrow(shortLength > 0 && shortLength <= MAX_PATH ? std::wstring(shortPath) : widePath_, CP_ACP);
}

PrivateTempFile::~PrivateTempFile() { DeleteFileW(widePath_.c_str()); }

#else

PrivateTempFile::PrivateTempFile(std::string_view contents) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    std::string pattern = folder + "/worvanta-XXXXXX";
    const int descriptor = mkstemp(pattern.data());  // mode 0600, a name no file had
    if (descriptor < 0) failIn(folder, errno);
    narrowPath_ = pattern;
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t wrote = ::write(descriptor, contents.data() + done, contents.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            const int error = errno;
            ::close(descriptor);
            ::unlink(narrowPath_.c_str());
            failIn(folder, error);
        }
        done += static_cast<std::size_t>(wrote);
    }
    ::close(descriptor);
}

PrivateTempFile::~PrivateTempFile() { ::unlink(narrowPath_.c_str()); }

#endif

}  // namespace worvanta::os
