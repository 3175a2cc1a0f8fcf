/*
 * Sums what a grid selection holds. totalsOf walks each block's source rows for every column not
 * marked skipped, counts cells and non-null values, and passes each numeric value to
 * SelectionTotals::addNumber. addNumber keeps an exact decimal sum, minimum and maximum beside
 * double ones, and falls back to the doubles once any value cannot be read or added exactly.
 * totalsText turns the result into the status text, using average() for the exact mean. A stopped
 * callback lets a long walk be abandoned, which totalsOf reports as an empty optional.
 */
#include "grid/selection_totals.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace worvanta::grid {
namespace {

// Only these kinds reach addNumber; values of any other kind are counted but not summed.
bool isNumeric(FieldKind kind) {
    return kind == FieldKind::Integer || kind == FieldKind::BigInt || kind == FieldKind::Float;
}

// The stopped callback is asked once per 4096 rows of a column, and the count restarts at each
// column.
constexpr int kRowsBetweenChecks = 4096;

// Adds b to a at their common scale; false when it does not fit.
bool addExact(ExactDecimal& a, const ExactDecimal& b) {
    // Both sides go to the larger scale first: 1.5 (15, scale 1) plus 2 (2, scale 0) becomes 15 +
    // 20 = 35 at scale 1. On a failed rescale or an overflowing add, a is left unchanged.
    const int scale = std::max(a.scale, b.scale);
    ExactDecimal left;
    ExactDecimal right;
    if (!rescale(a, scale, left) || !rescale(b, scale, right)) return false;
    Int128 sum = 0;
    if (__builtin_add_overflow(left.mantissa, right.mantissa, &sum)) return false;
    a = {sum, scale};
    return true;
}

std::string approximateText(double value, std::string_view decimalSeparator) {
    char buffer[64];
    // If to_chars fails the text is empty; the first '.' becomes the given separator, so 0.75 with
    // "," reads "0,75".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, error == std::errc() ? end : buffer);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, decimalSeparator);
    return text;
}

QString shown(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

std::size_t SelectedCells::cellCount() const {
    std::size_t count = 0;
    for (const Block& block : blocks) {
        for (int column = block.left; column <= block.right; ++column) {
            if (!skipped[static_cast<std::size_t>(column)]) count += block.sourceRows.size();
        }
    }
    return count;
}

void SelectionTotals::addNumber(std::string_view raw) {
    ExactDecimal value;
    double approximate = 0;
    const bool readExactly = readServerDecimal(raw, value);
    if (readExactly) {
        approximate = toDouble(value);
    } else if (!serverDouble(raw, approximate) || !std::isfinite(approximate)) {
        return;  // NaN, the infinities: counted, not summed
    }
    // The first number seeds the minimum and maximum; the exact ones only when it was read
    // exactly, since otherwise exact is turned off below.
    if (numbers == 0) {
        approximateMin = approximateMax = approximate;
        if (readExactly) min = max = value;
    } else {
        approximateMin = std::min(approximateMin, approximate);
        approximateMax = std::max(approximateMax, approximate);
        if (exact && readExactly) {
            if (compareDecimals(value, min) < 0) min = value;
            if (compareDecimals(value, max) > 0) max = value;
        }
    }
    approximateSum += approximate;
    // A failed read or an overflowing add turns exact off for good, leaving only approximateSum.
    if (numbers == 0 && readExactly) {
        sum = value;
    } else if (exact) {
        exact = readExactly && addExact(sum, value);
    }
    if (!readExactly) exact = false;
    ++numbers;
}

std::optional<ExactDecimal> SelectionTotals::average() const {
    if (!exact || numbers == 0) return std::nullopt;
    // Two more decimal places than the sum, rounded half away from zero: a sum of 10 over 3
    // numbers gives 1000 / 3 = 333 remainder 1, and 2 < 3, so 3.33; a sum of 5 over 2 gives 250,
    // trimmed below to 2.5.
    const int scale = std::min(sum.scale + 2, kMaxScale);
    ExactDecimal scaled;
    if (!rescale(sum, scale, scaled)) return std::nullopt;
    const auto count = static_cast<Int128>(numbers);
    Int128 quotient = scaled.mantissa / count;
    const Int128 remainder = scaled.mantissa % count;
    const Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice >= count) quotient += scaled.mantissa < 0 ? -1 : 1;
    ExactDecimal result{quotient, scale};
    while (result.scale > sum.scale && result.mantissa % 10 == 0) {
        result.mantissa /= 10;
        --result.scale;
    }
    return result;
}

std::optional<SelectionTotals> totalsOf(const SelectedCells& cells, const std::function<bool()>& stopped) {
    SelectionTotals totals;
    if (!cells.source) return totals;
    const RowSource& source = *cells.source;
    for (const SelectedCells::Block& block : cells.blocks) {
        for (int column = block.left; column <= block.right; ++column) {
            const auto at = static_cast<std::size_t>(column);
            if (cells.skipped[at]) continue;
            // Cells count even for columns past the source's column count, whose values are then
            // not read.
            totals.cells += block.sourceRows.size();
            if (column >= source.columnCount()) continue;
            const bool numeric = isNumeric(cells.kinds[at]);
            int sinceCheck = 0;
            for (const int row : block.sourceRows) {
                if (++sinceCheck == kRowsBetweenChecks) {
                    sinceCheck = 0;
                    if (stopped && stopped()) return std::nullopt;
                }
                if (source.isNull(row, column)) continue;
                ++totals.values;
                if (numeric) totals.addNumber(source.raw(row, column));
            }
        }
    }
    return totals;
}

QString totalsText(const SelectionTotals& totals, std::string_view decimalSeparator,
                   std::string_view thousandsSeparator) {
    // Fewer than two cells show nothing; with no numbers only the count of values is shown.
    if (totals.cells < 2) return {};
    QString text = QStringLiteral("Numar: %1").arg(totals.values);
    if (totals.numbers == 0) return text;
    if (totals.numbers != totals.values) text += QStringLiteral(" (%1 numerice)").arg(totals.numbers);
    const auto exactText = [&](const ExactDecimal& value) {
        return shown(formatDecimal(value, decimalSeparator, thousandsSeparator));
    };
    const auto approximate = [&](double value) {
        return QStringLiteral("aprox. ") + shown(approximateText(value, decimalSeparator));
    };
    const std::optional<ExactDecimal> average = totals.average();
    // Exact figures need every number summed exactly and a computable average; otherwise all four
    // come from the doubles with the approximate prefix.
    if (totals.exact && average) {
        text += QStringLiteral("  Suma: %1  Media: %2  Min: %3  Max: %4")
                    .arg(exactText(totals.sum), exactText(*average), exactText(totals.min), exactText(totals.max));
    } else {
        text += QStringLiteral("  Suma: %1  Media: %2  Min: %3  Max: %4")
                    .arg(approximate(totals.approximateSum),
                         approximate(totals.approximateSum / static_cast<double>(totals.numbers)),
                         approximate(totals.approximateMin), approximate(totals.approximateMax));
    }
    return text;
}

}  // namespace worvanta::grid
