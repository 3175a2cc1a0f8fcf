#pragma once
#include <cstdio>
#include <string>

namespace worvanta::os {

// Opens a file for reading its bytes, by its name in UTF-8. On Windows the
// name goes to the wide-character call, so that every Unicode name opens
// whatever the ANSI code page; elsewhere the UTF-8 bytes are the name.
// Null with errno set when the file cannot be opened.
std::FILE* openForReading(const std::string& utf8Path);

}  // namespace worvanta::os
