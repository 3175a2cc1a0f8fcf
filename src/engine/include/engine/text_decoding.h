#pragma once
#include <string>
#include <string_view>

namespace worvanta::engine {

// A file's text as UTF-8: either a view into the bytes it came from (UTF-8
// without a byte-order mark, the usual case, costs no copy) or a converted
// copy held here. Do not copy or move while `text` points into `converted`.
struct DecodedText {
    std::string converted;
    std::string_view text;
};

// Byte-order mark UTF-8, UTF-16 LE or UTF-16 BE first; without one, valid
// UTF-8 stays UTF-8 and anything else is read in the ANSI code page.
// Malformed UTF-8 sequences become U+FFFD, so the result is always valid
// UTF-8. Throws AppError naming the row and the field (as the CSV reader
// counts them, from 1) of half a UTF-16 surrogate pair standing alone.
// A large text is checked on up to `threads` threads.
void decodeToUtf8(std::string_view bytes, DecodedText& decoded, std::size_t threads = 1);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes, std::size_t threads = 1);

}  // namespace worvanta::engine
