#pragma once
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace worvanta::engine {
class Sheet;
struct CsvLayout;
}  // namespace worvanta::engine
namespace worvanta::pg {
class Command;
}

namespace worvanta::import {

// The data rows an import sends: rows 1 onwards with a value in at least one
// of the layout's columns. Blank lines travel as objects of empty strings
// that the insert functions skip; the user does not count them as rows.
std::size_t rowsSent(const engine::Sheet& sheet, const engine::CsvLayout& layout);

// The rows the insert function says it stored: its result when that is one
// row of one value holding a whole number (the reference functions return
// the count); nullopt for any other result.
std::optional<std::uint64_t> rowsStored(const pg::Command& insertCommand);

// The line the screen shows after a successful import, e.g.
// "300 randuri trimise, 0 salvate (celelalte existau deja)"; only the rows
// sent when the function told nothing countable.
QString importSummaryText(std::size_t sent, std::optional<std::uint64_t> stored);

}  // namespace worvanta::import
