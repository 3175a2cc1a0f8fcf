#include "engine/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

namespace worvanta::engine {

namespace {

// Counts the quotes eight bytes at a time: a text full of quoted fields
// would otherwise cost a library call for each of them. Each byte of a
// counter word counts the quotes at its place, up to 255 words at a time.
std::size_t countQuotes(std::string_view text) {
    constexpr std::uint64_t kQuotes = 0x2222222222222222ull;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
    std::size_t count = 0;
    std::size_t at = 0;
    while (at + 8 <= text.size()) {
        std::uint64_t counters = 0;
        for (int words = 0; words < 255 && at + 8 <= text.size(); ++words, at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, sizeof word);
            const std::uint64_t x = word ^ kQuotes;  // a quote becomes a zero byte
            // The high bit of each zero byte, exactly (no borrow between bytes).
            const std::uint64_t zeros = ~(((x & kLow7) + kLow7) | x | kLow7);
            counters += zeros >> 7;
        }
        const std::uint64_t pairs = (counters & kEvenBytes) + ((counters >> 8) & kEvenBytes);
        count += static_cast<std::size_t>((pairs * 0x0001000100010001ull) >> 48);
    }
    for (; at < text.size(); ++at) count += text[at] == '"' ? 1u : 0u;
    return count;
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
    // Quotes before each even share, counted in parallel: the one quick
    // pass that gives the quote state at every share's start.
    std::vector<std::size_t> shareStart(count);
    for (std::size_t i = 0; i < count; ++i) shareStart[i] = text.size() / count * i;
    std::vector<std::size_t> quotes(count);
    runInParallel(count, threads, [&](std::size_t i) {
        const std::size_t end = i + 1 < count ? shareStart[i + 1] : text.size();
        quotes[i] = countQuotes(text.substr(shareStart[i], end - shareStart[i]));
    });

    std::vector<std::size_t> ends;
    ends.reserve(count);
    std::size_t quotesBefore = 0;
    for (std::size_t i = 1; i < count; ++i) {
        quotesBefore += quotes[i - 1];
        const std::size_t from = std::max(shareStart[i], ends.empty() ? 0 : ends.back());
        // From an earlier cut, the quotes between the share's start and it
        // were already passed: count again from the cut.
        const bool inside = from == shareStart[i] ? quotesBefore % 2 != 0 : countQuotes(text.substr(0, from)) % 2 != 0;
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
