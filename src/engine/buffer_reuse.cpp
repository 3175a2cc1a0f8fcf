#include "engine/buffer_reuse.h"

#include <mutex>
#include <utility>

#include "engine/large_buffer.h"

namespace worvanta::engine {

namespace {

// Below this a text is cheap to get fresh and not worth keeping.
constexpr std::size_t kWorthKeeping = std::size_t{16} << 20;

struct KeptTexts {
    std::mutex mutex;
    std::string texts[2];
};

// Never destroyed: a sheet may still be freed while the program ends.
KeptTexts& keptTexts() {
    static KeptTexts* const kept = new KeptTexts;
    return *kept;
}

std::string& slotOf(KeptTexts& kept, ReusedText kind) { return kept.texts[kind == ReusedText::FileBytes ? 0 : 1]; }

bool fits(std::size_t room, std::size_t wanted) { return room >= wanted && room / 2 <= wanted + kWorthKeeping; }

}  // namespace

std::string takeReusedText(ReusedText kind, std::size_t capacity) {
    std::string text;
    {
        KeptTexts& kept = keptTexts();
        const std::lock_guard<std::mutex> lock(kept.mutex);
        text = std::move(slotOf(kept, kind));
        slotOf(kept, kind) = std::string();
    }
    if (!fits(text.capacity(), capacity)) {
        std::string().swap(text);  // freed before the new one is made, never both at once
        text.reserve(capacity);
        adviseLargeBuffer(text.data(), text.capacity());
    }
    text.clear();
    return text;
}

void keepForReuse(ReusedText kind, std::string&& text) noexcept {
    std::string kept = std::move(text);
    if (kept.capacity() < kWorthKeeping || !canReleaseContentsLazily()) return;
    kept.clear();
    releaseContentsLazily(kept.data(), kept.capacity());
    std::string previous;
    {
        KeptTexts& all = keptTexts();
        const std::lock_guard<std::mutex> lock(all.mutex);
        previous = std::exchange(slotOf(all, kind), std::move(kept));
    }
    // `previous` is freed here, outside the lock.
}

void freeReusedTexts() {
    std::string texts[2];
    KeptTexts& kept = keptTexts();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    texts[0] = std::move(kept.texts[0]);
    texts[1] = std::move(kept.texts[1]);
    kept.texts[0] = std::string();
    kept.texts[1] = std::string();
}

}  // namespace worvanta::engine
