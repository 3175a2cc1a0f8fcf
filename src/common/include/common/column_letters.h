#pragma once
#include <cstddef>
#include <string>

namespace worvanta {

// The spreadsheet's name of a zero-based column: A to Z, then AA to AZ, BA,
// ... ZZ, AAA and so on.
inline std::string columnLetters(std::size_t column) {
    std::string letters;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

}  // namespace worvanta
