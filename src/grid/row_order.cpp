#include "grid/row_order.h"

#include "common/ascii_case.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace worvanta::grid {
namespace {

// Letters without regard to case first, then the exact bytes, so that the
// order is total and "b" and "B" stay next to each other.
int compareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(asciiLower(a[i]));
        const auto cb = static_cast<unsigned char>(asciiLower(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// The server's text form of a real or numeric value, read with from_chars so
// that it reads the same on every workstation. It takes no leading '+' and
// reads "NaN", "Infinity" and "-Infinity" as the server writes them.
double numberKey(std::string_view raw) {
    if (!raw.empty() && raw.front() == '+') raw.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Beyond a double: a numeric of more than 308 whole digits, or a tiny fraction.
        const std::size_t exponentAt = raw.find_first_of("eE");
        const bool huge = exponentAt != std::string_view::npos
                              ? raw.substr(exponentAt + 1, 1) != "-"
                              : raw.substr(0, raw.find('.')).find_first_of("123456789") != std::string_view::npos;
        const double magnitude = huge ? HUGE_VAL : 0.0;
        return raw.front() == '-' ? -magnitude : magnitude;
    }
    if (error != std::errc() || end == raw.data()) return std::numeric_limits<double>::quiet_NaN();
    return value;
}

// A NaN sorts after every other number, as on the server.
bool numberLess(double a, double b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

// Thrown out of a comparison to leave a sort that is no longer wanted.
struct SortStopped {};

constexpr unsigned kComparisonsBetweenChecks = 1u << 16;

template <class Key, class Less>
void sortByKey(std::vector<int>& rows, const RowSource& source, int column, Qt::SortOrder order, Key key, Less less,
               const std::function<bool()>& stopped) {
    struct Item {
        int row;
        bool null;
        decltype(key(std::string_view{})) value;
    };
    std::vector<Item> items;
    items.reserve(rows.size());
    for (int row : rows) {
        const bool null = source.isNull(row, column);
        items.push_back({row, null, null ? decltype(key(std::string_view{})){} : key(source.raw(row, column))});
    }
    unsigned sinceCheck = 0;
    const auto ascending = [&](const Item& a, const Item& b) {
        if (stopped && ++sinceCheck == kComparisonsBetweenChecks) {
            sinceCheck = 0;
            if (stopped()) throw SortStopped{};
        }
        if (a.null != b.null) return a.null;
        if (a.null) return false;
        return less(a.value, b.value);
    };
    if (order == Qt::AscendingOrder) {
        std::stable_sort(items.begin(), items.end(), ascending);
    } else {
        std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return ascending(b, a); });
    }
    for (std::size_t i = 0; i < items.size(); ++i) rows[i] = items[i].row;
}

void sortByKind(std::vector<int>& rows, const RowSource& source, int column, const GridColumn& columnDef,
                Qt::SortOrder order, const std::function<bool()>& stopped) {
    switch (columnDef.kind) {
        case FieldKind::Integer:
        case FieldKind::BigInt:
            sortByKey(
                rows, source, column, order,
                [](std::string_view raw) {
                    std::int64_t value = 0;
                    std::from_chars(raw.data(), raw.data() + raw.size(), value);
                    return value;
                },
                std::less<std::int64_t>(), stopped);
            return;
        case FieldKind::Float:
            sortByKey(rows, source, column, order, numberKey, numberLess, stopped);
            return;
        case FieldKind::Boolean:
            sortByKey(
                rows, source, column, order, [](std::string_view raw) { return raw == "t"; }, std::less<bool>(),
                stopped);
            return;
        case FieldKind::Date:
        case FieldKind::DateTime:
            // The server's ISO form puts the larger units first.
            sortByKey(
                rows, source, column, order, [](std::string_view raw) { return raw; }, std::less<std::string_view>(),
                stopped);
            return;
        case FieldKind::Text:
        case FieldKind::Memo:
            sortByKey(
                rows, source, column, order, [](std::string_view raw) { return raw; },
                [](std::string_view a, std::string_view b) { return compareText(a, b) < 0; }, stopped);
            return;
    }
}

}  // namespace

bool sortRows(std::vector<int>& rows, const RowSource& source, int column, const GridColumn& columnDef,
              Qt::SortOrder order, const std::function<bool()>& stopped) {
    try {
        sortByKind(rows, source, column, columnDef, order, stopped);
        return true;
    } catch (const SortStopped&) {
        return false;  // `rows` holds its indices in some order
    }
}

}  // namespace worvanta::grid
