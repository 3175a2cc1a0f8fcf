#pragma once
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "grid/exact_decimal.h"
#include "grid/grid_column.h"
#include "grid/row_source.h"

namespace worvanta::grid {

// The cells of a selection, taken at one moment so that a worker can read
// them: blocks of source rows by grid columns. The source must keep its rows
// while they are read.
struct SelectedCells {
    struct Block {
        std::vector<int> sourceRows;
        int left = 0;
        int right = -1;  // inclusive
    };
    const RowSource* source = nullptr;
    std::vector<FieldKind> kinds;  // by grid column
    std::vector<char> skipped;         // by grid column: hidden, not counted
    std::vector<Block> blocks;

    std::size_t cellCount() const;
};

// Count, sum, average, minimum and maximum of a selection. Cells holding a
// value are counted; the numbers of numeric columns (whole and decimal) are
// summed exactly, as decimals. A value beyond 38 digits, or a sum that grows
// beyond them, turns the figures into doubles, marked as approximate. NaN
// and the infinities are counted but not summed.
struct SelectionTotals {
    std::size_t cells = 0;    // selected cells (null ones too)
    std::size_t values = 0;   // of them, the cells holding a value
    std::size_t numbers = 0;  // of them, the numbers summed
    bool exact = true;
    ExactDecimal sum;
    ExactDecimal min;
    ExactDecimal max;
    double approximateSum = 0;
    double approximateMin = 0;
    double approximateMax = 0;

    void addNumber(std::string_view raw);
    // The average, rounded half away from zero to two more decimals than
    // the sum has, trailing zeros dropped down to the sum's own; nullopt
    // when the figures are approximate.
    std::optional<ExactDecimal> average() const;
};

// Reads every selected cell; nullopt when `stopped` says so (it is asked
// every few thousand cells).
std::optional<SelectionTotals> totalsOf(const SelectedCells& cells, const std::function<bool()>& stopped = {});

// "Numar: 3  Suma: 1.234,56  Media: 411,52  Min: 0,56  Max: 1.000,00" in
// the given regional separators; "Numar: 5 (3 numerice)  Suma: ..." when
// some cells hold no number; empty under two selected cells.
QString totalsText(const SelectionTotals& totals, std::string_view decimalSeparator,
                   std::string_view thousandsSeparator);

}  // namespace worvanta::grid
