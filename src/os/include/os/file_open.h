#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace worvanta::os {

// What a file name leads to, as far as reading it is concerned.
enum class FileType { Regular, Directory, Pipe, Socket, Device, Other };

struct OpenedFile;
OpenedFile openRegularFile(const std::string& utf8Path);

// A regular file open for reading. Moves, never copies; closes itself.
class ReadableFile {
public:
    ReadableFile() = default;
    ~ReadableFile();
    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool isOpen() const { return handle_ != kClosed; }
    // The size the system gave when the file was opened (it may change).
    std::uint64_t sizeAtOpening() const { return sizeAtOpening_; }

    // Reads up to `size` bytes at the current position: how many were read,
    // 0 at the end of the file. Returns -1 with errno set on a failure.
    std::ptrdiff_t read(char* into, std::size_t size);

private:
    friend OpenedFile openRegularFile(const std::string& utf8Path);
    static constexpr std::intptr_t kClosed = -1;
    void close();

    std::intptr_t handle_ = kClosed;  // a descriptor, or a HANDLE on Windows
    std::uint64_t sizeAtOpening_ = 0;
};

struct OpenedFile {
    ReadableFile file;                  // open when the name leads to a regular file
    int error = 0;                      // errno when the name could not be opened
    FileType type = FileType::Regular;  // what it leads to when it is open or was refused
};

// Opens a file by its name in UTF-8 (on Windows through the wide-character
// call, so every Unicode name opens whatever the ANSI code page), only when
// it is a regular file. Opening never waits: a FIFO without a writer, a
// device or a socket is opened without blocking, recognised and closed at
// once, with nothing read from it; the file is open only if `type` is
// Regular and `error` is 0.
OpenedFile openRegularFile(const std::string& utf8Path);

// The size of the regular file that a name in UTF-8 leads to, as the file
// system records it, without opening the file (so nothing waits); nothing
// when the name leads to something else or the size cannot be read.
std::optional<std::uint64_t> regularFileSize(const std::string& utf8Path);

// The message for a name that leads to something other than a regular
// file, naming the file and what it is.
std::string notRegularFileMessage(const std::string& shownPath, FileType type);

}  // namespace worvanta::os
