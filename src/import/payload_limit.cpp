#include "import/payload_limit.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "common/app_error.h"

namespace worvanta::import {
namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

// Whole megabytes when the amount is that large (rounded up, so a size just
// over the limit never reads as equal to it), else bytes.
std::string amount(std::size_t bytes) {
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
    std::error_code error;
#ifdef _WIN32
    const std::filesystem::path file(reinterpret_cast<const char8_t*>(path.c_str()));  // paths are UTF-8 there
#else
    const std::filesystem::path file(path);
#endif
    if (!std::filesystem::is_regular_file(file, error)) return;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return;
    if (size > limit) {
        const std::uintmax_t shown = std::min<std::uintmax_t>(size, std::numeric_limits<std::size_t>::max());
        throw AppError(payloadTooLargeMessage(static_cast<std::size_t>(shown), limit));
    }
}

}  // namespace worvanta::import
