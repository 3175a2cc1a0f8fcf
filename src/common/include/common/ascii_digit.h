#pragma once

namespace worvanta {

// The ASCII digits 0 to 9 only (never the locale's idea of a digit).
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace worvanta
