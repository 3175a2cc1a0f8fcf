// Reading a small file of the program's own whole, within a limit.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "os/small_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace worvanta::os {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLimit = 40 * 1024;  // more than one read block

struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;  // what stands at the name
    int error;
    FileType type;
    bool overLimit;
    std::size_t size;  // of the bytes handed back
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

void writeBytes(const fs::path& path, std::size_t size) {
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

class SmallFileRead : public ::testing::TestWithParam<Case> {
protected:
    // A folder per case: cases of this suite may run at once in separate processes.
    fs::path folder_ = fs::temp_directory_path() / ("worvanta-small-" + std::string(GetParam().name) + "-" +
                                                    std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { fs::remove_all(folder_); }
};

TEST_P(SmallFileRead, ReadsOnlyAWholeRegularFileWithinTheLimit) {
    const Case& c = GetParam();
    const fs::path path = folder_ / "aspect.json";
    if (c.make) c.make(path);
    const std::u8string name = path.u8string();
    const SmallFile read = readSmallRegularFile(std::string(name.begin(), name.end()), kLimit);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.type, c.type);
    EXPECT_EQ(read.overLimit, c.overLimit);
    EXPECT_EQ(read.bytes.size(), c.size);
    EXPECT_EQ(read.ok(), c.error == 0 && c.type == FileType::Regular && !c.overLimit);
}

const Case kCases[] = {
    {"Empty", [](const fs::path& p) { writeBytes(p, 0); }, 0, FileType::Regular, false, 0},
    {"OverSeveralBlocks", [](const fs::path& p) { writeBytes(p, 33 * 1024 + 7); }, 0, FileType::Regular, false,
     33 * 1024 + 7},
    {"ExactlyTheLimit", [](const fs::path& p) { writeBytes(p, kLimit); }, 0, FileType::Regular, false, kLimit},
    {"OneByteOverTheLimitGivesNothing", [](const fs::path& p) { writeBytes(p, kLimit + 1); }, 0, FileType::Regular,
     true, 0},
    {"Missing", nullptr, ENOENT, FileType::Regular, false, 0},
    {"AFolder", [](const fs::path& p) { fs::create_directory(p); }, 0, FileType::Directory, false, 0},
#ifndef _WIN32
    // Without a writer, opening it to read would wait for ever.
    {"AFifoWithoutAWriter", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 0, FileType::Pipe,
     false, 0},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, SmallFileRead, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace worvanta::os
