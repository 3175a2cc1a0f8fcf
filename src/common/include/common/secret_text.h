#pragma once
#include <cstddef>
#include <string>

namespace worvanta {

// Overwrites a text's bytes and empties it, so that a password the program
// held does not stay behind in memory it gives back. The writes go through a
// volatile pointer so that the compiler keeps them.
inline void wipeText(std::string& text) noexcept {
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = '\0';
    text.clear();
}

}  // namespace worvanta
