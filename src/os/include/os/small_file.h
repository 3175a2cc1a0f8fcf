#pragma once
#include <cstddef>
#include <string>

#include "os/file_open.h"

namespace worvanta::os {

// A small file of the program's own (a cache, a saved layout) read whole.
// What stopped the read, if anything, is told apart so that each caller can
// say it in its own words or quietly ignore the file.
struct SmallFile {
    std::string bytes;                  // the whole file when ok()
    int error = 0;                      // errno of the opening or of a read
    FileType type = FileType::Regular;  // what the name leads to
    bool overLimit = false;             // more than the limit (it may have grown while read)
    bool ok() const { return error == 0 && type == FileType::Regular && !overLimit; }
};

// Reads the regular file a name in UTF-8 leads to, never more than
// `maxBytes` (plus one block, which shows that the limit was passed). A FIFO,
// a device or a folder in the file's place is refused before anything is
// read, so a file put there by mistake neither holds the caller nor fills
// its memory.
SmallFile readSmallRegularFile(const std::string& utf8Path, std::size_t maxBytes);

}  // namespace worvanta::os
