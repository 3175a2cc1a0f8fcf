#pragma once
#include <cstddef>
#include <new>

namespace worvanta::engine {

// The size of a huge page on the systems that have them (x86-64 Linux).
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Allocates arrays of a huge page or more on a huge-page boundary, so that
// adviseLargeBuffer can give every page of them as a huge page: an array
// that begins and ends mid-way costs a fault for each small page of its
// first and last two megabytes, and the sheet holds two such arrays for
// every piece of a file (small-page faults of threads in one process wait
// on each other: with them, two threads took 1.6 times less than one
// instead of 1.9).
template <class T>
struct HugePageAllocator {
    using value_type = T;
    static constexpr std::size_t kAlignFrom = kHugePageBytes;

    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kAlignFrom) return static_cast<T*>(::operator new (bytes, std::align_val_t{kHugePageBytes}));
        return static_cast<T*>(::operator new (bytes, std::align_val_t{alignof(T)}));
    }
    void deallocate(T* data, std::size_t count) noexcept {
        const std::size_t bytes = count * sizeof(T);
        ::operator delete (data, std::align_val_t{bytes >= kAlignFrom ? kHugePageBytes : alignof(T)});
    }
    template <class U>
    bool operator==(const HugePageAllocator<U>&) const noexcept {
        return true;
    }
};

// Asks the system to back a large, freshly reserved buffer with huge pages
// where it can: filling hundreds of megabytes page by page otherwise costs
// more in page faults than the work itself. Does nothing elsewhere.
void adviseLargeBuffer(const void* data, std::size_t size);

// Has the system back a large, freshly reserved buffer with memory now,
// the pages of each of `parts` equal stretches on a thread of its own, so
// that clearing the fresh pages is shared between the cores instead of
// falling on the first thread that writes. The contents stay as they were.
// Does nothing elsewhere or for small buffers.
void populateLargeBuffer(const void* data, std::size_t size, std::size_t parts);

// Gives the whole pages between begin and end back to the system, which
// reads them as zeros from then on: for stretches of a large buffer that
// hold nothing any more. Does nothing elsewhere or for small stretches.
void releaseUnusedPages(char* begin, char* end);

// Tells the system that the whole pages of a buffer kept for later hold
// nothing needed: it may take them back when memory runs short, and then
// gives fresh pages on the next write. Until then they are written again
// without a fault. Does nothing elsewhere.
void releaseContentsLazily(char* data, std::size_t size);
// Whether releaseContentsLazily does anything on this system.
bool canReleaseContentsLazily();

}  // namespace worvanta::engine
