/*
 * Turns an oversized import into an AppError whose message states both the size and the server's
 * single-call limit. checkPayloadSize tests data already built for sending. checkFileSize tests
 * the file on disk before it is read. fileOverLimitMessage covers a file that grew past the limit
 * while being read, so only the limit is known. Each message formats its sizes through amount.
 */
#include "import/payload_limit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "common/app_error.h"
#include "os/file_open.h"

namespace worvanta::import {
namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

// Whole megabytes when the amount is that large (rounded up, so a size just
// over the limit never reads as equal to it), else bytes.
std::string amount(std::size_t bytes) {
    // Rounds up: with a 1 MB limit and a size of 1048577 bytes, (1048577 + 1048575) / 1048576
    // gives 2, so the message reads "2 MB, peste limita de 1 MB" rather than two equal figures.
    if (bytes >= kMegabyte) return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
    return std::to_string(bytes) + " octeti";
}

}  // namespace

std::string payloadTooLargeMessage(std::size_t size, std::size_t limit) {
    return "Fisierul este prea mare: datele de trimis au " + amount(size) + ", peste limita de " + amount(limit) +
           " pe care serverul o primeste intr-un singur apel. Impartiti fisierul in mai multe parti.";
}

std::string fileOverLimitMessage(std::size_t limit) {
    return "Fisierul este prea mare: are peste " + amount(limit) +
           " (a crescut in timp ce era citit), limita pe care serverul o primeste intr-un singur apel. "
           "Impartiti fisierul in mai multe parti.";
}

void checkPayloadSize(std::size_t size, std::size_t limit) {
    if (size > limit) throw AppError(payloadTooLargeMessage(size, limit));
}

void checkFileSize(const std::string& path, std::size_t limit) {
    const std::optional<std::uint64_t> size = os::regularFileSize(path);
    // A path with no regular-file size passes without a check, and so does a size exactly equal to
    // the limit; only a strictly larger file throws.
    if (!size || *size <= limit) return;
    // Where std::size_t is narrower than 64 bits, the size is capped at its maximum so the cast
    // below cannot wrap to a small figure.
    const std::uint64_t shown = std::min<std::uint64_t>(*size, std::numeric_limits<std::size_t>::max());
    throw AppError(payloadTooLargeMessage(static_cast<std::size_t>(shown), limit));
}

}  // namespace worvanta::import
