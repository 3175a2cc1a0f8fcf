#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace worvanta::engine {

// How the reader looks for the bytes that matter to it: one byte at a time
// through a table, or 16 (SSE2) or 32 (AVX2) bytes at a time. Every way
// gives the same answer; only the speed differs.
enum class ScanWay { Scalar, Sse2, Avx2 };

// The fastest way this processor and build allow.
ScanWay fastestScanWay();
// Every way this processor and build allow, Scalar first.
std::vector<ScanWay> availableScanWays();
const char* scanWayName(ScanWay way);

// The bytes a reader stops at: every byte below 0x20, the comma, the double
// quote, the reverse solidus, and up to two more bytes of its choice.
struct StopBytes {
    unsigned char extra[2] = {',', ','};  // ',' stands for "none"

    bool contains(unsigned char byte) const {
        return byte < 0x20 || byte == ',' || byte == '"' || byte == '\\' || byte == extra[0] || byte == extra[1];
    }
};

// Finds the stop bytes of a text from left to right. Works on blocks of 64
// bytes: the positions of the stop bytes of one block are found at once and
// kept as a bit mask, so that finding the next one is a bit scan.
class StopByteFinder {
public:
    StopByteFinder(std::string_view text, const StopBytes& stops, ScanWay way);

    // The first stop byte at or after `at`, or the end of the text. Calls
    // must not go backwards.
    const char* next(const char* at) {
        if (blockMask_ == nullptr) {
            while (at < end_ && !stopTable_[static_cast<unsigned char>(*at)]) ++at;
            return at < end_ ? at : end_;
        }
        for (;;) {
            if (at >= blockEnd_) {
                if (at >= end_) return end_;
                load(at);
            }
            const std::uint64_t mask = mask_ >> (at - block_);
            if (mask != 0) return at + countTrailingZeros(mask);
            at = blockEnd_;
        }
    }

private:
    using BlockMask = std::uint64_t (*)(const char* block, const StopBytes& stops);

    static int countTrailingZeros(std::uint64_t mask) {
#if defined(__GNUC__)
        return __builtin_ctzll(mask);
#else
        int count = 0;
        while ((mask & 1) == 0) {
            mask >>= 1;
            ++count;
        }
        return count;
#endif
    }

    void load(const char* at);

    const char* block_;
    const char* blockEnd_;
    const char* end_;
    std::uint64_t mask_ = 0;
    StopBytes stops_;
    BlockMask blockMask_ = nullptr;  // none: one byte at a time through the table
    bool stopTable_[256] = {};
};

}  // namespace worvanta::engine
