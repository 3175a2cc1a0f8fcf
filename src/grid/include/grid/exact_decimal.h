#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace worvanta::grid {

// A 128-bit whole number (GCC and Clang on 64-bit targets, MinGW included).
__extension__ typedef __int128 Int128;

// A decimal value held exactly: mantissa x 10^-scale, up to 38 digits. Sums
// and comparisons of amounts are done on these, never on doubles, so that
// 0.1 + 0.2 is 0.3 and a long column of cents adds up to the cent.
struct ExactDecimal {
    Int128 mantissa = 0;
    int scale = 0;  // digits after the decimal point, 0 to kMaxScale
};

inline constexpr int kMaxScale = 38;

// The server's text of a number: [-]digits[.digits][e[+|-]digits]. False
// for NaN, the infinities, text of another shape and values that do not fit
// 38 digits; the caller then goes on with a double (serverDouble).
bool readServerDecimal(std::string_view raw, ExactDecimal& value);

// The server's text as a double, for the values that readServerDecimal
// refuses: NaN, -Infinity, Infinity, and magnitudes beyond 38 digits.
// False for text that is no number at all.
bool serverDouble(std::string_view raw, double& value);

// A number as the user types it: the invariant form ("68218.72", an
// exponent allowed) or the regional form with its decimal separator and,
// between groups of three digits, its thousands separator ("68.218,72").
// Spaces around it are ignored.
bool readTypedDecimal(std::string_view text, std::string_view decimalSeparator, std::string_view thousandsSeparator,
                      ExactDecimal& value);

// -1, 0 or 1; values whose common scale does not fit are compared as doubles.
int compareDecimals(const ExactDecimal& a, const ExactDecimal& b);

// a x 10^(to - a.scale), false when it does not fit (to >= a.scale).
bool rescale(const ExactDecimal& a, int to, ExactDecimal& out);

double toDouble(const ExactDecimal& value);

// The value with all the digits of its scale after the decimal separator
// and the thousands separator between groups of three whole digits.
std::string formatDecimal(const ExactDecimal& value, std::string_view decimalSeparator,
                          std::string_view thousandsSeparator);

}  // namespace worvanta::grid
