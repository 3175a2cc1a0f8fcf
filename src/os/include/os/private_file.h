#pragma once
#include <string>
#include <string_view>

namespace worvanta::os {

// The folder of the program's own files for the running user (UTF-8): on
// Windows <local application data>\wOrvanta; elsewhere $XDG_RUNTIME_DIR/wOrvanta
// when that is an absolute path (the user's own folder, which the system
// empties at logout), else <appDataFolder()>/wOrvanta, and without either
// <temporary folder>/wOrvanta-<user id>.
std::string privateFilesFolder();

// A file under a fixed name in privateFilesFolder() (made when missing, for
// the user alone), holding the given bytes while the object lives. The
// bytes are put in place by renaming a new file over the name (os/file_replace),
// so whatever stood there, a file left by a copy of the program that was
// killed, a symbolic link, another user's file, is replaced and never written
// through. For a library that takes a file's name where the program holds
// the text. Every copy of the program shares the name: elsewhere than on
// Windows the file goes with the last object of any copy that still holds it;
// on Windows with each object, and restore() puts it back for the others.
class PrivateFile {
public:
    // Throws AppError naming the file or the folder when it cannot be written.
    PrivateFile(const std::string& fileName, std::string_view contents);
    ~PrivateFile();
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    // Puts the bytes back when the name no longer holds them in a regular file
    // of the user's own (removed or changed since); throws as the constructor.
    void restore();

    const std::string& path() const { return path_; }
    // The name as the C library's file calls take it: the bytes of the name
    // elsewhere; on Windows its short form in the ANSI code page.
    const std::string& narrowPath() const { return narrowPath_; }

private:
    void putInPlace();
    bool holdsContents() const;

    std::string contents_;
    std::string path_;
    std::string narrowPath_;
#ifndef _WIN32
    int folderLock_ = -1;  // the folder, open and locked shared while the file is in use
#endif
};

}  // namespace worvanta::os
