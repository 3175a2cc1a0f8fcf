/*
 * Gives the kernel advice about large buffers on Linux: huge pages before a buffer is written,
 * pre-faulting its huge pages from several threads, and dropping pages whose contents are no
 * longer needed, either at once or lazily. Each call is advice only and does nothing where the
 * platform or the madvise flag is missing.
 */
#include "engine/large_buffer.h"

#include "engine/parallel_parts.h"

#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace worvanta::engine {

namespace {

#ifdef __linux__
// Small page size used when releasing pages; madvise ranges must start on such a boundary.
constexpr std::uintptr_t kPage = 4096;

// The whole pages of `page` bytes that lie within [begin, end), as
// [first, last); empty (first >= last) when there are none.
struct PageRange {
    std::uintptr_t first;
    std::uintptr_t last;
    std::uintptr_t size() const { return last > first ? last - first : 0; }
};

PageRange wholePages(const void* begin, std::size_t size, std::uintptr_t page) {
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    // Rounds the start up and the end down to page multiples, which needs page to be a power of
    // two; page 4096, begin 5000 and size 10000 give first 8192 and last 12288, one page.
    return {(start + page - 1) & ~(page - 1), (start + size) & ~(page - 1)};
}
#endif

}  // namespace

void adviseLargeBuffer(const void* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // A buffer smaller than one huge page holds no whole huge page; the environment variable turns
    // the advice off.
    if (data == nullptr || size < kHugePageBytes || std::getenv("WORVANTA_NO_HUGE") != nullptr) return;
    const PageRange range = wholePages(data, size, kHugePageBytes);
    if (range.size() > 0)
        madvise(reinterpret_cast<void*>(range.first), range.size(), MADV_HUGEPAGE);  // advice only: failure is harmless
#else
    (void)data;
    (void)size;
#endif
}

void populateLargeBuffer(const void* data, std::size_t size, std::size_t parts) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (data == nullptr || parts < 2 || size < 4 * kHugePageBytes) return;
    const PageRange range = wholePages(data, size, kHugePageBytes);
    const std::uintptr_t hugePages = range.size() / kHugePageBytes;
    runInParallel(parts, [&](std::size_t part) {
        // Part p takes huge pages hugePages*p/parts up to hugePages*(p+1)/parts, so 10 pages in 4
        // parts give 0-2, 2-5, 5-7 and 7-10, with no gap or overlap.
        const std::uintptr_t from = range.first + hugePages * part / parts * kHugePageBytes;
        const std::uintptr_t to = range.first + hugePages * (part + 1) / parts * kHugePageBytes;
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
    // Below one mebibyte of whole pages the system call is not worth making.
    constexpr std::uintptr_t kWorthIt = std::uintptr_t{1} << 20;
    if (end <= begin) return;
    const PageRange range = wholePages(begin, static_cast<std::size_t>(end - begin), kPage);
    if (range.size() >= kWorthIt)
        madvise(reinterpret_cast<void*>(range.first), range.size(), MADV_DONTNEED);  // failure only keeps the pages
#else
    (void)begin;
    (void)end;
#endif
}

void releaseContentsLazily(char* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_FREE)
    const PageRange range = wholePages(data, size, kPage);
    if (range.size() > 0)
        madvise(reinterpret_cast<void*>(range.first), range.size(), MADV_FREE);  // failure keeps the pages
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
