/*
 * Fills all eight column vectors in the constructor, so each later raw() call only indexes stored
 * strings and returns a view that stays valid while the object lives. columns() describes the same
 * eight positions in the same order, and isNull reports no cell as null.
 */
#pragma once
// A million-row grid source for the benchmarks: eight columns shaped like a
// payments view, as the server's text, one buffer per column.
#include <string>
#include <vector>

#include "grid/grid_column.h"
#include "grid/row_source.h"

namespace worvanta::bench {

class PaymentRows : public grid::RowSource {
public:
    explicit PaymentRows(int rows) {
        for (int row = 0; row < rows; ++row) {
            const std::string n = std::to_string(row);
            // Ids start at one billion, so row 5 gives "1000000005" and every id has ten digits
            // for any row count below nine billion.
            columns_[0].push_back(std::to_string(1'000'000'000LL + row));
            columns_[1].push_back("RO49AAAA1B31007593840000 member " + std::to_string(row % 977));
            // The fraction is always two digits from 10 to 99: row 123456 gives "23456.16".
            columns_[2].push_back(std::to_string(row % 100000) + "." + std::to_string(10 + row % 90));
            // The month runs 1 to 9 and the day 10 to 19: row 12 gives "2024-04-12".
            columns_[3].push_back("2024-0" + std::to_string(1 + row % 9) + "-1" + std::to_string(row % 10));
            columns_[4].push_back("2023-09-22 08:" + std::to_string(10 + row % 50) + ":41.25+03");
            // Rows divisible by three, row 0 among them, carry a comma and double quotes.
            columns_[5].push_back(row % 3 ? "BUCUROBUXXX" : "RNCBROBU, \"B\"");
            columns_[6].push_back(row % 2 ? "t" : "f");
            columns_[7].push_back("Settlement " + n);
        }
    }
    // Every column gets one entry per row, so column 0's size is the row count.
    int rowCount() const override { return static_cast<int>(columns_[0].size()); }
    int columnCount() const override { return 8; }
    std::string_view raw(int row, int column) const override {
        // The row must be below rowCount() and the column below 8.
        return columns_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    }
    bool isNull(int, int) const override { return false; }

    static grid::GridColumns columns() {
        using grid::ColumnDisplay;
        using worvanta::FieldKind;
        return {{"id", FieldKind::BigInt, 80, ColumnDisplay::Default},
                {"account", FieldKind::Text, 200, ColumnDisplay::Default},
                {"amount", FieldKind::Float, 80, ColumnDisplay::Default},
                {"day", FieldKind::Date, 80, ColumnDisplay::Default},
                {"py_time", FieldKind::DateTime, 120, ColumnDisplay::DateTimeEditor},
                {"bic", FieldKind::Text, 100, ColumnDisplay::Default},
                {"ok", FieldKind::Boolean, 40, ColumnDisplay::Default},
                {"note", FieldKind::Text, 120, ColumnDisplay::Default}};
    }

private:
    std::vector<std::string> columns_[8];
};

}  // namespace worvanta::bench
