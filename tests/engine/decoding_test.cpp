/*
 * Checks how raw file bytes become UTF-8 text before CSV reading, and how files are read from
 * disk. Each case in the parameterised suite goes through loadCsv for its first cell, and through
 * decodeToUtf8 for a validity check on the whole decoded text. The other tests cover several
 * things: UTF-16 input splits rows and fields like UTF-8, lone UTF-16 surrogates are refused with
 * a Romanian message giving the row and column, and the threaded UTF-8 check agrees with the
 * one-thread check at share boundaries. The rest cover the ANSI code page mapping and
 * readFileBytes on whole, empty and missing files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/app_error.h"
#include "engine/import_engine.h"
#include "engine/text_decoding.h"
#include "os/ansi_code_page.h"
#include "support/temp_folder.h"

namespace worvanta::engine {
namespace {

// One decoding case: name becomes the test name suffix, bytes are the raw file contents, and
// firstCell is the UTF-8 text expected in row 0, column 0.
struct DecodingCase {
    const char* name;
    std::string bytes;
    std::string firstCell;
};

class Decoding : public ::testing::TestWithParam<DecodingCase> {};

// Cases without a comma, such as the capital letters one, expect the whole decoded text as the
// first cell.
TEST_P(Decoding, ReadsTheFileAsUtf8Text) {
    const DecodingCase& c = GetParam();
    const Sheet sheet = loadCsv(std::string_view(c.bytes), RegionalSettings::romanian());
    EXPECT_EQ(sheet.cell(0, 0), c.firstCell);
    // decodeToUtf8 fills the DecodedText out-parameter; even the malformed cases must come out as
    // valid UTF-8, which is why bad bytes after a mark turn into replacement characters.
    DecodedText decoded;
    decodeToUtf8(c.bytes, decoded);
    EXPECT_TRUE(isValidUtf8(decoded.text));
}

// "ăâîşţ" as UTF-8.
const std::string kRomanianLetters = "\xC4\x83\xC3\xA2\xC3\xAE\xC5\x9F\xC5\xA3";

// The UTF-16 cases build std::string with an explicit length because their embedded zero bytes
// would end a plain literal early. The mark-only case expects an empty first cell, and the
// odd-length case expects a replacement character for the dangling byte.
const DecodingCase kCases[] = {
    {"Utf8WithMark",
     "\xEF\xBB\xBF"
     "ID,x",
     "ID"},
    {"Utf8WithMarkAndLetters", "\xEF\xBB\xBF" + kRomanianLetters + ",x", kRomanianLetters},
    // Without a mark, valid UTF-8 stays UTF-8 (U+0219, s with comma below).
    {"Utf8WithoutMark", "Ia\xC8\x99i,x", "Ia\xC8\x99i"},
    {"Windows1250RomanianLetters", "\xE3\xE2\xEE\xBA\xFE,x", kRomanianLetters},
    {"Windows1250CapitalLetters", "\xC3\xC2\xCE\xAA\xDE", "\xC4\x82\xC3\x82\xC3\x8E\xC5\x9E\xC5\xA2"},
    {"Windows1250EuroAndQuotes", "\x80\x84\x93", "\xE2\x82\xAC\xE2\x80\x9E\xE2\x80\x9C"},
    {"Windows1250UndefinedByteIsAControlCharacter",
     "a\x81"
     "b",
     "a\xC2\x81"
     "b"},
    // Overlong and surrogate forms are not UTF-8: the ANSI code page reads them.
    {"OverlongFormIsNotUtf8", "\xC0\xAF", "\xC5\x94\xC5\xBB"},
    {"Utf8SurrogateIsNotUtf8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
    {"MalformedUtf8AfterMarkBecomesReplacement",
     "\xEF\xBB\xBF"
     "a\xFF"
     "b",
     "a\xEF\xBF\xBD"
     "b"},
    {"TruncatedUtf8AfterMark",
     "\xEF\xBB\xBF"
     "a\xE2\x82",
     "a\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"Utf16LittleEndian",
     std::string("\xFF\xFE"
                 "\x03\x01"
                 "a\0,\0x\0",
                 10),
     "\xC4\x83"
     "a"},
    {"Utf16BigEndian",
     std::string("\xFE\xFF"
                 "\x01\x03"
                 "\0a\0,\0x",
                 10),
     "\xC4\x83"
     "a"},
    {"Utf16SurrogatePair",
     std::string("\xFF\xFE"
                 "\x3D\xD8\x00\xDE",
                 6),
     "\xF0\x9F\x98\x80"},
    {"Utf16OddLength",
     std::string("\xFF\xFE"
                 "a\0b",
                 5),
     "a\xEF\xBF\xBD"},
    {"Utf16MarkOnly", "\xFF\xFE", ""},
    {"Utf16LineBreaksSplitRows",
     std::string("\xFF\xFE"
                 "a\0\r\0\n\0b\0",
                 10),
     "a"},
};
// The name generator turns each case's name into the test name, so names must stay unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Encodings, Decoding, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Prepends the little-endian mark and follows each byte with a zero byte, which gives correct
// UTF-16 only for ASCII input.
std::string utf16LittleEndian(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

// The quoted "x,y" must stay one field and CRLF must end rows in UTF-16 just as in UTF-8; the
// expected "7" for "007" shows the leading zeros dropped in the stored cell under the Romanian
// settings.
TEST(Decoding, Utf16RowsAreSplitLikeUtf8Rows) {
    const std::string text = "ID,\"x,y\"\r\n007\r\n";
    const Sheet fromUtf16 = loadCsv(utf16LittleEndian(text), RegionalSettings::romanian());
    const Sheet fromUtf8 = loadCsv(std::string_view(text), RegionalSettings::romanian());
    EXPECT_EQ(fromUtf16.cell(0, 1), "x,y");
    EXPECT_EQ(fromUtf16.cell(1, 0), "7");
    EXPECT_EQ(fromUtf16.rowCount(), fromUtf8.rowCount());
    EXPECT_EQ(fromUtf16.cell(0, 0), fromUtf8.cell(0, 0));
}

// UTF-16 text with the given units (ASCII characters, or the code units
// listed as numbers) in the order asked.
std::string utf16(const std::vector<char32_t>& units, bool bigEndian) {
    // The mark's byte order follows the requested order, so a unit 0x0103 becomes the bytes 03 01
    // little-endian and 01 03 big-endian. Units must fit in 16 bits, because only the low two
    // bytes are written.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char32_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return bytes;
}

// Widens each character to a code unit; meant for ASCII text only.
std::vector<char32_t> units(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// Takes the first vector by value and appends the second, so the cases below can be written as
// concatenations.
std::vector<char32_t> operator+(std::vector<char32_t> one, const std::vector<char32_t>& other) {
    one.insert(one.end(), other.begin(), other.end());
    return one;
}

// Half a surrogate pair stands for no character: the file is refused with
// the row and the field where it stands, as the CSV reader counts them.
TEST(Decoding, ALoneUtf16SurrogateIsRefusedWithItsRowAndColumn) {
    // Rows and columns in where are 1-based, counted as the CSV reader counts them. For
    // "ID,x\r\n1," plus 0xDE00, the CRLF ends row 1 and the comma after 1 puts the unit in column
    // 2. A CRLF inside quotes starts no row, while a lone CR does. With two highs in a row, the
    // first has no low after it and is the one reported, while the second pairs with 0xDC00.
    const struct {
        const char* label;
        std::vector<char32_t> text;
        const char* where;  // "randul R, coloana C"
        const char* unit;
    } cases[] = {
        {"high surrogate first", std::vector<char32_t>{0xD83D} + units("a,b"), "randul 1, coloana 1", "U+D83D"},
        {"low surrogate alone", units("ID,x\r\n1,") + std::vector<char32_t>{0xDE00}, "randul 2, coloana 2", "U+DE00"},
        {"high surrogate at the end", units("ID,x\n1,2\n3,4") + std::vector<char32_t>{0xDBFF}, "randul 3, coloana 2",
         "U+DBFF"},
        {"two highs in a row", units("a,b,") + std::vector<char32_t>{0xD800, 0xD800, 0xDC00}, "randul 1, coloana 3",
         "U+D800"},
        {"after a quoted comma and line break", units("ID,\"x,\r\ny\",") + std::vector<char32_t>{0xDC00},
         "randul 1, coloana 3", "U+DC00"},
        {"after a lone CR", units("a\rb\r\nc,") + std::vector<char32_t>{0xDFFF}, "randul 3, coloana 2", "U+DFFF"},
    };
    for (const auto& c : cases) {
        // Every case runs in both byte orders, and the trace names the order that failed.
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (bigEndian ? ", big endian" : ", little endian"));
            try {
                loadCsv(utf16(c.text, bigEndian), RegionalSettings::romanian());
                // Reached only if loadCsv returns instead of throwing.
                ADD_FAILURE() << "read";
            } catch (const AppError& error) {
                EXPECT_EQ(error.message(), std::string("Fisierul UTF-16 are pe ") + c.where +
                                               " o jumatate de pereche surogat (" + c.unit +
                                               ") fara cealalta jumatate, deci nu este text valid; nu s-a citit "
                                               "nimic.");
            }
        }
    }
    // A whole pair on either side of the lone half reads as one character.
    const std::vector<char32_t> pair = {0xD83D, 0xDE00};
    // 0xD83D is a high surrogate and 0xDE00 a low one, so the pair decodes to one four-byte UTF-8
    // character in the first cell.
    EXPECT_EQ(loadCsv(utf16(pair + units(",x"), false), RegionalSettings::romanian()).cell(0, 0), "\xF0\x9F\x98\x80");
}

// A large text is checked in shares on several threads: whatever straddles
// a share's start, the answer is the one-thread answer.
TEST(Decoding, ThreadsJudgeUtf8LikeOneThreadWhateverStraddlesAShareStart) {
    // Each sequence is written just before a share start, so that a share boundary cuts it or
    // follows stray continuation bytes.
    const std::string sequences[] = {
        "\xC4\x83",          // two bytes
        "\xE2\x82\xAC",      // three
        "\xF0\x9F\x98\x80",  // four
        "\xE2\x82",          // cut short
        "\x80",              // lone continuation bytes, one to four
        "\x80\x80",
        "\x80\x80\x80",
        "\x80\x80\x80\x80",
        "\xC3\xA2\x80\x80\x80",  // a valid letter followed by three strays
    };
    // 13 MiB of ASCII with a two-byte letter every 977 bytes, so every share holds non-ASCII text.
    // replace(i, 2, ...) swaps two bytes for two, keeping the size and the share starts fixed.
    std::string text(std::size_t{13} << 20, 'a');
    for (std::size_t i = 0; i < text.size(); i += 977) text.replace(i, 2, "\xC5\x9F");
    // Shares are at least 4 MiB: this text makes up to three.
    for (const std::size_t threads : {2, 3, 7}) {
        // With shares of at least 4 MiB, 13 MiB makes at most three, so 3 and 7 threads both put
        // starts at one and two thirds, and 2 threads at the half.
        const std::size_t shares = std::min<std::size_t>(threads, 3);
        for (std::size_t share = 1; share < shares; ++share) {
            const std::size_t start = text.size() / shares * share;
            for (const std::string& sequence : sequences) {
                // back runs from 0 to 4, placing the sequence from exactly at the start up to four
                // bytes before it, the length of the longest UTF-8 sequence.
                for (std::size_t back = 0; back <= 4; ++back) {
                    std::string probe = text;
                    probe.replace(start - back, sequence.size(), sequence);
                    // The expected answer is whatever one thread says, so the test needs no table
                    // of which probes are valid.
                    EXPECT_EQ(isValidUtf8(probe, threads), isValidUtf8(probe, 1))
                        << threads << " threads, " << sequence.size() << "-byte sequence " << back << " before a share";
                }
            }
        }
    }
}

// Byte 0 is left out. Counting bytes that are not continuation bytes (10xxxxxx) counts characters,
// so 255 means each byte maps to exactly one character.
TEST(AnsiCodePage, EveryByteBecomesOneCharacter) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    const std::string utf8 = os::ansiToUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    std::size_t characters = 0;
    for (const char c : utf8) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_EQ(characters, 255u);
    EXPECT_EQ(os::ansiToUtf8("\xFF"), "\xCB\x99");  // dot above, the last byte
}

class FileBytes : public ::testing::Test {
protected:
    // temp_ is declared before folder_, so it is built first and folder_ can bind to its path.
    worvanta::testsupport::TempFolder temp_{"worvanta-engine-"};
    const std::filesystem::path& folder_ = temp_.path();
};

TEST_F(FileBytes, ReadsEveryByteUnchanged) {
    std::string bytes;
    // 31 is odd, so each run of 256 bytes covers every byte value; the extra 7 bytes leave the
    // size off any whole-megabyte boundary.
    for (int i = 0; i < 3 * 1024 * 1024 + 7; ++i) bytes.push_back(static_cast<char>(i * 31 % 256));
    const std::filesystem::path file = folder_ / "data.csv";
    // Binary mode stops newline translation, and the temporary stream closes at the end of the
    // statement, so the file is complete before it is read back.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(readFileBytes(file.string()), bytes);
}

TEST_F(FileBytes, EmptyFileGivesNoBytesAndAnEmptySheet) {
    const std::filesystem::path file = folder_ / "empty.csv";
    std::ofstream(file, std::ios::binary).flush();
    const std::string bytes = readFileBytes(file.string());
    EXPECT_TRUE(bytes.empty());
    // Zero bytes give a sheet with zero rows, not one empty row.
    EXPECT_EQ(loadCsv(std::string_view(bytes), RegionalSettings::romanian()).rowCount(), 0u);
}

TEST_F(FileBytes, FailuresNameTheFileAndTheReasonInRomanian) {
    const struct {
        std::filesystem::path path;
        std::string reason;
    } cases[] = {
        {folder_ / "missing.csv", "nu exista"},
        {folder_ / "missing" / "x.csv", "nu exista"},
    };
    for (const auto& c : cases) {
        try {
            readFileBytes(c.path.string());
            ADD_FAILURE() << c.path << " was read";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), "Fisierul " + c.path.string() + " nu poate fi citit: " + c.reason);
        }
    }
}

}  // namespace
}  // namespace worvanta::engine
