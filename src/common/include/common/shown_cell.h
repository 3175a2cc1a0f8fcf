#pragma once
#include <cstddef>
#include <string_view>

namespace worvanta {

// How much of one value a cell shows. The views lay out a cell's whole text
// to elide it: a field of megabytes would hold the window for many seconds.
// The views show this start of it and a mark; copy and export take the
// whole value.
inline constexpr std::size_t kShownCellBytes = 4096;

// The part of a UTF-8 value that a cell shows: the whole value when it is
// short enough, else its first kShownCellBytes bytes, cut before a
// character they would split.
inline std::string_view shownCellPart(std::string_view utf8) {
    if (utf8.size() <= kShownCellBytes) return utf8;
    std::size_t end = kShownCellBytes;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    return utf8.substr(0, end);
}

}  // namespace worvanta
