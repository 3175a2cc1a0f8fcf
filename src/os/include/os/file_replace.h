#pragma once
#include <string>
#include <string_view>

namespace worvanta::os {

// Puts `bytes` in place under a name (UTF-8) in one step: a new file that
// only the user can read is written in the same folder and then renamed over
// the name. Whatever stood there, a regular file, a symbolic link (the link
// itself, never what it points to), a FIFO or a device node, is replaced,
// and nothing is ever opened through the name. Returns 0, or an errno value
// when the name could not be replaced (a folder stands there: EISDIR; the
// folder cannot be written: EACCES, EROFS, ENOSPC, ...); the name is then
// left as it was and the new file removed.
int replaceFile(const std::string& utf8Path, std::string_view bytes);

}  // namespace worvanta::os
