#include "engine/large_buffer.h"

#include "engine/parallel_parts.h"

#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace worvanta::engine {

void adviseLargeBuffer(const void* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (data == nullptr || size < kHugePage || std::getenv("WORVANTA_NO_HUGE") != nullptr) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // advice only: failure is harmless
#else
    (void)data;
    (void)size;
#endif
}

void populateLargeBuffer(const void* data, std::size_t size, std::size_t parts) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (data == nullptr || parts < 2 || size < 4 * kHugePage) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
    const std::uintptr_t hugePages = (end - begin) / kHugePage;
    runInParallel(parts, [&](std::size_t part) {
        const std::uintptr_t from = begin + hugePages * part / parts * kHugePage;
        const std::uintptr_t to = begin + hugePages * (part + 1) / parts * kHugePage;
        if (to > from)
            madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);  // older systems: a no-op error
    });
#else
    (void)data;
    (void)size;
    (void)parts;
#endif
}

void releaseUnusedPages(char* begin, char* end) {
#if defined(__linux__) && defined(MADV_DONTNEED)
    constexpr std::uintptr_t kPage = 4096;
    constexpr std::uintptr_t kWorthIt = std::uintptr_t{1} << 20;
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(kPage - 1);
    if (end > begin && last > first && last - first >= kWorthIt)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);  // failure only keeps the pages
#else
    (void)begin;
    (void)end;
#endif
}

void releaseContentsLazily(char* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_FREE)
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kPage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_FREE);  // failure keeps the pages
#else
    (void)data;
    (void)size;
#endif
}

bool canReleaseContentsLazily() {
#if defined(__linux__) && defined(MADV_FREE)
    return true;
#else
    return false;
#endif
}

}  // namespace worvanta::engine
