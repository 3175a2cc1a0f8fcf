#include "engine/text_decoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/app_error.h"
#include "common/utf8_encoding.h"
#include "engine/parallel_parts.h"
#include "os/ansi_code_page.h"

namespace worvanta::engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the well-formed UTF-8 sequence at bytes[at], or 0 when malformed
// (overlong forms, surrogates and code points beyond U+10FFFF included).
std::size_t sequenceLength(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    const std::size_t left = bytes.size() - at;
    const auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && continuation(at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !continuation(at + 1) || !continuation(at + 2)) return 0;
        const unsigned char second = byte(at + 1);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0)) return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !continuation(at + 1) || !continuation(at + 2) || !continuation(at + 3)) return 0;
        const unsigned char second = byte(at + 1);
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) return 0;
        return 4;
    }
    return 0;
}

bool eightAsciiBytes(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return (word & 0x8080808080808080ull) == 0;
}

// Four words at once: most files are ASCII for long stretches.
bool thirtyTwoAsciiBytes(const char* at) {
    std::uint64_t words[4];
    std::memcpy(words, at, sizeof words);
    return ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) == 0;
}

std::string sanitizedUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = sequenceLength(bytes, at);
        if (length == 0) {
            appendUtf8(out, kReplacement);
            ++at;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}

// Where the text's end falls as the CSV reader counts: its row (a line end
// outside quotes starts the next) and its field, both from 1.
struct TextPosition {
    std::size_t row = 1;
    std::size_t column = 1;
};

TextPosition positionAtEnd(std::string_view text) {
    TextPosition position;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            ++position.column;
        } else if (!quoted && (c == '\r' || c == '\n')) {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++position.row;
            position.column = 1;
        }
    }
    return position;
}

std::string hexUnit(char32_t unit) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) text.push_back(kDigits[(unit >> shift) & 0xF]);
    return text;
}

// Half of a surrogate pair stands for no character: reading it as U+FFFD
// would store a value the file never held, so the file is refused there.
[[noreturn]] void refuseLoneSurrogate(const std::string& before, char32_t unit) {
    const TextPosition at = positionAtEnd(before);
    throw AppError("Fisierul UTF-16 are pe randul " + std::to_string(at.row) + ", coloana " +
                   std::to_string(at.column) + " o jumatate de pereche surogat (" + hexUnit(unit) +
                   ") fara cealalta jumatate, deci nu este text valid; nu s-a citit nimic.");
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const char32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) refuseLoneSurrogate(out, unit);
        appendUtf8(out, unit);
    }
    if (bytes.size() % 2 != 0) appendUtf8(out, kReplacement);
    return out;
}

bool startsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// Whether every sequence that begins in [at, end) is well-formed; one that
// begins there may end beyond.
bool validStretch(std::string_view bytes, std::size_t at, std::size_t end) {
    while (at < end) {
        while (at + 32 <= end && thirtyTwoAsciiBytes(bytes.data() + at)) at += 32;
        if (at + 8 <= end && eightAsciiBytes(bytes.data() + at)) {
            at += 8;
            continue;
        }
        if (at >= end) break;
        const std::size_t length = sequenceLength(bytes, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

bool isValidUtf8(std::string_view bytes, std::size_t threads) {
    constexpr std::size_t kMinShare = std::size_t{4} << 20;
    const std::size_t shares = std::clamp<std::size_t>(bytes.size() / kMinShare, 1, std::max<std::size_t>(threads, 1));
    if (shares == 1) return validStretch(bytes, 0, bytes.size());
    // Each share starts at a byte that can begin a sequence: a well-formed
    // sequence never runs past such a byte, so the shares are checked apart.
    // Four continuation bytes in a row are malformed anyway: the share that
    // starts at the fourth one finds it.
    std::vector<std::size_t> starts(shares + 1, bytes.size());
    for (std::size_t i = 0; i < shares; ++i) {
        std::size_t at = bytes.size() / shares * i;
        for (int moved = 0; moved < 3 && at < bytes.size() && isContinuation(bytes[at]) && i > 0; ++moved) ++at;
        starts[i] = at;
    }
    std::vector<char> valid(shares, 0);
    runInParallel(shares, [&](std::size_t i) {
        valid[i] = validStretch(bytes, starts[i], std::max(starts[i], starts[i + 1])) ? 1 : 0;
    });
    return std::all_of(valid.begin(), valid.end(), [](char ok) { return ok != 0; });
}

void decodeToUtf8(std::string_view bytes, DecodedText& decoded, std::size_t threads) {
    decoded.converted.clear();
    if (startsWith(bytes, "\xEF\xBB\xBF")) {
        const std::string_view rest = bytes.substr(3);
        if (isValidUtf8(rest, threads)) {
            decoded.text = rest;
            return;
        }
        decoded.converted = sanitizedUtf8(rest);
    } else if (startsWith(bytes, "\xFF\xFE")) {
        decoded.converted = utf16ToUtf8(bytes.substr(2), false);
    } else if (startsWith(bytes, "\xFE\xFF")) {
        decoded.converted = utf16ToUtf8(bytes.substr(2), true);
    } else if (isValidUtf8(bytes, threads)) {
        // Without a byte-order mark, well-formed UTF-8 is UTF-8: reading it in
        // the ANSI code page would corrupt every letter beyond ASCII.
        decoded.text = bytes;
        return;
    } else {
        decoded.converted = os::ansiToUtf8(bytes);
    }
    decoded.text = decoded.converted;
}

}  // namespace worvanta::engine
