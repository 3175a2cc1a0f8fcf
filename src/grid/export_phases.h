#pragma once
#include <cstddef>

#include "grid/table_export.h"

namespace worvanta::grid {

class ExportTarget;

// Shared by the two writers: what they report and when they stop.
void reportPhase(const ExportProgress& progress, ExportPhase phase, const ExportTarget& target);
// Reports the rows written; false when the export is to stop.
bool rowsMayGoOn(const ExportProgress& progress, std::size_t rows);

}  // namespace worvanta::grid
