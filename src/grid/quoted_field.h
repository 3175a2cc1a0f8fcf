#pragma once
#include <string>
#include <string_view>

namespace worvanta::grid {

// Appends a field in double quotes, its own quotes doubled: how both the
// clipboard's tab-separated text and the CSV export quote a field.
inline void appendQuotedField(std::string& out, std::string_view value) {
    out.push_back('"');
    for (char c : value) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace worvanta::grid
