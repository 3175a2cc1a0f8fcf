// The memory of one import's large texts serving the next: a kept text is
// taken over only when its room fits, and what is read or written into it is
// exactly what fresh memory would hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/buffer_reuse.h"
#include "engine/engine_options.h"
#include "engine/import_engine.h"
#include "engine/large_buffer.h"
#include "support/temp_folder.h"

namespace worvanta::engine {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

class BufferReuse : public ::testing::Test {
protected:
    void SetUp() override { freeReusedTexts(); }
    static bool keeps() { return canReleaseContentsLazily(); }
    void TearDown() override { freeReusedTexts(); }

    // Keeps a payload text with room for `room` bytes and a few more, so
    // that a text made anew (with exactly the room asked for) is told from
    // it by its room: a freed address may well be handed out again.
    static std::size_t keepPayloadText(std::size_t room) {
        std::string text;
        text.reserve(room + kMark);
        text.assign(room / 2, 'k');
        const std::size_t capacity = text.capacity();
        keepForReuse(ReusedText::Payload, std::move(text));
        return capacity;
    }

    static constexpr std::size_t kMark = 4093;
};

struct TakeCase {
    const char* name;
    std::size_t kept;
    std::size_t wanted;
    bool reused;
};

class TakingAKeptText : public BufferReuse, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(TakingAKeptText, ReusesItOnlyWhenItsRoomFits) {
    if (!keeps()) GTEST_SKIP() << "this system cannot take kept pages back lazily, so nothing is kept";
    const TakeCase& c = GetParam();
    const std::size_t kept = keepPayloadText(c.kept);
    const std::string taken = takeReusedText(ReusedText::Payload, c.wanted);
    EXPECT_TRUE(taken.empty());
    EXPECT_GE(taken.capacity(), c.wanted);
    EXPECT_EQ(taken.capacity() == kept, c.reused);
    // Another kind never gets it.
    if (c.reused) {
        keepPayloadText(c.kept);
        EXPECT_NE(takeReusedText(ReusedText::FileBytes, c.wanted).capacity(), kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, TakingAKeptText,
                         ::testing::Values(TakeCase{"SameSize", 64 * kMiB, 64 * kMiB, true},
                                           TakeCase{"SomewhatSmaller", 64 * kMiB, 40 * kMiB, true},
                                           TakeCase{"TooSmall", 64 * kMiB, 65 * kMiB, false},
                                           // a small import must not hold on to a large text's memory
                                           TakeCase{"FarLarger", 64 * kMiB, 8 * kMiB, false},
                                           // small texts are not kept at all
                                           TakeCase{"SmallText", kMiB, kMiB / 2, false}),
                         [](const ::testing::TestParamInfo<TakeCase>& info) { return std::string(info.param.name); });

TEST_F(BufferReuse, KeepingReplacesTheTextKeptBeforeAndFreeingForgetsIt) {
    if (!keeps()) GTEST_SKIP() << "this system cannot take kept pages back lazily, so nothing is kept";
    keepPayloadText(64 * kMiB);
    const std::size_t second = keepPayloadText(80 * kMiB);
    EXPECT_EQ(takeReusedText(ReusedText::Payload, 64 * kMiB).capacity(), second);
    const std::size_t third = keepPayloadText(64 * kMiB);
    freeReusedTexts();
    EXPECT_NE(takeReusedText(ReusedText::Payload, 64 * kMiB).capacity(), third);
}

std::string csvOf(const CsvLayout& layout, std::size_t rows, const std::string& salt) {
    std::string text;
    for (std::size_t i = 0; i < layout.columns.size(); ++i) text += (i ? "," : "") + layout.columns[i].title;
    text += "\r\n";
    for (std::size_t row = 1; row <= rows; ++row) {
        text += std::to_string(row) + ",2024-03-" + std::to_string(row % 28 + 1) + ",\"" + salt + " \"\"" +
                std::to_string(row * 7) + "\"\"\"," + salt + std::to_string(row) + ",1234.5\r\n";
    }
    return text;
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    std::fclose(file);
}

// A large file read and imported, then a somewhat smaller one read into the
// first one's memory: the bytes, the sheet's texts and the payload are those
// of the second file alone, as in fresh memory.
TEST_F(BufferReuse, TheNextImportInTheSameMemoryHoldsOnlyItsOwnFile) {
    const testsupport::TempFolder folder("worvanta-reuse-");
    const CsvLayout& layout = allPaymentsLayout();
    const std::string first = csvOf(layout, 400000, "intai");
    const std::string second = csvOf(layout, 330000, "doi");
    ASSERT_GT(first.size(), 20 * kMiB);
    writeFile(folder.path() / "first.csv", first);
    writeFile(folder.path() / "second.csv", second);
    const RegionalSettings settings = RegionalSettings::romanian();

    freeReusedTexts();
    const std::string freshPayload = [&] {
        const Sheet sheet = loadCsv(readFileBytes((folder.path() / "second.csv").string()), settings);
        return buildPayload(sheet, layout);
    }();
    freeReusedTexts();

    const char* firstMemory = nullptr;
    {
        std::string bytes = readFileBytes((folder.path() / "first.csv").string());
        firstMemory = bytes.data();
        const Sheet sheet = loadCsv(std::move(bytes), settings);
        keepForReuse(ReusedText::Payload, buildPayload(sheet, layout));
    }  // the sheet keeps its file's memory for the next import
    std::string bytes = readFileBytes((folder.path() / "second.csv").string());
    if (keeps()) EXPECT_EQ(bytes.data(), firstMemory);  // elsewhere the address may or may not recur
    EXPECT_EQ(bytes, second);
    const Sheet sheet = loadCsv(std::move(bytes), settings);
    EXPECT_EQ(sheet.cell(3, 2), "doi \"21\"");
    EXPECT_EQ(buildPayload(sheet, layout), freshPayload);
}

// Assigning a sheet over another keeps the other's memory, as destroying it would.
TEST_F(BufferReuse, ASheetReplacedByAssignmentKeepsItsFilesMemory) {
    const RegionalSettings settings = RegionalSettings::romanian();
    const std::string text = csvOf(allPaymentsLayout(), 450000, "x");
    std::string bytes;
    bytes.reserve(text.size() + BufferReuse::kMark);
    bytes = text;
    const std::size_t room = bytes.capacity();
    Sheet sheet = loadCsv(std::move(bytes), settings, EngineOptions::plain());
    sheet = loadCsv(std::string_view("a,b\r\n"), settings);
    EXPECT_EQ(sheet.cell(0, 1), "b");
    EXPECT_EQ(takeReusedText(ReusedText::FileBytes, text.size()).capacity() == room, keeps());
}

}  // namespace
}  // namespace worvanta::engine
