#pragma once
#include <string_view>

namespace worvanta::engine {

// A byte that a JSON string must escape: the controls below U+0020, the
// quotation mark and the reverse solidus.
inline bool needsJsonEscape(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\'; }

// A text that goes into a JSON string as it stands.
inline bool isJsonPlain(std::string_view text) {
    for (const char c : text)
        if (needsJsonEscape(c)) return false;
    return true;
}

}  // namespace worvanta::engine
