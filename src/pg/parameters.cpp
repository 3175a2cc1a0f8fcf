/*
 * Rewrites a statement's `:name` parameters to `$n` placeholders by scanning it left to right, and
 * holds the text values bound to those names. Quoted, commented and dollar-quoted runs are copied
 * unchanged. Each scanner helper returns the index one past the run it recognised, or the end of
 * the text when the run never closes, so an unterminated quote swallows the rest of the statement.
 * Parameters keeps one optional text per name, in the order ParsedStatement found them, and every
 * lookup goes through sameName, so a name may be written in any case.
 */
#include "pg/parameters.h"

#include "common/ascii_digit.h"
#include "common/secret_text.h"
#include "pg/db_error.h"
#include "pg/names.h"

namespace worvanta::pg {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isHighByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// What may continue an SQL identifier (a keyword before a quote, a name
// before a dollar sign): then the quote or dollar opens nothing.
bool isIdentifierChar(char c) { return isAsciiLetter(c) || isDigit(c) || c == '_' || c == '$' || isHighByte(c); }
bool isTagStart(char c) { return isAsciiLetter(c) || c == '_' || isHighByte(c); }
bool isTagChar(char c) { return isTagStart(c) || isDigit(c); }

bool isParamStart(char c) { return isAsciiLetter(c) || c == '_'; }
bool isParamChar(char c) { return isAsciiLetter(c) || isDigit(c) || c == '_'; }

// End (one past) of a quoted run starting at `open` (the quote itself).
std::size_t endOfQuoted(std::string_view s, std::size_t open, bool backslashEscapes) {
    const char quote = s[open];
    std::size_t i = open + 1;
    while (i < s.size()) {
        if (backslashEscapes && s[i] == '\\') {
            i += 2;
        } else if (s[i] == quote) {
            // A doubled quote stays inside the run: for 'it''s' both quotes are skipped together,
            // and the scan ends after the final quote.
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
            } else {
                return i + 1;
            }
        } else {
            ++i;
        }
    }
    return s.size();
}

std::size_t endOfBlockComment(std::string_view s, std::size_t open) {
    int depth = 0;
    std::size_t i = open;
    while (i + 1 < s.size()) {
        if (s[i] == '/' && s[i + 1] == '*') {
            ++depth;
            i += 2;
        } else if (s[i] == '*' && s[i + 1] == '/') {
            i += 2;
            if (--depth == 0) return i;
        } else {
            ++i;
        }
    }
    return s.size();
}

// End of a dollar-quoted body when `open` starts a $tag$, else npos.
std::size_t endOfDollarQuoted(std::string_view s, std::size_t open) {
    std::size_t i = open + 1;
    // A tag may be empty, and it cannot start with a digit: `$$` and `$fn$` both open a body,
    // while `$1` returns npos because the digit stops the tag before any closing `$`.
    if (i < s.size() && isTagStart(s[i])) {
        while (i < s.size() && isTagChar(s[i])) ++i;
    }
    if (i >= s.size() || s[i] != '$') return std::string_view::npos;
    const std::string_view tag = s.substr(open, i - open + 1);
    // The body ends at the next occurrence of the same tag, including both dollars; when there is
    // none, the rest of the statement is the body.
    const std::size_t close = s.find(tag, i + 1);
    return close == std::string_view::npos ? s.size() : close + tag.size();
}

}  // namespace

ParsedStatement::ParsedStatement(std::string_view s) {
    sql_.reserve(s.size());
    std::size_t i = 0;
    auto copyTo = [&](std::size_t end) {
        sql_.append(s.substr(i, end - i));
        i = end;
    };
    while (i < s.size()) {
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        const char prev = i > 0 ? s[i - 1] : '\0';
        if (c == '\'') {
            // An escape string is an E or e directly before the quote that does not itself end a
            // longer identifier. `E'\n'` takes backslash escapes, while `date'x'` does not.
            const bool escapeString = (prev == 'E' || prev == 'e') && (i < 2 || !isIdentifierChar(s[i - 2]));
            copyTo(endOfQuoted(s, i, escapeString));
        } else if (c == '"') {
            copyTo(endOfQuoted(s, i, false));
        } else if (c == '-' && next == '-') {
            const std::size_t eol = s.find('\n', i);
            copyTo(eol == std::string_view::npos ? s.size() : eol);
        } else if (c == '/' && next == '*') {
            copyTo(endOfBlockComment(s, i));
        } else if (c == '$' && !isIdentifierChar(prev)) {
            const std::size_t end = endOfDollarQuoted(s, i);
            copyTo(end == std::string_view::npos ? i + 1 : end);
        } else if (c == ':' && next == ':') {
            // A cast is copied whole, so `x::text` is never read as the parameter `:text`.
            copyTo(i + 2);
        } else if (c == ':' && isParamStart(next)) {
            std::size_t end = i + 1;
            while (end < s.size() && isParamChar(s[end])) ++end;
            const std::string_view name = s.substr(i + 1, end - i - 1);
            std::size_t index = 0;
            while (index < names_.size() && !sameName(names_[index], name)) ++index;
            if (index == names_.size()) names_.emplace_back(name);
            sql_ += '$';
            sql_ += std::to_string(index + 1);
            i = end;
        } else {
            copyTo(i + 1);
        }
    }
}

Parameters::Parameters(std::vector<std::string> names) : names_(std::move(names)), values_(names_.size()) {}

std::size_t Parameters::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (sameName(names_[i], name)) return i;
    }
    throw DbError("Parametrul " + std::string(name) + " nu exista in instructiune");
}

void Parameters::set(std::string_view name, std::string value) {
    // Replace the string rather than assign into it: assigning a short value
    // would keep the old buffer, and a payload can be a gigabyte.
    std::optional<std::string>& slot = values_[indexOf(name)];
    slot.reset();
    slot.emplace(std::move(value));
}

void Parameters::setNull(std::string_view name) { values_[indexOf(name)].reset(); }

void Parameters::wipe(std::string_view name) {
    std::optional<std::string>& value = values_[indexOf(name)];
    if (value) wipeText(*value);
    value.reset();
}

// Swapping into a fresh local moves the buffer out of the slot, which is left as an empty text
// rather than null. Without `take`, the buffer is freed when `released` goes out of scope.
void Parameters::releaseValues(const std::function<void(std::string&&)>& take) {
    for (auto& value : values_) {
        if (!value) continue;
        std::string released;
        released.swap(*value);
        if (take) take(std::move(released));
    }
}

}  // namespace worvanta::pg
