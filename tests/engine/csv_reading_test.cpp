/*
 * Checks how loadCsv splits text into a Sheet of cells, and how a Sheet answers for cells. Each
 * parametrised case gives an input, the expected listing from listCells in the form
 * row,column=text joined by " | ", and a row count. Every input is read once with default options
 * and once more with each path from everyEnginePath, so all engine paths must agree. Further tests
 * cover absent cells, clear, the reading-order rule of addCell, and that taking over an owned byte
 * string gives the same sheet as reading from a view.
 */
#include <gtest/gtest.h>

#include "engine/import_engine.h"
#include "engine_paths.h"
#include "sheet_listing.h"

namespace worvanta::engine {
namespace {

using testing::listCells;

// cells lists only the cells present. rowCount runs up to the last row that has a cell, counting
// blank rows before it.
struct ReadingCase {
    const char* name;
    std::string input;
    std::string cells;
    std::size_t rowCount;
};

class CsvReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(CsvReading, SplitsRowsAndFieldsAsTheReadingRulesSay) {
    const ReadingCase& c = GetParam();
    const Sheet sheet = loadCsv(std::string_view(c.input), RegionalSettings::unitedStates());
    EXPECT_EQ(listCells(sheet), c.cells);
    EXPECT_EQ(sheet.rowCount(), c.rowCount);
    for (const auto& path : testing::everyEnginePath()) {
        const Sheet other = loadCsv(std::string_view(c.input), RegionalSettings::unitedStates(), path.options);
        EXPECT_EQ(listCells(other), c.cells) << path.name;
        EXPECT_EQ(other.rowCount(), c.rowCount) << path.name;
    }
}

// CR, LF and CRLF each end a line, but CR followed by CRLF ends two, which puts b on row 2. Blank
// lines and lines of bare commas advance the row index without adding cells, while trailing blank
// lines add nothing to rowCount.
const ReadingCase kLineEnds[] = {
    {"LineFeeds", "a,b\nc,d", "0,0=a | 0,1=b | 1,0=c | 1,1=d", 2},
    {"CarriageReturns", "a,b\rc,d", "0,0=a | 0,1=b | 1,0=c | 1,1=d", 2},
    {"CarriageReturnLineFeeds", "a,b\r\nc,d", "0,0=a | 0,1=b | 1,0=c | 1,1=d", 2},
    {"FinalLineBreak", "a,b\r\nc,d\r\n", "0,0=a | 0,1=b | 1,0=c | 1,1=d", 2},
    {"CarriageReturnThenCarriageReturnLineFeedAreTwoLineEnds", "a\r\r\nb", "0,0=a | 2,0=b", 3},
    {"BlankLinesRaiseTheRowIndex", "a\n\n\nb", "0,0=a | 3,0=b", 4},
    {"LineOfCommasMakesNoRow", "a\n,,,\nb", "0,0=a | 2,0=b", 3},
    {"LineOfSpacesIsACell", "a\nb\n\n\r\n  \n", "0,0=a | 1,0=b | 4,0=  ", 5},
    {"TrailingBlankLinesOnly", "a\nb\n\n\n", "0,0=a | 1,0=b", 2},
    {"EmptyText", "", "", 0},
    {"OnlyLineBreaks", "\r\n\n\r", "", 0},
};
INSTANTIATE_TEST_SUITE_P(LineEnds, CsvReading, ::testing::ValuesIn(kLineEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// Spaces and tabs next to a comma are dropped. Those before a line's first field and after its
// last field stay part of the text.
const ReadingCase kSpaces[] = {
    {"SpacesAndTabsAfterACommaAreSkipped", "a,  b,\t c", "0,0=a | 0,1=b | 0,2=c", 1},
    {"SpacesAndTabsBeforeACommaAreRemoved", "a  ,b \t,c", "0,0=a | 0,1=b | 0,2=c", 1},
    {"SpacesBeforeTheFirstFieldStay", "  a,b", "0,0=  a | 0,1=b", 1},
    {"SpacesAfterTheLastFieldOfALineStay", "a,b  \nc", "0,0=a | 0,1=b   | 1,0=c", 2},
    {"SpacesAtTheEndOfTheTextStay", "a,b \t", "0,0=a | 0,1=b \t", 1},
    {"OnlySpacesBetweenCommasMakeAnEmptyField", "a,   ,b", "0,0=a | 0,2=b", 1},
    {"SpacesAfterACommaBeforeALineEnd", "a,   \nb", "0,0=a | 1,0=b", 2},
    {"InnerSpacesStay", "a b , c  d", "0,0=a b | 0,1=c  d", 1},
};
INSTANTIATE_TEST_SUITE_P(Spaces, CsvReading, ::testing::ValuesIn(kSpaces),
                         [](const auto& info) { return std::string(info.param.name); });

// A quote opens a quoted field only at the start of a field after skipped spaces. Inside an
// unquoted field it begins a section where commas are literal and the quotes are kept. An empty
// quoted field makes no cell. Unquoted 007 and true are read as values (7, TRUE), while quoted
// ones stay as written. Line breaks in a cell show as \n escapes in the listing.
const ReadingCase kQuotes[] = {
    {"QuotedFieldHoldsCommas", "\"a,b\",c", "0,0=a,b | 0,1=c", 1},
    {"QuotedFieldHoldsLineBreaksWithoutANewRow", "\"a\nb\r\nc\",d\ne", "0,0=a\\nb\\r\\nc | 0,1=d | 1,0=e", 2},
    {"DoubledQuotesBecomeOne", "\"say \"\"hi\"\"\",x", "0,0=say \"hi\" | 0,1=x", 1},
    {"QuotedInnerSpacesStay", "\" a \",b", "0,0= a  | 0,1=b", 1},
    {"QuotedAfterSkippedSpaces", "x,\t \"a b\"", "0,0=x | 0,1=a b", 1},
    {"EmptyQuotedFieldIsAbsent", "\"\",b", "0,1=b", 1},
    {"QuotedNumberStaysAsWritten", "\"007\",007,\"TRUE\",true", "0,0=007 | 0,1=7 | 0,2=TRUE | 0,3=TRUE", 1},
    {"QuoteInsideUnquotedFieldOpensASection", "ab\"c,d\"e,f", "0,0=ab\"c,d\"e | 0,1=f", 1},
    {"QuotesThenSpacesBeforeCommaKeepTheQuotes", "\"a\"  ,b", "0,0=\"a\" | 0,1=b", 1},
    {"DoubledQuotesInUnquotedField", "a\"\"b,c", "0,0=a\"b | 0,1=c", 1},
    {"UnclosedQuoteRunsToTheEnd", "\"abc,def\nx", "0,0=\"abc,def\\nx", 1},
    {"UnclosedQuoteEndingInAQuoteCharacter", "\"abc\"\"", "0,0=abc\"", 1},
    {"LoneQuote", "a,\"", "0,0=a | 0,1=\"", 1},
    {"QuotedFieldEndedByLineEnd", "\"a\"\n\"b\"", "0,0=a | 1,0=b", 2},
    {"QuotedEqualsSignIsText", "\"=1+1\",=1+1", "0,0==1+1 | 0,1==1+1", 1},
};
INSTANTIATE_TEST_SUITE_P(Quotes, CsvReading, ::testing::ValuesIn(kQuotes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetAccess, AbsentCellsReadAsEmptyAndColumnCountSpansTheWidestRow) {
    // The middle field of row 0 and the whole of row 1 are absent. The widest row, row 2, gives
    // four columns, and the final line break adds no row.
    const Sheet sheet = loadCsv(std::string_view("a,,c\n\nd,e,f,g\n"), RegionalSettings::unitedStates());
    EXPECT_EQ(sheet.cell(0, 2), "c");
    EXPECT_FALSE(sheet.hasCell(0, 1));
    EXPECT_EQ(sheet.cell(0, 1), "");
    EXPECT_FALSE(sheet.hasCell(1, 0));
    EXPECT_EQ(sheet.cell(2, 3), "g");
    EXPECT_FALSE(sheet.hasCell(2, 4));
    EXPECT_FALSE(sheet.hasCell(7, 0));
    EXPECT_EQ(sheet.columnCount(), 4u);
    EXPECT_EQ(sheet.rowCount(), 3u);
}

TEST(SheetAccess, ClearEmptiesTheSheet) {
    Sheet sheet = loadCsv(std::string_view("a,b\nc"), RegionalSettings::unitedStates());
    sheet.clear();
    EXPECT_EQ(sheet.rowCount(), 0u);
    EXPECT_EQ(sheet.columnCount(), 0u);
    EXPECT_FALSE(sheet.hasCell(0, 0));
}

// addCell accepts only cells in strictly increasing row-then-column order. Repeating a cell or
// going back to an earlier row throws std::invalid_argument, while a later column or any column of
// a later row is accepted.
TEST(SheetAccess, CellsOutOfReadingOrderAreRefused) {
    Sheet sheet;
    sheet.addCell(2, 3, "x");
    EXPECT_THROW(sheet.addCell(2, 3, "y"), std::invalid_argument);
    EXPECT_THROW(sheet.addCell(1, 0, "y"), std::invalid_argument);
    sheet.addCell(2, 4, "y");
    sheet.addCell(3, 0, "z");
    EXPECT_EQ(listCells(sheet), "2,3=x | 2,4=y | 3,0=z");
}

// Taking the bytes over writes the cell texts into the file's own buffer;
// texts longer than what was read so far (typed values written out longer)
// must not overwrite what is still to be read.
TEST(SheetAccess, TakingTheBytesOverGivesTheSameSheet) {
    const std::string files[] = {
        "ID,\"x, y\"\r\n007,true\r\n",
        "1e-5,1.2.24,x\n1e-5,\"a\"\"b\"",
        "1.2.24\n1e-5,1e-5,1e-5,1e-5",
        "x,y,z,w,v,u,t\n1e-5,1e-5,1e-5,1e-5,\"q\"\"q\",1.2.24",
        "\xEF\xBB\xBF"
        "1e-5,ID",
        std::string("\xFF\xFE"
                    "1\0e\0-\0"
                    "5\0,\0x\0",
                    14),
        "\xE3,1e-5",
        "",
    };
    for (const std::string& bytes : files) {
        // Each file is read once from a view and once from a moved string, and the two sheets must
        // list the same cells.
        const Sheet viewed = loadCsv(std::string_view(bytes), RegionalSettings::romanian());
        const Sheet taken = loadCsv(std::string(bytes), RegionalSettings::romanian());
        EXPECT_EQ(listCells(taken), listCells(viewed)) << bytes;
        EXPECT_EQ(taken.rowCount(), viewed.rowCount()) << bytes;
    }
    EXPECT_EQ(listCells(loadCsv(std::string(files[0]), RegionalSettings::romanian())),
              "0,0=ID | 0,1=x, y | 1,0=7 | 1,1=TRUE");
    // Values are written out longer than they were read: 1e-5 (4 bytes) becomes 0,00001 (7 bytes),
    // and 1.2.24 (6 bytes) becomes 01.02.2024 (10 bytes).
    EXPECT_EQ(listCells(loadCsv(std::string(files[1]), RegionalSettings::romanian())),
              "0,0=0,00001 | 0,1=01.02.2024 | 0,2=x | 1,0=0,00001 | 1,1=a\"b");
}

}  // namespace
}  // namespace worvanta::engine
