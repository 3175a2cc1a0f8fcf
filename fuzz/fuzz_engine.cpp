// Fuzz target over the whole engine path: bytes in, sheet, header check and
// payload out, under both pinned regional settings. The first byte picks the
// layout and how the second reading is cut into parts. Checks what must hold
// for any input, and that every scanning way on several threads gives the
// sheet and the payload of the plain one-thread reading, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/app_error.h"
#include "engine/engine_options.h"
#include "engine/import_engine.h"
#include "engine/text_decoding.h"

namespace {

using namespace worvanta::engine;

void require(bool condition) {
    if (!condition) std::abort();
}

bool sameSheets(const Sheet& one, const Sheet& other) {
    if (one.rowCount() != other.rowCount() || one.columnCount() != other.columnCount() ||
        one.storedRowCount() != other.storedRowCount())
        return false;
    for (std::size_t stored = 0; stored < one.storedRowCount(); ++stored) {
        if (one.storedRowIndex(stored) != other.storedRowIndex(stored)) return false;
        Sheet::RowCells cells = one.rowCells(stored);
        Sheet::RowCells otherCells = other.rowCells(stored);
        Sheet::Cell cell;
        Sheet::Cell otherCell;
        bool more = cells.next(cell);
        bool otherMore = otherCells.next(otherCell);
        for (; more && otherMore; more = cells.next(cell), otherMore = otherCells.next(otherCell))
            if (cell.column != otherCell.column || cell.text != otherCell.text || cell.plain != otherCell.plain)
                return false;
        if (more || otherMore) return false;
    }
    return true;
}

// The message of a file the engine refuses (half a UTF-16 surrogate pair).
std::string refusal(std::string_view bytes, const RegionalSettings& settings, const EngineOptions& options) {
    try {
        loadCsv(bytes, settings, options);
    } catch (const worvanta::AppError& error) {
        return error.message();
    }
    return "read";
}

void runOnce(std::string_view bytes, const RegionalSettings& settings, const CsvLayout& layout,
             const EngineOptions& other) {
    std::optional<Sheet> read;
    try {
        read.emplace(loadCsv(bytes, settings, EngineOptions::plain()));
    } catch (const worvanta::AppError& error) {
        // A refused file is refused alike by every way of reading, with one message.
        require(!error.message().empty());
        require(refusal(bytes, settings, other) == error.message());
        return;
    }
    const Sheet& sheet = *read;
    const auto message = checkHeader(sheet, layout);
    require(!message || !message->empty());
    const std::string payload = buildPayload(sheet, layout, EngineOptions::plain());
    require(payload.size() >= 2 && payload.front() == '[' && payload.back() == ']');
    require(isValidUtf8(payload));
    for (const char c : payload) require(static_cast<unsigned char>(c) >= 0x20);
    for (std::size_t row = 0; row < sheet.rowCount(); ++row)
        for (std::size_t column = 0; column <= sheet.columnCount(); ++column)
            require(sheet.hasCell(row, column) == !sheet.cell(row, column).empty());

    const Sheet otherSheet = loadCsv(bytes, settings, other);
    require(sameSheets(otherSheet, sheet));
    require(buildPayload(otherSheet, layout, other) == payload);
    // Taking the bytes over: the texts are written over them in place.
    const Sheet taken = loadCsv(std::string(bytes), settings, other);
    require(sameSheets(taken, sheet));
    require(buildPayload(taken, layout, other) == payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& layouts = allLayouts();
    const CsvLayout& layout = *layouts[data[0] % layouts.size()];
    static const std::vector<ScanWay> ways = availableScanWays();
    EngineOptions other;
    other.threads = 2 + (data[0] >> 7);  // 2 or 3: threads are slow to start under the sanitizers
    other.scan = ways[(data[0] >> 3) % ways.size()];
    other.minPartBytes = 1 + size % 7;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const RegionalSettings romanian = RegionalSettings::romanian();
    static const RegionalSettings unitedStates = RegionalSettings::unitedStates();
    runOnce(bytes, romanian, layout, other);
    runOnce(bytes, unitedStates, layout, other);
    return 0;
}
