#include <algorithm>
#include <cerrno>
#include <limits>

#include "common/app_error.h"
#include "engine/buffer_reuse.h"
#include "engine/import_engine.h"
#include "os/error_text.h"
#include "os/file_open.h"

namespace worvanta::engine {

namespace {

[[noreturn]] void failWith(const std::string& path, int error) {
    throw AppError("Fisierul " + path + " nu poate fi citit: " + os::errorText(error));
}

// One read at a time at most, so that a cancel is taken between blocks.
constexpr std::size_t kBlock = std::size_t{8} << 20;
constexpr std::size_t kSmallestBlock = std::size_t{1} << 20;

}  // namespace

FileOverLimit::FileOverLimit(const std::string& path, std::size_t limit)
    : AppError("Fisierul " + path + " are mai mult de " + std::to_string(limit) +
               " octeti; nu a fost citit mai departe."),
      limit_(limit) {}

std::string readFileBytes(const std::string& path, const FileReading& reading) {
    errno = 0;
    os::OpenedFile opened = os::openRegularFile(path);
    if (opened.error != 0) failWith(path, opened.error);
    if (opened.type != os::FileType::Regular) throw AppError(os::notRegularFileMessage(path, opened.type));
    os::ReadableFile& file = opened.file;

    // The limit holds whatever size the system told: a file may grow while
    // it is read. One byte more than the limit is what shows it was passed.
    const std::size_t limit = std::min(reading.limit, std::numeric_limits<std::size_t>::max() - 1);
    const std::size_t told =
        static_cast<std::size_t>(std::min<std::uint64_t>(file.sizeAtOpening(), std::uint64_t{limit} + 1));
    // One byte more than the file holds, so the read that finds the end needs
    // no larger buffer. The room is read into, never zero-filled first.
    std::string bytes = takeReusedText(ReusedText::FileBytes, std::min(told, limit) + 1);
    for (;;) {
        if (reading.betweenBlocks) reading.betweenBlocks();
        const std::size_t used = bytes.size();
        if (used > limit) throw FileOverLimit(path, limit);
        const std::size_t room = std::max(kSmallestBlock, bytes.capacity() - used);
        const std::size_t want = std::min({room, kBlock, limit + 1 - used});
        std::ptrdiff_t got = 0;
        bytes.resize_and_overwrite(used + want, [&](char* data, std::size_t) noexcept {
            got = file.read(data + used, want);
            return used + (got > 0 ? static_cast<std::size_t>(got) : 0);
        });
        if (got < 0) failWith(path, errno != 0 ? errno : EIO);
        if (got == 0) break;
    }
    return bytes;
}

}  // namespace worvanta::engine
