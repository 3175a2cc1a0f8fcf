#pragma once
#include <string>

namespace worvanta::os {

// Puts a complete file in the place of another of the same folder in one
// step: a reader sees either the earlier file or the new one, never a part.
// The new file's contents reach the disk first. Names are UTF-8 (on Windows
// through the wide-character calls, MoveFileExW with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). A link in the
// target's place is replaced itself, never what it points to.
// Returns 0, or the errno value of the failure (Windows errors are mapped
// to the nearest errno value); on a failure both files are as they were.
int putFileInPlace(const std::string& utf8From, const std::string& utf8To);

}  // namespace worvanta::os
