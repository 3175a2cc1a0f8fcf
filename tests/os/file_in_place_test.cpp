// Putting a finished file in another's place: whole or not at all, by
// names beyond ASCII, and a link in the place replaced itself, never what
// it points to.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "os/file_in_place.h"
#include "support/temp_folder.h"

namespace worvanta::os {
namespace {

namespace fs = std::filesystem;

fs::path fromUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string toUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileInPlaceTest : public ::testing::Test {
protected:
    testsupport::TempFolder folder_{"worvanta-replace-"};
    // plăți.csv, as a Romanian user names it
    const fs::path target_ = folder_.path() / fromUtf8("pl\xC4\x83\xC8\x9Bi.csv");
    const fs::path part_ = folder_.path() / fromUtf8("pl\xC4\x83\xC8\x9Bi.csv.1234.tmp");
};

TEST_F(FileInPlaceTest, TheNewFileTakesTheEarlierOnesPlaceWhole) {
    write(target_, "earlier");
    write(part_, "new contents");
    EXPECT_EQ(putFileInPlace(toUtf8(part_), toUtf8(target_)), 0);
    EXPECT_EQ(read(target_), "new contents");
    EXPECT_FALSE(fs::exists(part_));
}

TEST_F(FileInPlaceTest, AMissingNewFileLeavesTheEarlierOne) {
    write(target_, "earlier");
    EXPECT_EQ(putFileInPlace(toUtf8(part_), toUtf8(target_)), ENOENT);
    EXPECT_EQ(read(target_), "earlier");
}

// Told as a folder on every system (Windows itself says "access denied"),
// and both stay as they were.
TEST_F(FileInPlaceTest, AFolderInThePlaceIsToldAsAFolderAndStays) {
    fs::create_directory(target_);
    write(target_ / "inside.txt", "kept");
    write(part_, "new contents");
    EXPECT_EQ(putFileInPlace(toUtf8(part_), toUtf8(target_)), EISDIR);
    EXPECT_EQ(read(target_ / "inside.txt"), "kept");
    EXPECT_EQ(read(part_), "new contents");
}

#ifndef _WIN32
TEST_F(FileInPlaceTest, ALinkInThePlaceIsReplacedNotWhatItPointsTo) {
    const fs::path notes = folder_.path() / "notes.txt";
    write(notes, "the user's notes");
    fs::create_symlink(notes, target_);
    write(part_, "new contents");
    EXPECT_EQ(putFileInPlace(toUtf8(part_), toUtf8(target_)), 0);
    EXPECT_FALSE(fs::is_symlink(target_));
    EXPECT_EQ(read(target_), "new contents");
    EXPECT_EQ(read(notes), "the user's notes");
}
#endif

}  // namespace
}  // namespace worvanta::os
