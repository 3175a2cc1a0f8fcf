/*
 * Checks the import's small pure helpers with fixed inputs: taking a path's extension and
 * accepting ".csv", the payload size limit and its ASCII-only message, and spreadsheet column
 * letters. The extension and limit-message checks are parameterized: each case struct carries the
 * input and the expected output. Neither has any shared state or required call order.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "common/app_error.h"
#include "import/file_extension.h"
#include "import/payload_limit.h"
#include "import/sheet_model.h"
#include "support/case_name.h"

namespace worvanta::import {
namespace {

// One path with the extension fileExtension must return and whether hasCsvExtension must accept
// it.
struct ExtensionCase {
    const char* path;
    const char* extension;
    bool accepted;
};

// Names the case in test output.
void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.path; }

// Runs every ExtensionCase below through the same two checks.
class FileExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

// The extension is taken from the last dot of the last path component only. So "/data.csv/plati"
// yields "" and "/data/plati.csv.txt" yields ".txt".
TEST_P(FileExtensionTest, TakesTheLastDotOfTheNameOnly) {
    const ExtensionCase& c = GetParam();
    EXPECT_EQ(fileExtension(c.path), c.extension) << c.path;
    EXPECT_EQ(hasCsvExtension(c.path), c.accepted) << c.path;
}

// Cases cover both "/" and "\" separators, ASCII case folding (".CsV" accepted), and a name that
// is only the extension ("/data/.csv" accepted). They also cover a bare dot and a trailing space,
// which is not trimmed and so is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileExtensionTest,
    ::testing::Values(ExtensionCase{"/data/plati.csv", ".csv", true}, ExtensionCase{"/data/PLATI.CSV", ".CSV", true},
                      ExtensionCase{"/data/plati.CsV", ".CsV", true}, ExtensionCase{"plati.csv", ".csv", true},
                      ExtensionCase{"/data/plati.csv.txt", ".txt", false},
                      ExtensionCase{"/data/plati.txt", ".txt", false}, ExtensionCase{"/data/plati", "", false},
                      ExtensionCase{"/data.csv/plati", "", false}, ExtensionCase{"C:\\Date.csv\\plati", "", false},
                      ExtensionCase{"C:\\Date\\plati.Csv", ".Csv", true}, ExtensionCase{"/data/.csv", ".csv", true},
                      ExtensionCase{"/data/plati.", ".", false}, ExtensionCase{"/data/plati.csv ", ".csv ", false},
                      // Only A to Z fold: a dotless capital I (U+0130) is no "i".
                      ExtensionCase{"/data/plati.CS\xC4\xB0", ".CS\xC4\xB0", false},
                      // The Kelvin sign folds to k in Unicode, but not here.
                      ExtensionCase{"/data/plati.cs\xE2\x84\xAA", ".cs\xE2\x84\xAA", false}),
    worvanta::testing::NumberedName());

// The limit is inclusive: 100 bytes against a limit of 100 passes, and 101 throws an AppError
// whose text is exactly payloadTooLargeMessage(101, 100).
TEST(PayloadLimit, AtTheLimitPassesOneByteMoreFails) {
    EXPECT_NO_THROW(checkPayloadSize(100, 100));
    try {
        checkPayloadSize(101, 100);
        FAIL() << "no error for a payload over the limit";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), payloadTooLargeMessage(101, 100));
    }
}

// Arguments for payloadTooLargeMessage and the exact text it must produce.
struct LimitMessageCase {
    std::size_t size;
    std::size_t limit;
    const char* text;
};

// Names the case in test output.
void PrintTo(const LimitMessageCase& c, std::ostream* os) { *os << c.size; }

class PayloadLimitMessageTest : public ::testing::TestWithParam<LimitMessageCase> {};

// Besides exact text, every byte of the message must be below 0x80, so it is plain ASCII.
TEST_P(PayloadLimitMessageTest, NamesTheSizeAndTheLimitWithoutDiacritics) {
    const LimitMessageCase& c = GetParam();
    const std::string message = payloadTooLargeMessage(c.size, c.limit);
    EXPECT_EQ(message, c.text);
    for (unsigned char ch : message) EXPECT_LT(ch, 0x80) << message;
}

// Small sizes are written in bytes ("octeti"), while the kMaxPayloadBytes case is written in MB.
// There, one byte over the limit prints as 961 MB against 960, so the size does not round down to
// equal the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PayloadLimitMessageTest,
    ::testing::Values(
        LimitMessageCase{101, 100,
                         "Fisierul este prea mare: datele de trimis au 101 octeti, peste limita de 100 octeti pe care "
                         "serverul o primeste intr-un singur apel. Impartiti fisierul in mai multe parti."},
        LimitMessageCase{kMaxPayloadBytes + 1, kMaxPayloadBytes,
                         "Fisierul este prea mare: datele de trimis au 961 MB, peste limita de 960 MB pe care "
                         "serverul o primeste intr-un singur apel. Impartiti fisierul in mai multe parti."}),
    worvanta::testing::PrintedName());

// Bounds kMaxPayloadBytes between 900 MiB (943718400 bytes) and 2^30 bytes (1073741824).
TEST(PayloadLimit, LeavesRoomUnderTheServersOneGigabyteValue) {
    EXPECT_LT(kMaxPayloadBytes, std::size_t{1} << 30);
    EXPECT_GT(kMaxPayloadBytes, std::size_t{900} * 1024 * 1024);
}

// Zero-based columns in spreadsheet order: 25 is "Z", 26 wraps to "AA", and 701 = 26 + 26*26 - 1
// is "ZZ", so 702 starts three letters at "AAA".
TEST(ColumnLetters, CountLikeASpreadsheet) {
    const std::pair<int, const char*> cases[] = {{0, "A"},   {1, "B"},   {25, "Z"},   {26, "AA"},  {27, "AB"},
                                                 {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [column, letters] : cases) EXPECT_EQ(columnLetters(column), letters) << column;
}

}  // namespace
}  // namespace worvanta::import
