#include "engine/large_buffer.h"

#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace worvanta::engine {

void adviseLargeBuffer(const void* data, std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (data == nullptr || size < 4 * kHugePage || std::getenv("WORVANTA_NO_HUGE") != nullptr)
        return;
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

void releaseUnusedPages(char* begin, char* end)
{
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

}  // namespace worvanta::engine
