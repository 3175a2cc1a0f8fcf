#include "engine/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace worvanta::engine {

namespace {

// Only whether a stretch holds an odd number of quotes matters: with SSE2
// each of 16 byte places keeps the parity of the quotes seen there (a
// compare and an exclusive or per 16 bytes), folded at the end; elsewhere,
// and for the last bytes, one byte at a time. A text full of quoted fields
// would otherwise cost a library call for each quote.
bool oddQuotes(std::string_view text) {
    std::size_t at = 0;
    unsigned parity = 0;
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i quotes = _mm_set1_epi8('"');
    __m128i places = _mm_setzero_si128();
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        places = _mm_xor_si128(places, _mm_cmpeq_epi8(bytes, quotes));
    }
    for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(places)); mask != 0; mask &= mask - 1) parity ^= 1u;
#endif
    for (; at < text.size(); ++at) parity ^= text[at] == '"' ? 1u : 0u;
    return parity != 0;
}

// The first row start at or after `from`, given whether `from` lies inside
// a quoted section; the text's end when there is none.
std::size_t nextRowStart(std::string_view text, std::size_t from, bool inside) {
    for (std::size_t at = from; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            inside = !inside;
        } else if (!inside) {
            if (c == '\n') return at + 1;
            if (c == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')) return at + 1;
        }
    }
    return text.size();
}

}  // namespace

std::size_t engineThreadCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores, 1, 64);
}

std::size_t pieceCount(std::size_t size, std::size_t threads, std::size_t minPiece) {
    if (threads <= 1) return 1;
    return std::clamp<std::size_t>(size / std::max<std::size_t>(minPiece, 1), 1, threads * kPiecesPerThread);
}

std::vector<std::size_t> cutAtRowStarts(std::string_view text, std::size_t count, std::size_t threads) {
    count = std::max<std::size_t>(count, 1);
    // Quotes in each even share, their parity found in parallel: the one
    // quick pass that gives the quote state at every share's start.
    std::vector<std::size_t> shareStart(count);
    for (std::size_t i = 0; i < count; ++i) shareStart[i] = text.size() / count * i;
    std::vector<char> odd(count);
    runInParallel(count, threads, [&](std::size_t i) {
        const std::size_t end = i + 1 < count ? shareStart[i + 1] : text.size();
        odd[i] = oddQuotes(text.substr(shareStart[i], end - shareStart[i])) ? 1 : 0;
    });

    std::vector<std::size_t> ends;
    ends.reserve(count);
    bool insideAtShare = false;
    for (std::size_t i = 1; i < count; ++i) {
        insideAtShare ^= odd[i - 1] != 0;
        const std::size_t from = std::max(shareStart[i], ends.empty() ? 0 : ends.back());
        // From an earlier cut, the quotes between the share's start and it
        // were already passed: count again from the cut.
        const bool inside = from == shareStart[i] ? insideAtShare : oddQuotes(text.substr(0, from));
        ends.push_back(nextRowStart(text, from, inside));
    }
    ends.push_back(text.size());
    return ends;
}

void runInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    runInParallel(count, count, work);
}

void runInParallel(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work) {
    std::vector<std::exception_ptr> errors(count);
    std::atomic<std::size_t> next{0};
    const auto takePieces = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    const std::size_t workers = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
    std::vector<std::thread> helpers;
    helpers.reserve(workers - 1);
    for (std::size_t i = 1; i < workers; ++i) {
        try {
            helpers.emplace_back(takePieces);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the others take every piece
        }
    }
    takePieces();
    for (std::thread& helper : helpers) helper.join();
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
}

}  // namespace worvanta::engine
