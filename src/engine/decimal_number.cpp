/*
 * Reads a decimal number into a sign, up to 15 significant digits and the power of ten of its
 * first digit, accepting a sign, separator and exponent only as the given DecimalSyntax allows.
 * appendGeneral writes such a number back in a general form. readDecimal fills exactly what
 * appendGeneral relies on: the digits without leading or trailing zeros, digitCount and exponent.
 */
#include "engine/decimal_number.h"

#include "common/ascii_digit.h"

namespace worvanta::engine {

namespace {

// At most 15 significant digits are kept; a number with a non-zero digit beyond them is refused.
constexpr int kMaxDigits = 15;
// Numbers whose first significant digit lies beyond 10 to the power ±307 are refused.
constexpr int kMaxExponent = 307;

}  // namespace

bool readDecimal(std::string_view text, const DecimalSyntax& syntax, DecimalNumber& number) {
    number = DecimalNumber{};
    std::size_t at = 0;
    const std::size_t size = text.size();
    if (syntax.sign && at < size && (text[at] == '+' || text[at] == '-')) {
        number.negative = text[at] == '-';
        ++at;
    }

    // Mantissa: significant digits from the first non-zero one to the last.
    // Counted in size_t: a field may hold more digits than an int counts.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    constexpr auto kMax = static_cast<std::size_t>(kMaxDigits);
    std::size_t integerDigits = 0;
    std::size_t mantissaDigits = 0;
    std::size_t firstSignificant = kNone;  // position among mantissa digits
    std::size_t lastNonZero = 0;
    bool inFraction = false;
    while (at < size) {
        const char c = text[at];
        if (isDigit(c)) {
            if (c != '0') {
                if (firstSignificant == kNone) firstSignificant = mantissaDigits;
                // A non-zero digit 15 or more places after the first significant one fails the
                // read; zeros there are only counted, so "1234567890123450000" still reads.
                if (mantissaDigits - firstSignificant >= kMax) return false;
                lastNonZero = mantissaDigits;
            }
            if (firstSignificant != kNone && mantissaDigits - firstSignificant < kMax)
                number.digits[mantissaDigits - firstSignificant] = c;
            ++mantissaDigits;
            if (!inFraction) ++integerDigits;
            ++at;
        } else if (!inFraction && !syntax.decimalSeparator.empty() && c == syntax.decimalSeparator[0] &&
                   text.substr(at, syntax.decimalSeparator.size()) == syntax.decimalSeparator) {
            // Only the first separator starts the fraction; a second one ends the mantissa and
            // then fails the end-of-text check.
            inFraction = true;
            at += syntax.decimalSeparator.size();
        } else {
            break;
        }
    }
    // At least one digit is needed: "." and "-" alone fail, while ".5" and "5." read.
    if (mantissaDigits == 0) return false;

    long exponent = 0;
    if (syntax.exponent && at < size && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < size && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        const std::size_t exponentStart = at;
        while (at < size && isDigit(text[at])) {
            // Accumulation stops once the exponent reaches 100000, so the long cannot overflow;
            // such values then fail the range check below.
            if (exponent < 100000) exponent = exponent * 10 + (text[at] - '0');
            ++at;
        }
        if (at == exponentStart) return false;
        if (negativeExponent) exponent = -exponent;
    }
    // The whole text must be consumed; for example, "12abc" fails.
    if (at != size) return false;

    // All-zero mantissas such as "-0.00" read as an unsigned zero with no digits stored.
    if (firstSignificant == kNone) {
        number.negative = false;  // zero has no sign
        return true;
    }
    // Trailing zeros are dropped: "1200" keeps the 2 digits "12".
    number.digitCount = static_cast<int>(lastNonZero - firstSignificant + 1);
    // This is the power of ten of the first significant digit. "0.00123" has 1 integer digit and
    // its first significant digit at place 3, giving -3; "12.5e2" gives 2 - 1 - 0 + 2 = 3.
    const long long scale =
        static_cast<long long>(integerDigits) - 1 - static_cast<long long>(firstSignificant) + exponent;
    if (scale > kMaxExponent || scale < -kMaxExponent) return false;
    number.exponent = static_cast<int>(scale);
    return true;
}

void appendGeneral(const DecimalNumber& number, std::string_view decimalSeparator, std::string& out) {
    if (number.digitCount == 0) {
        out.push_back('0');
        return;
    }
    if (number.negative) out.push_back('-');
    const int count = number.digitCount;
    const int exponent = number.exponent;
    // Exponents of 15 or more, or below -5, are written in scientific form: digits "123" with
    // exponent 20 give "1.23E20", and with -7 give "1.23E-7".
    if (exponent >= kMaxDigits || exponent < -5) {
        out.push_back(number.digits[0]);
        if (count > 1) {
            out.append(decimalSeparator);
            out.append(number.digits + 1, static_cast<std::size_t>(count - 1));
        }
        out.push_back('E');
        out.append(std::to_string(exponent));
        return;
    }
    if (exponent >= 0) {
        // The integer part is exponent + 1 digits, padded with zeros: "12" at exponent 3 gives
        // "1200", and "125" at exponent 0 gives "1.25".
        for (int i = 0; i <= exponent; ++i) out.push_back(i < count ? number.digits[i] : '0');
        if (count > exponent + 1) {
            out.append(decimalSeparator);
            out.append(number.digits + exponent + 1, static_cast<std::size_t>(count - exponent - 1));
        }
        return;
    }
    // Exponents -1 to -5 write "0", the separator, then -exponent-1 zeros: "123" at exponent -3
    // gives "0.00123".
    out.push_back('0');
    out.append(decimalSeparator);
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(number.digits, static_cast<std::size_t>(count));
}

}  // namespace worvanta::engine
