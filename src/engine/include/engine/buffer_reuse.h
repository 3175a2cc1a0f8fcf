#pragma once
#include <cstddef>
#include <string>
#include <utility>

namespace worvanta::engine {

// The large texts of one import (the file's bytes, which the sheet keeps,
// and the payload) kept for the next import of about the same size: fresh
// memory from the system costs a page fault and a clearing for every page,
// which for a month-end file is a good part of the engine's own time.
// One text is kept for each kind, and only where the system can take its
// pages back lazily (they hold nothing that matters): under memory pressure
// the system takes them and a later import merely gets fresh pages again.
// Elsewhere nothing is kept, so that no memory is held while no import
// runs.
enum class ReusedText { FileBytes, Payload };

// An empty string with room for at least `capacity` bytes: the kept text of
// that kind when its room is enough and not more than about twice as much,
// otherwise a new one (and the kept one is freed).
std::string takeReusedText(ReusedText kind, std::size_t capacity);

// Keeps a text no longer needed for the next import, in place of the text
// of that kind kept before. Small texts are simply freed, and every text
// where the system cannot take kept pages back.
void keepForReuse(ReusedText kind, std::string&& text) noexcept;

// Frees the kept texts.
void freeReusedTexts();

// A text that, when it is let go (destroyed, assigned over or released),
// is kept for reuse instead of freed.
class KeptText {
public:
    explicit KeptText(ReusedText kind) : kind_(kind) {}
    ~KeptText() { release(); }
    KeptText(KeptText&&) noexcept = default;
    KeptText& operator=(KeptText&& other) noexcept {
        if (this != &other) {
            release();
            text = std::move(other.text);
        }
        return *this;
    }

    void release() noexcept {
        keepForReuse(kind_, std::move(text));
        text = std::string();
    }

    std::string text;

private:
    ReusedText kind_;
};

}  // namespace worvanta::engine
