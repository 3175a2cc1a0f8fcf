#include "engine/parallel_parts.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

namespace worvanta::engine {

namespace {

std::size_t countQuotes(std::string_view text) {
    std::size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        const void* found = std::memchr(at, '"', static_cast<std::size_t>(end - at));
        if (found == nullptr) break;
        ++count;
        at = static_cast<const char*>(found) + 1;
    }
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

std::vector<std::size_t> cutAtRowStarts(std::string_view text, std::size_t count) {
    count = std::max<std::size_t>(count, 1);
    // Quotes before each even share, counted in parallel: the one quick
    // pass that gives the quote state at every share's start.
    std::vector<std::size_t> shareStart(count);
    for (std::size_t i = 0; i < count; ++i) shareStart[i] = text.size() / count * i;
    std::vector<std::size_t> quotes(count);
    runInParallel(count, [&](std::size_t i) {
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
    std::vector<std::exception_ptr> errors(count);
    const auto guarded = [&](std::size_t i) {
        try {
            work(i);
        } catch (...) {
            errors[i] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(count > 0 ? count - 1 : 0);
    for (std::size_t i = 1; i < count; ++i) {
        try {
            threads.emplace_back(guarded, i);
        } catch (const std::system_error&) {
            guarded(i);  // no thread to be had: the work still gets done
        }
    }
    if (count > 0) guarded(0);
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
}

}  // namespace worvanta::engine
