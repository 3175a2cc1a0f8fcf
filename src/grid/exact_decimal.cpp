/*
 * Reads decimal text into ExactDecimal, a 128-bit mantissa with a scale (the value is mantissa /
 * 10^scale), then compares and formats such values. readDigits does the parsing and readSigned
 * adds a leading sign. readServerDecimal and readTypedDecimal choose the separators and whether an
 * exponent may follow. compareDecimals brings both values to one scale through rescale and falls
 * back to doubles when that would overflow. formatDecimal writes a value back with any pair of
 * separators.
 */
#include "grid/exact_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace worvanta::grid {
namespace {

// 10^38 is below 2^127, so 38 significant digits always fit a signed 128-bit mantissa.
constexpr int kMaxDigits = 38;

Int128 powerOfTen(int exponent) {
    Int128 power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits (with an optional point) and an optional exponent, no sign; the
// digits go through `accept`, which may skip a separator.
bool readDigits(std::string_view text, std::string_view point, std::string_view group, bool exponentAllowed,
                ExactDecimal& value) {
    // Leading zeros are not counted as significant: "000123" takes 3 digits, and "0.5" takes 1.
    Int128 mantissa = 0;
    int digits = 0;       // significant digits taken
    int fraction = 0;     // digits after the point
    bool seenPoint = false;
    bool anyDigit = false;
    int groupRun = -1;    // digits since the last thousands separator; -1 before the first
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (isDigit(c)) {
            anyDigit = true;
            if (mantissa != 0 || c != '0') {
                if (++digits > kMaxDigits) return false;
            }
            mantissa = mantissa * 10 + (c - '0');
            if (seenPoint) ++fraction;
            if (groupRun >= 0 && !seenPoint) ++groupRun;
            ++i;
            continue;
        }
        // The decimal point is tried before the group separator, and only once. A second point
        // ends the digits and makes the text invalid.
        if (!seenPoint && !point.empty() && text.substr(i, point.size()) == point) {
            // When thousands separators came before the point, the last group must have exactly
            // three digits: "1,234.5" passes and "1,23.5" fails.
            if (groupRun >= 0 && groupRun != 3) return false;
            seenPoint = true;
            i += point.size();
            continue;
        }
        if (!seenPoint && !group.empty() && text.substr(i, group.size()) == group) {
            // A thousands separator only between whole digits, in groups of three.
            if (!anyDigit || (groupRun >= 0 && groupRun != 3)) return false;
            groupRun = 0;
            i += group.size();
            continue;
        }
        break;
    }
    if (!anyDigit) return false;
    // Without a point, the final group is checked here: "1,2345" and "1,23" both fail.
    if (groupRun >= 0 && !seenPoint && groupRun != 3) return false;
    int exponent = 0;
    if (i < text.size()) {
        // Anything left over must start an exponent, so "12abc" or a second sign is refused.
        if (!exponentAllowed || (text[i] != 'e' && text[i] != 'E')) return false;
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), exponent);
        // "1e" and "1e-" are refused, as is an exponent followed by other characters.
        if (error != std::errc() || end != text.data() + text.size() || i == text.size()) return false;
        // The exponent is capped before it is negated and subtracted, which keeps scale inside int
        // range.
        if (exponent > 1000) return false;
        if (negative) exponent = -exponent;
    }
    // Example: "1.25e1" has fraction 2 and exponent 1, so scale is 1 and 125 reads as 12.5. "5e3"
    // gives scale -3, and 5 becomes 5000 at scale 0.
    int scale = fraction - exponent;
    if (scale < 0) {
        // A negative scale is turned into zeros appended to the mantissa. The digit count plus
        // those zeros must stay within kMaxDigits.
        if (digits - scale > kMaxDigits && mantissa != 0) return false;
        mantissa *= powerOfTen(-scale);
        scale = 0;
    }
    // Trailing zeros beyond what fits are dropped; they change no value.
    while (scale > kMaxScale && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    if (scale > kMaxScale) return false;
    value.mantissa = mantissa;
    value.scale = scale;
    return true;
}

// Only spaces are removed, not tabs or other white space.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// At most one '+' or '-' is taken. The sign is applied after the magnitude is read, so "-0" reads
// as 0.
bool readSigned(std::string_view text, std::string_view point, std::string_view group, bool exponentAllowed,
                ExactDecimal& value) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!readDigits(text, point, group, exponentAllowed, value)) return false;
    if (negative) value.mantissa = -value.mantissa;
    return true;
}

}  // namespace

// Server text uses '.' as the point, no grouping, an optional exponent, and never a leading '+'.
bool readServerDecimal(std::string_view raw, ExactDecimal& value) {
    if (raw.empty() || raw.front() == '+') return false;
    return readSigned(raw, ".", {}, true, value);
}

// The special words NaN, Infinity and -Infinity are matched exactly. Any other text must be a
// complete number for from_chars.
bool serverDouble(std::string_view raw, double& value) {
    if (raw == "NaN") {
        value = std::nan("");
        return true;
    }
    if (raw == "Infinity" || raw == "-Infinity") {
        value = raw.front() == '-' ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    const auto [end, error] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
    if (error == std::errc::result_out_of_range) {
        // An out-of-range result with a negative exponent is taken as an underflow and becomes 0.
        // Any other out-of-range result becomes an infinity with the text's sign.
        const bool tiny = raw.find("e-") != std::string_view::npos;
        value = tiny ? 0.0 : (raw.front() == '-' ? -HUGE_VAL : HUGE_VAL);
        return true;
    }
    return error == std::errc() && end == raw.data() + raw.size() && !raw.empty();
}

bool readTypedDecimal(std::string_view text, std::string_view decimalSeparator, std::string_view thousandsSeparator,
                      ExactDecimal& value) {
    text = trimmed(text);
    // The invariant form is tried first, then the regional one without an exponent. With ',' as
    // point and '.' as group, "1.000" reads as 1, while "1.000,00" fails the first try and reads
    // as 1000.00.
    if (readSigned(text, ".", {}, true, value)) return true;
    return readSigned(text, decimalSeparator, thousandsSeparator, false, value);
}

// Only raises the scale, multiplying by 10 per step with an overflow check. Example: (15, 1) to
// scale 3 gives (1500, 3), which is 1.500.
bool rescale(const ExactDecimal& a, int to, ExactDecimal& out) {
    if (to < a.scale || to > kMaxScale) return false;
    Int128 result = a.mantissa;
    for (int i = a.scale; i < to; ++i) {
        if (__builtin_mul_overflow(result, 10, &result)) return false;
    }
    out = {result, to};
    return true;
}

double toDouble(const ExactDecimal& value) {
    return static_cast<double>(static_cast<long double>(value.mantissa) / std::pow(10.0L, value.scale));
}

// The result is exact when both values fit at the larger scale. Otherwise it compares their
// long-double quotients converted to double, which can round.
int compareDecimals(const ExactDecimal& a, const ExactDecimal& b) {
    const int scale = std::max(a.scale, b.scale);
    ExactDecimal left;
    ExactDecimal right;
    if (rescale(a, scale, left) && rescale(b, scale, right))
        return left.mantissa < right.mantissa ? -1 : (left.mantissa > right.mantissa ? 1 : 0);
    const double x = toDouble(a);
    const double y = toDouble(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

std::string formatDecimal(const ExactDecimal& value, std::string_view decimalSeparator,
                          std::string_view thousandsSeparator) {
    const bool negative = value.mantissa < 0;
    // The magnitude as unsigned, so that the smallest value negates too.
    __extension__ typedef unsigned __int128 UInt128;
    UInt128 magnitude = negative ? UInt128(0) - static_cast<UInt128>(value.mantissa) : static_cast<UInt128>(value.mantissa);
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    while (static_cast<int>(digits.size()) <= value.scale) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    const std::size_t whole = digits.size() - static_cast<std::size_t>(value.scale);
    std::string out;
    if (negative) out.push_back('-');
    for (std::size_t i = 0; i < whole; ++i) {
        // A separator goes before each group of three counted from the right: "1234567" becomes
        // "1,234,567".
        if (i > 0 && (whole - i) % 3 == 0) out.append(thousandsSeparator);
        out.push_back(digits[i]);
    }
    if (value.scale > 0) {
        out.append(decimalSeparator);
        out.append(digits, whole, std::string::npos);
    }
    return out;
}

}  // namespace worvanta::grid
