#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "common/app_error.h"
#include "engine/buffer_reuse.h"
#include "engine/import_engine.h"
#include "os/error_text.h"
#include "os/file_open.h"

#include <sys/stat.h>

namespace worvanta::engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct FileKind {
    bool directory = false;
    std::size_t regularSize = 0;  // 0 when not a regular file
};

FileKind kindOf(std::FILE* file) {
    FileKind kind;
#ifdef _WIN32
    struct _stat64 status;
    if (_fstat64(_fileno(file), &status) != 0) return kind;
    kind.directory = (status.st_mode & _S_IFDIR) != 0;
    if ((status.st_mode & _S_IFREG) != 0) kind.regularSize = static_cast<std::size_t>(status.st_size);
#else
    struct stat status;
    if (fstat(fileno(file), &status) != 0) return kind;
    kind.directory = S_ISDIR(status.st_mode);
    if (S_ISREG(status.st_mode)) kind.regularSize = static_cast<std::size_t>(status.st_size);
#endif
    return kind;
}

[[noreturn]] void failWith(const std::string& path, int error) { throw AppError(path + ": " + os::errorText(error)); }

}  // namespace

std::string readFileBytes(const std::string& path) {
    errno = 0;
    FileHandle file(os::openForReading(path));
    if (!file) failWith(path, errno != 0 ? errno : ENOENT);

    const FileKind kind = kindOf(file.get());
    if (kind.directory) failWith(path, EISDIR);
    // One byte more than the file holds, so the read that finds the end needs
    // no larger buffer.
    std::string bytes = takeReusedText(ReusedText::FileBytes, kind.regularSize + 1);
    // Read in chunks up to the end: the size may change while reading, and
    // pipes have none. The room is read into, never zero-filled first.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    for (;;) {
        const std::size_t used = bytes.size();
        const std::size_t want = std::max(kChunk, bytes.capacity() - used);
        std::size_t got = 0;
        bytes.resize_and_overwrite(used + want, [&](char* data, std::size_t) noexcept {
            got = std::fread(data + used, 1, want, file.get());
            return used + got;
        });
        if (got < want) {
            if (std::ferror(file.get())) failWith(path, errno != 0 ? errno : EIO);
            break;
        }
    }
    return bytes;
}

}  // namespace worvanta::engine
