#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace worvanta::engine {

// memmove for the short texts of cells and payload members, without a call:
// every byte is loaded before any is stored, so source and destination may
// overlap, and nothing outside [dst, dst + n) is written, so threads that
// write neighbouring stretches of one buffer never touch each other's.
inline void copyShort(char* dst, const char* src, std::size_t n) {
    if (n > 16) {
        std::memmove(dst, src, n);
    } else if (n >= 8) {
        std::uint64_t head;
        std::uint64_t tail;
        std::memcpy(&head, src, 8);
        std::memcpy(&tail, src + n - 8, 8);
        std::memcpy(dst, &head, 8);
        std::memcpy(dst + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, src, 4);
        std::memcpy(&tail, src + n - 4, 4);
        std::memcpy(dst, &head, 4);
        std::memcpy(dst + n - 4, &tail, 4);
    } else if (n > 0) {
        const char first = src[0];
        const char middle = src[n / 2];
        const char last = src[n - 1];
        dst[0] = first;
        dst[n / 2] = middle;
        dst[n - 1] = last;
    }
}

}  // namespace worvanta::engine
