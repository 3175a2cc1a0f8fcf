#pragma once
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/app_error.h"
#include "engine/csv_layout.h"
#include "engine/regional_settings.h"
#include "engine/sheet.h"

namespace worvanta::engine {

struct FileReading {
    // More bytes than this are never read, whatever size the system tells.
    std::size_t limit = std::numeric_limits<std::size_t>::max();
    // Runs before each block is read; it throws to stop the reading.
    std::function<void()> betweenBlocks;
};

// The file held more bytes than the reading's limit (it may have grown
// while it was read): reading stopped there.
class FileOverLimit : public AppError {
public:
    FileOverLimit(const std::string& path, std::size_t limit);
    std::size_t limit() const { return limit_; }

private:
    std::size_t limit_;
};

// Reads a whole regular file, named in UTF-8, into memory. Throws AppError
// with the file system's message when it cannot be opened or read, with a
// message that names the file when it is a folder, a FIFO, a socket or a
// device (nothing is read then), and FileOverLimit past the limit.
std::string readFileBytes(const std::string& path, const FileReading& reading = {});

// Decodes (byte-order mark, UTF-8, else the ANSI code page), splits into
// rows and fields and types the unquoted values, on every core for a large
// file. The second form takes the bytes over and writes the cell texts over
// them, which spares a large import fresh memory for its texts:
// loadCsv(readFileBytes(path), settings).
Sheet loadCsv(std::string_view bytes, const RegionalSettings& settings);
Sheet loadCsv(std::string&& bytes, const RegionalSettings& settings);
inline Sheet loadCsv(const char* text, const RegionalSettings& settings) {
    return loadCsv(std::string_view(text), settings);
}

// The message of the first column whose header differs; nullopt when all match.
std::optional<std::string> checkHeader(const Sheet& sheet, const CsvLayout& layout);

// The payload's exact JSON text for rows 1 onwards.
std::string buildPayload(const Sheet& sheet, const CsvLayout& layout);

}  // namespace worvanta::engine
