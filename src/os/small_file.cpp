/*
 * Opens a name through openRegularFile and reads it in 16 KiB blocks until end of file, a read
 * error or more than maxBytes. Only a complete read within the limit keeps the bytes.
 */
#include "os/small_file.h"

#include <cerrno>

namespace worvanta::os {

SmallFile readSmallRegularFile(const std::string& utf8Path, std::size_t maxBytes) {
    SmallFile result;
    OpenedFile opened = openRegularFile(utf8Path);
    result.error = opened.error;
    result.type = opened.type;
    if (opened.error != 0 || opened.type != FileType::Regular) return result;
    char block[16 * 1024];
    for (;;) {
        const std::ptrdiff_t got = opened.file.read(block, sizeof block);
        if (got < 0) {
            // A failed read that left errno at 0 is still reported, as EIO.
            result.error = errno != 0 ? errno : EIO;
            break;
        }
        if (got == 0) return result;
        result.bytes.append(block, static_cast<std::size_t>(got));
        // E.g. maxBytes 10000: the first full block of 16384 bytes already passes the limit.
        if (result.bytes.size() > maxBytes) {
            result.overLimit = true;
            break;
        }
    }
    result.bytes.clear();  // a part of a file is never handed on as the file
    return result;
}

}  // namespace worvanta::os
