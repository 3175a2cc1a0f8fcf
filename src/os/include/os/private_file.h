#pragma once
#include <string>
#include <string_view>

namespace worvanta::os {

// A new file in the current user's temporary folder that only this user can
// read (created exclusively, under a name no other file has), holding the
// given bytes; deleted when the object goes. For a library that takes a
// file's name where the program holds the text.
class PrivateTempFile {
public:
    // Throws AppError naming the folder when the file cannot be written.
    explicit PrivateTempFile(std::string_view contents);
    ~PrivateTempFile();
    PrivateTempFile(const PrivateTempFile&) = delete;
    PrivateTempFile& operator=(const PrivateTempFile&) = delete;

    // The name as the C library's file calls take it: the bytes of the name
    // elsewhere; on Windows its short form in the ANSI code page.
    const std::string& narrowPath() const { return narrowPath_; }

private:
    std::string narrowPath_;
#ifdef _WIN32
    std::wstring widePath_;
#endif
};

}  // namespace worvanta::os
