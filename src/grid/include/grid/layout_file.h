#pragma once
#include <QString>
#include <optional>

#include "grid/grid_layout.h"

namespace worvanta::grid {

// Where a user's layout of one screen's grid is kept: in the user's
// application data folder, one folder per company and user of the program
// (their names percent-encoded, so that any name makes a valid file name),
// one file per screen: .../wOrvanta/aspect/<company>@<user>/<screen>.json.
// Empty when the system gives no application data folder.
QString layoutFilePath(const QString& company, const QString& user, const QString& screen);

// The layout the file holds; nothing when there is no file or it cannot
// serve (unreadable, not a regular file, too large, damaged). Never throws:
// a layout that cannot be read gives way to the default one.
std::optional<GridLayout> readLayoutFile(const QString& path);

// Writes the layout in one step (a new file renamed over the name), creating
// the folders; throws AppError with the user's message when it cannot.
void writeLayoutFile(const QString& path, const GridLayout& layout);

}  // namespace worvanta::grid
