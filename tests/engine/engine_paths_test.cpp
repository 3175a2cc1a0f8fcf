// The threads and the wide scanning only change the speed: on generated
// files of many sizes, under every regional setting the tests use, every
// way gives the sheet and the payload of the plain one-thread, one byte at a
// time reading, byte for byte.
#include <gtest/gtest.h>

#include <QLocale>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>

#include "engine/byte_scan.h"
#include "engine/engine_options.h"
#include "engine/import_engine.h"
#include "engine/parallel_parts.h"
#include "engine/short_copy.h"
#include "engine_paths.h"
#include "locale/system_regional_settings.h"
#include "sheet_listing.h"
#include "tools/sample_file.h"

namespace worvanta::engine {
namespace {

using testing::everyEnginePath;
using testing::listCells;

// Everything a sheet holds, the plain marks included.
std::string describe(const Sheet& sheet) {
    // The header line holds the counts, so two sheets with equal cells but different sizes or text
    // totals still compare unequal.
    std::string text = std::to_string(sheet.rowCount()) + " rows, " + std::to_string(sheet.columnCount()) +
                       " columns, " + std::to_string(sheet.textSize()) + " bytes\n";
    // Only rows that hold cells are stored; storedRowIndex maps each stored position back to its
    // row number, so gaps between rows show up in the listing.
    for (std::size_t stored = 0; stored < sheet.storedRowCount(); ++stored) {
        Sheet::RowCells cells = sheet.rowCells(stored);
        Sheet::Cell cell;
        while (cells.next(cell)) {
            text += std::to_string(sheet.storedRowIndex(stored)) + "," + std::to_string(cell.column) +
                    (cell.plain ? " plain=" : " escape=");
            text.append(cell.text);
            text += '\n';
        }
    }
    return text;
}

struct Region {
    const char* name;
    RegionalSettings settings;
};

// The euro region has a multi-byte currency symbol, a space as thousands separator and a day-first
// date. The workstation entries take their settings from QLocale through regionalSettingsOf.
std::vector<Region> regions() {
    RegionalSettings euro;
    euro.decimalSeparator = ",";
    euro.thousandsSeparator = " ";
    euro.currencySymbol = "\xE2\x82\xAC";  // the euro sign: a first byte beyond ASCII
    euro.dateSeparator = "/";
    euro.shortDateFormat = "dd/MM/yyyy";
    return {
        {"pinned Romanian", RegionalSettings::romanian()},
        {"pinned United States", RegionalSettings::unitedStates()},
        {"Romanian workstation", locale::regionalSettingsOf(QLocale(QLocale::Romanian, QLocale::Romania))},
        {"United States workstation", locale::regionalSettingsOf(QLocale(QLocale::English, QLocale::UnitedStates))},
        {"C workstation", locale::regionalSettingsOf(QLocale::c())},
        {"German workstation", locale::regionalSettingsOf(QLocale(QLocale::German, QLocale::Germany))},
        {"euro with spaces", euro},
    };
}

// Random text built from the pieces that matter to reading and typing:
// separators, every kind of line end, quotes alone, doubled and around
// commas and line breaks, values that type, markers, escapes and bytes
// beyond ASCII (valid and not). Cut to exactly `size` bytes.
std::string generatedText(std::size_t size, std::uint32_t seed) {
    // Comma appears four times and "\n" twice so that separators and line feeds are picked more
    // often than other pieces.
    static const char* const pieces[] = {
        "a",
        "RO49BTRL",
        "007",
        "1234.50",
        "-3",
        "1e5",
        "e5",
        "TRUE",
        "false",
        "2024-03-01",
        "01.03.2024",
        "3/1/2024",
        "10:15:00",
        "2024-03-01 10:15:00",
        "12 RON",
        "$5",
        "(1.000,50 RON)",
        "1,000 $",
        "5 \xE2\x82\xAC",
        "=1+1",
        "\"",
        "\"\"",
        "\"a,b\"",
        "\"x\ny\"",
        "\"q\"\"q\"",
        "\"\r\n\"",
        ",",
        ",",
        ",",
        ",",
        " ",
        "\t",
        "\r",
        "\n",
        "\n",
        "\r\n",
        "\\",
        "\x01",
        "\xC4\x83",
        "\xFF",
        "  ,  ",
        ",\"",
        "\",",
    };
    // Seeding from the argument makes the text repeatable for a given seed on a given standard
    // library.
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::string text;
    while (text.size() < size) text += pieces[pick(random)];
    text.resize(size);
    return text;
}

// The one-thread, plain result is the reference. Each engine path is checked twice: once reading
// through a string_view, and once from an owned std::string, which loadCsv may overwrite in place.
void expectSameAsPlain(std::string_view bytes, const Region& region, const CsvLayout& layout) {
    const Sheet plain = loadCsv(bytes, region.settings, EngineOptions::plain());
    const std::string plainSheet = describe(plain);
    const std::string plainPayload = buildPayload(plain, layout, EngineOptions::plain());
    for (const auto& path : everyEnginePath()) {
        const Sheet other = loadCsv(bytes, region.settings, path.options);
        // ASSERT stops at the first differing path, and the message names the path, the region and
        // the size needed to rerun it.
        ASSERT_EQ(describe(other), plainSheet) << path.name << ", " << region.name << ", " << bytes.size() << " bytes";
        ASSERT_EQ(buildPayload(other, layout, path.options), plainPayload)
            << path.name << ", " << region.name << ", " << bytes.size() << " bytes";
        // Taking the bytes over writes the texts over them in place.
        const Sheet taken = loadCsv(std::string(bytes), region.settings, path.options);
        ASSERT_EQ(describe(taken), plainSheet) << path.name << " in place, " << region.name << ", " << bytes.size();
        ASSERT_EQ(buildPayload(taken, layout, path.options), plainPayload)
            << path.name << " in place, " << region.name << ", " << bytes.size() << " bytes";
    }
}

// Every size from 0 to 130, then three sizes around each multiple: for width 64 and 16 blocks
// these are 1023, 1024 and 1025. Last come three sizes that are not powers of two.
std::vector<std::size_t> generatedSizes() {
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 130; ++size) sizes.push_back(size);
    // Around the widths of a vector (16, 32) and of a scanned block (64).
    for (const std::size_t width : {16, 32, 64})
        for (const std::size_t blocks : {3, 4, 8, 16})
            for (const std::size_t size : {width * blocks - 1, width * blocks, width * blocks + 1})
                sizes.push_back(size);
    for (const std::size_t size : {1000, 4093, 65537}) sizes.push_back(size);
    return sizes;
}

TEST(EnginePaths, GeneratedFilesOfManySizesGiveThePlainSheetAndPayload) {
    const std::vector<Region> all = regions();
    for (const std::size_t size : generatedSizes()) {
        // The seed comes from the size, so size 10 always gets seed 79191 and a failure can be
        // reproduced from the size alone.
        const std::string text = generatedText(size, static_cast<std::uint32_t>(size * 7919 + 1));
        const Region& region = all[size % all.size()];
        // Region and layout rotate with the size, spreading the sizes over all regions and layouts
        // without trying every combination.
        const CsvLayout& layout = *allLayouts()[size % allLayouts().size()];
        expectSameAsPlain(text, region, layout);
        // An ASSERT inside expectSameAsPlain only leaves that helper, so the loop checks for a
        // fatal failure itself and stops.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(EnginePaths, EveryRegionalSettingOnTheSameFiles) {
    for (const Region& region : regions())
        for (const std::size_t size : {97, 640, 5000}) {
            expectSameAsPlain(generatedText(size, static_cast<std::uint32_t>(size)), region,
                              vmsPerformanceAgregatLayout());
            if (::testing::Test::HasFatalFailure()) return;
        }
}

// A quoted section that runs over most of the file, line breaks inside:
// every cut that would fall inside it must move past it.
TEST(EnginePaths, LongQuotedSectionsHoldingLineEnds) {
    // Counting quotes: one opens after "ID,", each repeat adds four (an even number), and one
    // closes. This puts 400 line breaks inside a single field.
    std::string text = "ID,\"";
    for (int i = 0; i < 400; ++i) text += "line\r\n,\"\"x\"\"\n";
    // The quote before "open to the end" is never closed, so everything after it, line ends
    // included, belongs to one field.
    text += "\"\r\n2,b\r\n\"open to the end\n,\n";
    for (const Region& region : regions()) {
        expectSameAsPlain(text, region, cashCallDefEfsLayout());
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(EnginePaths, RealisticFileReadByDefaultGivesThePlainResult) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(tools::writeSampleFile(*layoutByName("all-payments"), 6000, 3, file));
    // After writing, the file position is at the end, so ftell gives the written size; rewind goes
    // back before reading.
    std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    // The file must exceed 2 MiB, or the default options might not cut it into several parts.
    ASSERT_GT(bytes.size(), std::size_t{2} << 20) << "big enough for the default parts";

    const RegionalSettings settings = RegionalSettings::romanian();
    const CsvLayout& layout = *layoutByName("all-payments");
    const Sheet plain = loadCsv(bytes, settings, EngineOptions::plain());
    const Sheet fastest = loadCsv(bytes, settings);
    // 6000 rows were requested and 6001 rows are expected.
    EXPECT_EQ(plain.rowCount(), 6001u);
    EXPECT_EQ(describe(fastest), describe(plain));
    EXPECT_EQ(buildPayload(fastest, layout), buildPayload(plain, layout, EngineOptions::plain()));
    // Eight threads on top of the fastest options, compared against the plain payload.
    EngineOptions many = EngineOptions::fastest();
    many.threads = 8;
    EXPECT_EQ(buildPayload(loadCsv(bytes, settings, many), layout, many),
              buildPayload(plain, layout, EngineOptions::plain()));
}

// A naive reference for cutAtRowStarts. Position 0 and the end always count as row starts. Any
// other position must follow CR or LF, must not fall between the CR and LF of one CRLF, and must
// have an even number of quotes before it. In "ab\r\ncd", position 3 is false and position 4 is
// true.
bool startsRow(std::string_view text, std::size_t at) {
    if (at == 0 || at == text.size()) return true;
    const char before = text[at - 1];
    if (before != '\n' && before != '\r') return false;
    if (before == '\r' && text[at] == '\n') return false;
    std::size_t quotes = 0;
    for (std::size_t i = 0; i < at; ++i) quotes += text[i] == '"';
    return quotes % 2 == 0;
}

TEST(CutAtRowStarts, CutsFollowLineEndsOutsideQuotesInOrder) {
    // Sizes run from 0 to 2183 in steps of 37. Each count must yield exactly count ends, ending
    // with the text size and never going backwards.
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        const std::string text = generatedText(seed * 37, seed);
        for (std::size_t count = 1; count <= 9; ++count) {
            const std::vector<std::size_t> ends = cutAtRowStarts(text, count);
            ASSERT_EQ(ends.size(), count);
            EXPECT_EQ(ends.back(), text.size());
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_TRUE(startsRow(text, ends[i])) << "seed " << seed << ", cut " << ends[i];
                if (i > 0) {
                    EXPECT_LE(ends[i - 1], ends[i]);
                }
            }
        }
    }
    // Quotes found many bytes at a time: at every position within a block,
    // beside bytes that differ from a quote in one bit only (the 0xA2 of "â",
    // '#').
    std::mt19937 random(11);
    const char alphabet[] = {'"', '\n', '\xC3', '\xA2', 'a', ',', '#'};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // Short texts of 1 to 70 bytes drawn from the alphabet, so quotes land at every offset
        // within a scanned block.
        const std::size_t size = 1 + random() % 70;
        for (std::size_t i = 0; i < size; ++i) text.push_back(alphabet[random() % sizeof alphabet]);
        for (std::size_t count = 2; count <= 5; ++count)
            for (const std::size_t end : cutAtRowStarts(text, count))
                EXPECT_TRUE(startsRow(text, end)) << "text " << text << ", cut " << end;
    }
    // Long runs of quotes: counters full to the brim and carried over.
    for (const std::size_t quotes : {2039u, 2040u, 2041u, 4081u, 20001u, 20002u}) {
        std::string text(quotes, '"');
        for (int line = 0; line < 2000; ++line) text += "\nab\"\"";
        for (std::size_t count = 2; count <= 4; ++count)
            for (const std::size_t end : cutAtRowStarts(text, count))
                EXPECT_TRUE(startsRow(text, end)) << quotes << " quotes, cut " << end;
    }
    // A text with no line end outside quotes is not cut.
    EXPECT_EQ(cutAtRowStarts("\"a\nb\nc\nd\"", 3), (std::vector<std::size_t>{9, 9, 9}));
    // The text is 10 bytes long; the expected first end is 8, the row start after the halfway
    // mark, not 4 before it.
    EXPECT_EQ(cutAtRowStarts("ab\r\ncd\r\nef", 2), (std::vector<std::size_t>{8, 10}));
}

TEST(StopByteFinder, EveryWayFindsTheSameBytes) {
    std::string bytes;
    std::mt19937 random(5);
    // The first 256 bytes are every byte value once, in order, and the rest are random.
    for (int i = 0; i < 700; ++i) bytes.push_back(static_cast<char>(i < 256 ? i : random() % 256));
    StopBytes withExtras;
    withExtras.extra[0] = '=';
    // The extra stop bytes add one ASCII byte and one non-ASCII byte to the default set.
    withExtras.extra[1] = 0xE2;
    for (const StopBytes& stops : {StopBytes{}, withExtras})
        for (std::size_t start = 0; start < 70; start += 3)
            for (const std::size_t size : {0, 1, 15, 16, 31, 32, 63, 64, 65, 127, 128, 129, 500}) {
                const std::string_view text = std::string_view(bytes).substr(start, size);
                std::vector<std::size_t> expected;
                for (std::size_t i = 0; i < text.size(); ++i)
                    if (stops.contains(static_cast<unsigned char>(text[i]))) expected.push_back(i);
                for (const ScanWay way : availableScanWays()) {
                    StopByteFinder finder(text, stops, way);
                    std::vector<std::size_t> found;
                    // finder.next returns a pointer to the next stop byte at or after its
                    // argument, or the end pointer when none is left; stepping past each hit with
                    // at + 1 lists every stop byte once.
                    for (const char* at = finder.next(text.data()); at != text.data() + text.size();
                         at = finder.next(at + 1))
                        found.push_back(static_cast<std::size_t>(at - text.data()));
                    EXPECT_EQ(found, expected) << scanWayName(way) << ", start " << start << ", size " << size;
                }
            }
}

TEST(CopyShort, MovesLikeMemmoveAndWritesNothingBeyond) {
    for (std::size_t n = 0; n <= 40; ++n)
        for (const std::size_t from : {0, 1, 3, 8, 17})
            for (const std::size_t to : {0, 1, 2, 5, 8}) {
                // The 80-byte buffer is larger than any source or target range (at most 57 bytes
                // in use), so a stray write past n bytes would differ from the memmove copy.
                std::string buffer;
                for (int i = 0; i < 80; ++i) buffer.push_back(static_cast<char>('A' + i % 50));
                std::string expected = buffer;
                // Source and target overlap in both directions, so copyShort must match memmove,
                // not memcpy.
                std::memmove(expected.data() + to, expected.data() + from, n);
                copyShort(buffer.data() + to, buffer.data() + from, n);
                EXPECT_EQ(buffer, expected) << n << " bytes from " << from << " to " << to;
            }
}

TEST(RunInParallel, RunsEveryPieceOnceAndRethrowsTheFirstFailureInOrder) {
    // One thread per piece, fewer threads taking pieces in turn, and one.
    for (const std::size_t threads : {6u, 2u, 1u}) {
        // Atomic counters, because pieces may run on several threads at once.
        std::vector<std::atomic<int>> runs(6);
        try {
            runInParallel(6, threads, [&](std::size_t i) {
                ++runs[i];
                // Pieces 4 and 2 both throw. The expected "two" shows that the failure rethrown is
                // the first in piece order, not the first in time, and the run counts show that
                // every piece still runs exactly once.
                if (i == 4) throw std::runtime_error("four");
                if (i == 2) throw std::runtime_error("two");
            });
            ADD_FAILURE() << "nothing thrown on " << threads << " threads";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "two");
        }
        for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "piece " << i;
    }
}

TEST(SheetAppend, JoinsPartsInRowOrderWithoutLosingCells) {
    Sheet head;
    head.addCell(0, 0, "ID");
    head.addCell(0, 2, "x\"y");
    Sheet tail;
    tail.addCell(1, 1, "b");
    tail.addCell(3, 0, "c");
    // The offset is added to each row: tail rows 1 and 3 become rows 3 and 5.
    head.append(std::move(tail), 2);  // the tail's rows are rows 3 and 5
    Sheet empty;
    // Appending an empty sheet adds no rows, so rowCount stays 6 (rows 0 to 5).
    head.append(std::move(empty), 7);
    EXPECT_EQ(listCells(head), "0,0=ID | 0,2=x\"y | 3,1=b | 5,0=c");
    EXPECT_EQ(head.cell(3, 1), "b");
    EXPECT_EQ(head.cell(5, 0), "c");
    EXPECT_EQ(head.cell(0, 2), "x\"y");
    EXPECT_EQ(head.rowCount(), 6u);
    EXPECT_EQ(head.columnCount(), 3u);
    // 2 + 3 + 1 + 1 bytes: the texts "ID", x"y, "b" and "c".
    EXPECT_EQ(head.textSize(), 7u);
    head.addCell(5, 4, "d");  // building goes on in the last part
    EXPECT_EQ(listCells(head), "0,0=ID | 0,2=x\"y | 3,1=b | 5,0=c | 5,4=d");

    Sheet behind;
    behind.addCell(0, 0, "z");
    // At offset 5 the appended row 0 would land on row 5, which already holds cells, so append
    // throws.
    EXPECT_THROW(head.append(std::move(behind), 5), std::invalid_argument);

    // A sheet read in place takes further cells in memory of its own.
    Sheet loaded = loadCsv(std::string("ID,x\n1,\"ab\"\n"), RegionalSettings::romanian(), EngineOptions::plain());
    loaded.addCell(1, 2, "later");
    loaded.addCell(4, 0, "more");
    EXPECT_EQ(listCells(loaded), "0,0=ID | 0,1=x | 1,0=1 | 1,1=ab | 1,2=later | 4,0=more");

    Sheet nothing;
    Sheet only;
    only.addCell(0, 3, "w");
    // Appending into an empty sheet only shifts rows: row 0 becomes row 4.
    nothing.append(std::move(only), 4);
    EXPECT_EQ(listCells(nothing), "4,3=w");
}

}  // namespace
}  // namespace worvanta::engine
