// Opening files by UTF-8 names whose letters go beyond ASCII, on every system.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "common/app_error.h"
#include "engine/import_engine.h"
#include "os/error_text.h"
#include "os/file_open.h"

namespace worvanta::os {
namespace {

namespace fs = std::filesystem;

// Folder and file names as a Romanian user writes them: Ștefan, plăți.csv.
const std::string kFolderName = "\xC8\x98tefan";
const std::string kFileName = "pl\xC4\x83\xC8\x9Bi.csv";

// Builds the path from UTF-8 code units. A path made from a plain std::string takes its bytes in
// the system's narrow encoding, which on Windows need not be UTF-8.
fs::path fromUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// Back to UTF-8 bytes, the form in which the functions under test take their names.
std::string toUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class NonAsciiNames : public ::testing::Test {
protected:
    // A per-run folder named by gtest's random seed, with the non-ASCII folder beneath it;
    // TearDown removes the per-run folder with everything in it.
    fs::path folder_ = fs::temp_directory_path() /
                       ("worvanta-os-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())) /
                       fromUtf8(kFolderName);
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { fs::remove_all(folder_.parent_path()); }

    fs::path write(const std::string& bytes) {
        const fs::path path = folder_ / fromUtf8(kFileName);
        // Binary mode keeps each "\r\n" as two bytes on Windows, so the file holds exactly the
        // bytes given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(NonAsciiNames, OpensTheFileByItsUtf8Name) {
    const fs::path path = write("ID\r\n1\r\n");
    OpenedFile opened = openRegularFile(toUtf8(path));
    ASSERT_EQ(opened.error, 0) << toUtf8(path);
    ASSERT_EQ(opened.type, FileType::Regular);
    ASSERT_TRUE(opened.file.isOpen());
    // Seven bytes: I, D, CR, LF, 1, CR, LF.
    EXPECT_EQ(opened.file.sizeAtOpening(), 7u);
    char bytes[16] = {};
    EXPECT_EQ(opened.file.read(bytes, sizeof bytes), 7);
    // The second read is at the end and returns 0.
    EXPECT_EQ(opened.file.read(bytes, sizeof bytes), 0);
    EXPECT_EQ(std::string(bytes, 7), "ID\r\n1\r\n");
}

TEST_F(NonAsciiNames, MeasuresOnlyARegularFileByItsUtf8Name) {
    const fs::path path = write("ID\r\n1\r\n");
    EXPECT_EQ(regularFileSize(toUtf8(path)), std::optional<std::uint64_t>(7));
    // A folder and a missing file both give no size.
    EXPECT_EQ(regularFileSize(toUtf8(folder_)), std::nullopt);
    EXPECT_EQ(regularFileSize(toUtf8(folder_ / fromUtf8("lips\xC4\x83.csv"))), std::nullopt);
}

TEST_F(NonAsciiNames, TheEngineReadsTheFileAndNamesItInItsMessages) {
    const fs::path path = write("Nume\r\n\xC8\x98tefan\r\n");
    EXPECT_EQ(engine::readFileBytes(toUtf8(path)), "Nume\r\n\xC8\x98tefan\r\n");

    const std::string missing = toUtf8(folder_ / fromUtf8("lips\xC4\x83.csv"));
    try {
        engine::readFileBytes(missing);
        ADD_FAILURE() << "a missing file was read";
    } catch (const AppError& error) {
        // The message names the path as given and ends with the text errorText gives for ENOENT.
        EXPECT_EQ(error.message(), "Fisierul " + missing + " nu poate fi citit: nu exista");
    }
}

// The system's words are English on every workstation; the program says its own.
TEST(ErrorText, IsRomanianForEveryValue) {
    EXPECT_EQ(errorText(ENOENT), "nu exista");
    EXPECT_EQ(errorText(EISDIR), "este un folder");
    EXPECT_EQ(errorText(ENOSPC), "discul este plin");
    EXPECT_EQ(errorText(EACCES), "accesul este interzis");
    EXPECT_EQ(errorText(EROFS), "discul permite doar citirea");
    // A value without its own text falls back to one that names the number.
    EXPECT_EQ(errorText(99999), "eroare de sistem 99999");
}

}  // namespace
}  // namespace worvanta::os
