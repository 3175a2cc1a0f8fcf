// What the import reads: regular files only, never more than its limit, and
// a cancel between blocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "common/app_error.h"
#include "common/operation_cancelled.h"
#include "engine/import_engine.h"
#include "support/temp_folder.h"

namespace worvanta::engine {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

class FileReadingTest : public ::testing::Test {
protected:
    worvanta::testsupport::TempFolder temp_{"worvanta-reading-"};
    const fs::path& folder_ = temp_.path();

    static void append(const fs::path& file, std::size_t bytes, char fill) {
        std::ofstream(file, std::ios::binary | std::ios::app) << std::string(bytes, fill);
    }
};

struct NotRegularCase {
    const char* label;
    std::function<fs::path(const fs::path& folder)> make;
    const char* what;
};

// Each is refused at once (a FIFO without a writer would hold the open, and
// /dev/zero never ends), with a message that names the file and what it is.
TEST_F(FileReadingTest, OnlyARegularFileIsRead) {
    const NotRegularCase cases[] = {
        {"folder",
         [](const fs::path& folder) {
             fs::create_directory(folder / "folder.csv");
             return folder / "folder.csv";
         },
         "este un folder"},
#ifndef _WIN32
        {"FIFO without a writer",
         [](const fs::path& folder) {
             EXPECT_EQ(mkfifo((folder / "fifo.csv").c_str(), 0600), 0);
             return folder / "fifo.csv";
         },
         "este un canal de date (FIFO)"},
        {"link to /dev/zero",
         [](const fs::path& folder) {
             fs::create_symlink("/dev/zero", folder / "z.csv");
             return folder / "z.csv";
         },
         "este un dispozitiv"},
        {"socket",
         [](const fs::path& folder) {
             const fs::path path = folder / "s.csv";
             const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             path.string().copy(address.sun_path, sizeof address.sun_path - 1);
             EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             close(listener);  // the socket's name stays in the folder
             return path;
         },
         "este un socket"},
#endif
    };
    for (const NotRegularCase& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path path = c.make(folder_);
        int blocks = 0;
        FileReading reading;
        reading.betweenBlocks = [&blocks] { ++blocks; };
        try {
            readFileBytes(path.string(), reading);
            ADD_FAILURE() << "was read";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), "Fisierul " + path.string() + " nu poate fi citit: " + c.what +
                                           ", nu un fisier obisnuit. Alegeti un fisier obisnuit; nu s-a citit nimic.");
        }
        EXPECT_EQ(blocks, 0);
    }
}

#ifndef _WIN32
// Files of /proc tell the size 0 and hold more: the reading goes on in
// blocks to the end, and the limit holds all the same.
TEST_F(FileReadingTest, AFileThatTellsNoSizeIsReadToTheEndButNotPastTheLimit) {
    const std::string path = "/proc/self/maps";
    const std::string whole = readFileBytes(path);
    ASSERT_GT(whole.size(), 100u);
    EXPECT_EQ(whole.back(), '\n');

    FileReading reading;
    reading.limit = 100;
    try {
        readFileBytes(path, reading);
        FAIL() << "read past the limit";
    } catch (const FileOverLimit& over) {
        EXPECT_EQ(over.limit(), 100u);
    }
}
#endif

// The file grows by two megabytes before every block (as a file still being
// written does): reading stops one byte past the limit, not at the end.
TEST_F(FileReadingTest, AFileGrowingWhileItIsReadStopsAtTheLimit) {
    const fs::path path = folder_ / "growing.csv";
    append(path, kMegabyte, 'a');
    std::size_t grown = 0;
    FileReading reading;
    reading.limit = 8 * kMegabyte;
    reading.betweenBlocks = [&] {
        append(path, 2 * kMegabyte, 'b');
        grown += 2 * kMegabyte;
        ASSERT_LT(grown, 64 * kMegabyte) << "still reading";
    };
    EXPECT_THROW(readFileBytes(path.string(), reading), FileOverLimit);
    EXPECT_LE(grown, 20 * kMegabyte);
}

// Growth that stays under the limit is read whole: the size told at the
// opening bounds nothing.
TEST_F(FileReadingTest, GrowthUnderTheLimitIsReadWhole) {
    const fs::path path = folder_ / "grows-a-little.csv";
    append(path, 3 * kMegabyte, 'a');
    int blocks = 0;
    FileReading reading;
    reading.limit = 16 * kMegabyte;
    reading.betweenBlocks = [&] {
        if (++blocks <= 2) append(path, kMegabyte + 1, 'b');
    };
    const std::string bytes = readFileBytes(path.string(), reading);
    EXPECT_EQ(bytes.size(), 5 * kMegabyte + 2);
    EXPECT_EQ(bytes.front(), 'a');
    EXPECT_EQ(bytes.back(), 'b');

    reading.limit = 5 * kMegabyte + 2;  // exactly the size: still read
    blocks = 2;
    EXPECT_EQ(readFileBytes(path.string(), reading).size(), 5 * kMegabyte + 2);
    reading.limit = 5 * kMegabyte + 1;
    EXPECT_THROW(readFileBytes(path.string(), reading), FileOverLimit);
}

// A cancel is taken between blocks: a large file is not read to its end.
TEST_F(FileReadingTest, ACancelStopsTheReadingBetweenBlocks) {
    const fs::path path = folder_ / "large.csv";
    append(path, 20 * kMegabyte, 'x');
    int blocks = 0;
    FileReading reading;
    reading.betweenBlocks = [&] {
        if (++blocks == 2) throw OperationCancelled("anulat");
    };
    EXPECT_THROW(readFileBytes(path.string(), reading), OperationCancelled);
    EXPECT_EQ(blocks, 2);
}

}  // namespace
}  // namespace worvanta::engine
