#pragma once
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

// Readable names for the cases of parametrised tests, the same in every
// build: ASCII letters and digits are kept, every other run of characters
// becomes one underscore.
namespace worvanta::testing {

inline std::string caseName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80)
            name.push_back(c);
        else if (!name.empty() && name.back() != '_')
            name.push_back('_');
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? std::string("empty") : name;
}

// For tables whose texts may read alike once cleaned: the case's position first.
inline std::string caseName(std::size_t index, std::string_view text) {
    std::string number = std::to_string(index);
    if (number.size() < 2) number.insert(0, 1, '0');
    return number + "_" + caseName(text);
}

}  // namespace worvanta::testing

#include <gtest/gtest.h>

namespace worvanta::testing {

// Name generators: each case by its printed form (its PrintTo), or with its
// position first where printed forms may read alike once cleaned.
struct PrintedName {
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return caseName(::testing::PrintToString(info.param));
    }
};

struct NumberedName {
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return caseName(info.index, ::testing::PrintToString(info.param));
    }
};

}  // namespace worvanta::testing
