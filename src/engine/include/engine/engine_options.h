#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/byte_scan.h"
#include "engine/csv_layout.h"
#include "engine/parallel_parts.h"
#include "engine/regional_settings.h"
#include "engine/sheet.h"

namespace worvanta::engine {

// How the engine spends the machine on one file. Every choice gives the
// same sheet and the same payload, byte for byte; loadCsv and buildPayload
// without options use fastest().
struct EngineOptions {
    std::size_t threads = 1;
    ScanWay scan = ScanWay::Scalar;
    // No piece of a file is smaller than this (a small file is read by
    // fewer threads): below it a piece costs more than it saves.
    std::size_t minPartBytes = std::size_t{1} << 20;

    // One thread, one byte at a time: the reference that the others match.
    static EngineOptions plain() { return {}; }
    // Every core and the widest scanning the processor has.
    static EngineOptions fastest() { return {engineThreadCount(), fastestScanWay()}; }
};

Sheet loadCsv(std::string_view bytes, const RegionalSettings& settings, const EngineOptions& options);
Sheet loadCsv(std::string&& bytes, const RegionalSettings& settings, const EngineOptions& options);
std::string buildPayload(const Sheet& sheet, const CsvLayout& layout, const EngineOptions& options);

}  // namespace worvanta::engine
