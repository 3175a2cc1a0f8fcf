/*
 * Finds the positions of CSV stop bytes in a text, 64 bytes at a time, as one bit per byte in a
 * 64-bit mask. Each full block is tested with AVX2, SSE2 or a plain loop, chosen once per finder
 * when it is built, and the last bytes of a text always use the plain loop. The list of usable
 * ways goes from slowest to fastest, so the fastest is the last entry.
 */
#include "engine/byte_scan.h"

#if defined(__SSE2__) || defined(_M_X64)
#define WORVANTA_HAVE_SSE2 1
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define WORVANTA_HAVE_AVX2 1
#include <immintrin.h>
#endif

namespace worvanta::engine {

namespace {

// One mask bit per byte, so a block can never be larger than the 64 bits of the mask.
constexpr std::size_t kBlock = 64;

// Bit i is set when byte i is a stop byte, so a stop at offset 5 gives bit 5. The size must be at
// most kBlock, or the shift overflows.
std::uint64_t scalarMask(const char* block, std::size_t size, const StopBytes& stops) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (stops.contains(static_cast<unsigned char>(block[i]))) mask |= std::uint64_t{1} << i;
    return mask;
}

#ifdef WORVANTA_HAVE_SSE2
// The same mask as scalarMask, built from four 16-byte loads: the chunk at offset i fills bits i
// to i+15. For example, a comma at offset 20 is bit 4 of the chunk at 16, which becomes bit 20.
std::uint64_t sse2BlockMask(const char* block, const StopBytes& stops) {
    const __m128i controlMax = _mm_set1_epi8(0x1F);
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i extra0 = _mm_set1_epi8(static_cast<char>(stops.extra[0]));
    const __m128i extra1 = _mm_set1_epi8(static_cast<char>(stops.extra[1]));
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < kBlock; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
        // Unsigned "below 0x20": the minimum with 0x1F leaves such bytes unchanged.
        __m128i hits = _mm_cmpeq_epi8(_mm_min_epu8(bytes, controlMax), bytes);
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, comma));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, quote));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, backslash));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, extra0));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, extra1));
        // The 16 movemask bits, one per byte, are shifted to their chunk's place in the block.
        mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(hits)) & 0xFFFFu) << i;
    }
    return mask;
}
#endif

#ifdef WORVANTA_HAVE_AVX2
// The target attribute lets this build without AVX2 for the whole program. It may only run where
// processorHasAvx2 holds.
__attribute__((target("avx2"))) std::uint64_t avx2BlockMask(const char* block, const StopBytes& stops) {
    const __m256i controlMax = _mm256_set1_epi8(0x1F);
    const __m256i comma = _mm256_set1_epi8(',');
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i backslash = _mm256_set1_epi8('\\');
    const __m256i extra0 = _mm256_set1_epi8(static_cast<char>(stops.extra[0]));
    const __m256i extra1 = _mm256_set1_epi8(static_cast<char>(stops.extra[1]));
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < kBlock; i += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + i));
        __m256i hits = _mm256_cmpeq_epi8(_mm256_min_epu8(bytes, controlMax), bytes);
        hits = _mm256_or_si256(hits, _mm256_cmpeq_epi8(bytes, comma));
        hits = _mm256_or_si256(hits, _mm256_cmpeq_epi8(bytes, quote));
        hits = _mm256_or_si256(hits, _mm256_cmpeq_epi8(bytes, backslash));
        hits = _mm256_or_si256(hits, _mm256_cmpeq_epi8(bytes, extra0));
        hits = _mm256_or_si256(hits, _mm256_cmpeq_epi8(bytes, extra1));
        // Casting to 32 bits unsigned first stops a hit in byte 31, which makes the int negative,
        // from sign-extending into the upper 32 bits.
        mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(hits))) << i;
    }
    return mask;
}

// Asked once, on the first call, then cached in a thread-safe static.
bool processorHasAvx2() {
    // Also checks that the system saves the 256-bit registers.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

ScanWay fastestScanWay() {
    const std::vector<ScanWay> ways = availableScanWays();
    // Never empty, since Scalar is always listed first.
    return ways.back();
}

std::vector<ScanWay> availableScanWays() {
    std::vector<ScanWay> ways{ScanWay::Scalar};
#ifdef WORVANTA_HAVE_SSE2
    ways.push_back(ScanWay::Sse2);
#endif
#ifdef WORVANTA_HAVE_AVX2
    // The SSE2 build-time test is enough, but AVX2 also needs this run-time check.
    if (processorHasAvx2()) ways.push_back(ScanWay::Avx2);
#endif
    return ways;
}

const char* scanWayName(ScanWay way) {
    switch (way) {
        case ScanWay::Sse2:
            return "sse2";
        case ScanWay::Avx2:
            return "avx2";
        case ScanWay::Scalar:
            break;
    }
    // Scalar and any value outside the enum both get this name.
    return "scalar";
}

StopByteFinder::StopByteFinder(std::string_view text, const StopBytes& stops, ScanWay way)
    : block_(text.data()), blockEnd_(text.data()), end_(text.data() + text.size()), stops_(stops) {
    // A 256-entry lookup table, filled once per finder.
    for (int byte = 0; byte < 256; ++byte) stopTable_[byte] = stops.contains(static_cast<unsigned char>(byte));
#ifdef WORVANTA_HAVE_SSE2
    if (way == ScanWay::Sse2) blockMask_ = sse2BlockMask;
#endif
#ifdef WORVANTA_HAVE_AVX2
    // If AVX2 is asked for but the processor lacks it, the block function is left as it was.
    if (way == ScanWay::Avx2 && processorHasAvx2()) blockMask_ = avx2BlockMask;
#endif
    (void)way;
}

void StopByteFinder::load(const char* at) {
    block_ = at;
    const auto left = static_cast<std::size_t>(end_ - at);
    // For example, with 100 bytes a load at offset 64 leaves 36 bytes, so this is the 36-bit
    // scalar tail.
    if (left >= kBlock) {
        blockEnd_ = at + kBlock;
        mask_ = blockMask_(at, stops_);
    } else {
        // The last bytes: never read past the end of the text.
        blockEnd_ = end_;
        mask_ = scalarMask(at, left, stops_);
    }
}

}  // namespace worvanta::engine
