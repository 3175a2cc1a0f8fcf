// The line an import leaves beside the screen's buttons, and the rows it counts.
#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

#include "engine/csv_layout.h"
#include "engine/import_engine.h"
#include "engine/regional_settings.h"
#include "import/import_summary.h"

namespace worvanta::import {
namespace {

class ImportSummaryTest : public ::testing::Test {
protected:
    ImportSummaryTest() { QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania)); }
    ~ImportSummaryTest() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(ImportSummaryTest, WordsFollowTheCountsAndTheWorkstationNumberFormat) {
    const struct {
        std::size_t sent;
        std::optional<std::uint64_t> stored;
        const char* text;
    } cases[] = {
        {300, 0, "300 randuri trimise, 0 salvate (celelalte existau deja)"},
        {300, 300, "300 randuri trimise, 300 salvate"},
        {300, 298, "300 randuri trimise, 298 salvate (celelalte existau deja)"},
        {3, 2, "3 randuri trimise, 2 salvate (celalalt exista deja)"},
        {1, 1, "1 rand trimis, 1 salvat"},
        {1, 0, "1 rand trimis, 0 salvate (exista deja)"},
        {0, 0, "0 randuri trimise, 0 salvate"},
        {2, 5, "2 randuri trimise, 5 salvate"},  // a function that counts otherwise: no guess why
        {300, std::nullopt, "300 randuri trimise"},
        {1, std::nullopt, "1 rand trimis"},
        {1234567, 1234567, "1.234.567 randuri trimise, 1.234.567 salvate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(importSummaryText(c.sent, c.stored), QString::fromUtf8(c.text));
    }
}

// The rows sent are the data rows with a value in one of the layout's
// columns: not the header, not blank lines, not a line of separators, not a
// row whose values all lie beyond the layout.
TEST_F(ImportSummaryTest, RowsSentLeaveOutTheHeaderAndRowsWithoutValues) {
    const engine::CsvLayout& layout = engine::vmsPerformanceAgregatLayout();  // six columns, A to F
    const struct {
        const char* file;
        std::size_t sent;
    } cases[] = {
        {"", 0},
        {"h\n", 0},
        {"h\n1\n2\n", 2},
        {"h\n1\n\n\n2\n\n", 2},
        {"h\n,,,,,,,\n1\n", 1},
        {"h\n,,,,,,x\n,,,,,y\n", 1},  // G lies beyond the layout, F within it
        {"h\n\"\"\n1\n", 1},
        {"\n\nfirst line blank: row 0 is the header all the same\n1\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const engine::Sheet sheet = engine::loadCsv(c.file, engine::RegionalSettings::unitedStates());
        EXPECT_EQ(rowsSent(sheet, layout), c.sent);
    }
}

}  // namespace
}  // namespace worvanta::import
