// The import functions read a payload in pieces cut at `},{"`. These tests
// cut small payloads at every size that matters (worvanta.payload_chunk_bytes)
// and compare what is stored with the whole text read by json_to_recordset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "company_session.h"
#include "payload_json.h"

namespace worvanta::sqltest {
namespace {

// Every payload here goes through this one import function, and its stored rows are read back
// through view_ccp_all_payments.
constexpr const char* kFunction = "o_ins_ccp_all_payments";
// From a cut at every object to one piece for the whole payload.
const std::vector<std::string> kPieceSizes = {"1", "2", "5", "13", "40", "97", "1000000000"};

using Rows = std::vector<std::vector<std::optional<std::string>>>;

// The members that the table keeps as text, in a fixed order.
const char* const kTextColumns = "file_id, rmti, py_text, bank";
// Column definition list for json_to_recordset: these JSON members match kTextColumns by position,
// so id pairs with file_id and text pairs with py_text.
const char* const kTextMembers = R"("id" text, "rmti" text, "text" text, "bank" text)";

// Reads only the test's rows, whose file_id starts with chunk-, and throws on a failing read so
// the test stops instead of comparing nothing.
Rows storedRows(CompanySession& db) {
    const Outcome rows = db.run(std::string("SELECT ") + kTextColumns +
                                " FROM view_ccp_all_payments WHERE file_id LIKE 'chunk-%' ORDER BY id");
    if (rows.error) throw std::runtime_error(*rows.error);
    return rows.rows;
}

// The whole text as PostgreSQL reads it in one go, empty texts as null as the
// function stores them.
Rows wholeTextReading(CompanySession& db, const std::string& text) {
    // ORDER BY 1 sorts by id; with ids chunk-1 to chunk-4 the text order is the payload order, so
    // the result can be compared with the expected rows as they are listed.
    const Outcome rows = db.run(std::string("SELECT nullif(id, ''), nullif(rmti, ''), nullif(text, ''), "
                                            "nullif(bank, '') FROM json_to_recordset($1::json) AS x(") +
                                    kTextMembers + ") ORDER BY 1",
                                {text});
    if (rows.error) throw std::runtime_error(*rows.error);
    return rows.rows;
}

// A payload built so that a cut made only by looking for the separator would fall inside a string,
// an escape, a multi-byte character or a nested value.
struct Adversarial {
    const char* name;
    std::string text;  // the payload as sent
    Rows expected;     // file_id, rmti, py_text, bank of the stored rows, in payload order
};

void PrintTo(const Adversarial& c, std::ostream* os) { *os << c.name; }

// In each payload the separator appears where a cut would be wrong; in the nested case the extra
// member is not among the columns read, so only its presence inside the object matters.
std::vector<Adversarial> adversarialPayloads() {
    using std::nullopt;
    return {
        {"values ending in the separator",
         payload({{{"id", "chunk-1"}, {"rmti", "a},{"}, {"text", "},{"}},
                  {{"id", "chunk-2"}, {"rmti", "},{\"id\":\"chunk-x\"}"}, {"bank", "b"}},
                  {{"id", "chunk-3"}, {"rmti", "}},{{"}, {"text", "x},{"}, {"bank", "},{"}}}),
         {{"chunk-1", "a},{", "},{", nullopt},
          {"chunk-2", "},{\"id\":\"chunk-x\"}", nullopt, "b"},
          {"chunk-3", "}},{{", "x},{", "},{"}}},
        {"escaped quotes and backslashes",
         payload({{{"id", "chunk-1"}, {"rmti", "C:\\dir\\"}, {"text", "say \"hi\""}},
                  {{"id", "chunk-2"}, {"rmti", "\\},{"}, {"text", "\\\"},{\\\""}},
                  {{"id", "chunk-3"}, {"rmti", "\\"}, {"bank", "\"},{\""}}}),
         {{"chunk-1", "C:\\dir\\", "say \"hi\"", nullopt},
          {"chunk-2", "\\},{", "\\\"},{\\\"", nullopt},
          {"chunk-3", "\\", nullopt, "\"},{\""}}},
        {"text beyond ASCII next to the separator",
         payload({{{"id", "chunk-1"}, {"rmti", "plăți},{"}, {"text", "ș"}},
                  {{"id", "chunk-2"}, {"rmti", "€},{ț"}, {"bank", "Țară"}},
                  {{"id", "chunk-3"}, {"text", "ă},{"}}}),
         {{"chunk-1", "plăți},{", "ș", nullopt},
          {"chunk-2", "€},{ț", nullopt, "Țară"},
          {"chunk-3", nullopt, "ă},{", nullopt}}},
        {"spaces and line breaks between and inside the objects",
         "[\n  {\"id\": \"chunk-1\", \"rmti\": \"a },{ b\"} ,\n  { \"id\" : \"chunk-2\" },\r\n\t{\"id\":\"chunk-3\","
         "\"text\":\"},{\"}\n]\n",
         {{"chunk-1", "a },{ b", nullopt, nullopt},
          {"chunk-2", nullopt, nullopt, nullopt},
          {"chunk-3", nullopt, "},{", nullopt}}},
        {"compact and spaced boundaries mixed, escapes of the JSON text",
         R"( [{"id":"chunk-1","rmti":"\u0103\u021b"},{"id":"chunk-2","text":"a\nb"}, {"id":"chunk-3"},{"id":"chunk-4","bank":"\/\"},{\""}] )",
         {{"chunk-1", "ăț", nullopt, nullopt},
          {"chunk-2", nullopt, "a\nb", nullopt},
          {"chunk-3", nullopt, nullopt, nullopt},
          {"chunk-4", nullopt, nullopt, "/\"},{\""}}},
        {"nested values that hold the separator",
         R"([{"id":"chunk-1","rmti":"x","extra":[{"a":"1"},{"b":"2"}]},{"id":"chunk-2","extra":{"c":{"d":"},{"}}}])",
         {{"chunk-1", "x", nullopt, nullopt}, {"chunk-2", nullopt, nullopt, nullopt}}},
    };
}

class ChunkedReadingTest : public ::testing::TestWithParam<Adversarial> {};

TEST_P(ChunkedReadingTest, StoresExactlyTheRowsOfTheWholeText) {
    const Adversarial& c = GetParam();
    for (const std::string& size : kPieceSizes) {
        SCOPED_TRACE("piece size " + size);
        // Each piece size gets a fresh session, so rows stored under the previous size were rolled
        // back and the count starts from zero.
        CompanySession db;
        ASSERT_FALSE(db.run("SET worvanta.payload_chunk_bytes = " + size).error);
        const Rows whole = wholeTextReading(db, c.text);
        // Checking the whole-text reading against the expected rows first shows that the
        // expectation itself is right, so a mismatch below belongs to the chunked reading.
        EXPECT_EQ(whole, c.expected);
        const Outcome call = db.callImport(kFunction, c.text);
        ASSERT_FALSE(call.error) << *call.error;
        // The call's returned value must be the count of stored rows.
        EXPECT_EQ(call.value(), std::to_string(c.expected.size()));
        EXPECT_EQ(storedRows(db), whole);
    }
}

// No name generator is given, so the cases are numbered; PrintTo puts their names into failure
// output.
INSTANTIATE_TEST_SUITE_P(Payloads, ChunkedReadingTest, ::testing::ValuesIn(adversarialPayloads()));

// Nine rows; row 3 holds a false cut before the faulty row 7.
std::string nineRowsWithFaultInRow7(const Members& fault) {
    std::vector<Members> rows;
    for (int i = 1; i <= 9; ++i) {
        Members row = {{"id", "chunk-" + std::to_string(i)}, {"amount", std::to_string(i)}};
        // A separator inside row 3's value, so the row number in a fault message is right only if
        // no cut falls there.
        if (i == 3) row.emplace_back("rmti", "x},{");
        if (i == 7) row.insert(row.end(), fault.begin(), fault.end());
        rows.push_back(row);
    }
    return payload(rows);
}

struct FaultCase {
    Members fault;
    std::string message;
};

// Each fault must name row 7, counted from 1 in payload order, whatever the piece size, and the
// failed call must leave nothing stored, not even the rows before the fault.
TEST(ChunkedReading, FaultNamesThePayloadsRowAcrossPieces) {
    // A bank of 51 characters is one past the maximum of 50 that the message quotes.
    const FaultCase cases[] = {
        // refused by a careful check inside the insert
        {{{"bank", std::string(51, 'b')}},
         "Valoare prea lunga pentru \"bank\" in randul de date 7 (maxim 50 caractere): \"" + std::string(51, 'b') +
             "\""},
        {{{"settleDate", "azi"}},
         "Valoare invalida pentru \"settleDate\" in randul de date 7, se astepta o data: \"azi\""},
        // passes the quick shape test, fails its cast: named by the careful checks
        {{{"settleDate", "31.02.2024"}},
         "Valoare invalida pentru \"settleDate\" in randul de date 7, se astepta o data: \"31.02.2024\""},
    };
    for (const FaultCase& c : cases) {
        for (const std::string& size : kPieceSizes) {
            SCOPED_TRACE(c.message + " / piece size " + size);
            CompanySession db;
            ASSERT_FALSE(db.run("SET worvanta.payload_chunk_bytes = " + size).error);
            const Outcome call = db.callImport(kFunction, nineRowsWithFaultInRow7(c.fault));
            ASSERT_TRUE(call.error) << "the call was accepted";
            EXPECT_EQ(*call.error, c.message);
            EXPECT_TRUE(storedRows(db).empty());
        }
    }
}

// Of the six objects, the second chunk-a and the second chunk-b are skipped, and the one with an
// empty id is not stored either, which leaves three rows; the first chunk-a's rmti "first"
// survives, so the earliest copy wins.
TEST(ChunkedReading, DuplicatesAreSkippedAcrossPieces) {
    const std::string text = payload({{{"id", "chunk-a"}, {"rmti", "first"}},
                                      {{"id", "chunk-b"}},
                                      {{"id", "chunk-a"}, {"rmti", "again"}},
                                      {{"id", ""}},
                                      {{"id", "chunk-c"}},
                                      {{"id", "chunk-b"}}});
    for (const std::string& size : kPieceSizes) {
        SCOPED_TRACE("piece size " + size);
        CompanySession db;
        ASSERT_FALSE(db.run("SET worvanta.payload_chunk_bytes = " + size).error);
        const Outcome call = db.callImport(kFunction, text);
        ASSERT_FALSE(call.error) << *call.error;
        EXPECT_EQ(call.value(), "3");
        EXPECT_EQ(storedRows(db), (Rows{{"chunk-a", "first", std::nullopt, std::nullopt},
                                        {"chunk-b", std::nullopt, std::nullopt, std::nullopt},
                                        {"chunk-c", std::nullopt, std::nullopt, std::nullopt}}));
    }
}

// What is no JSON array of objects fails as the whole text does, whatever
// the pieces, and stores nothing.
TEST(ChunkedReading, ABadPayloadFailsWithTheWholeTextsMessage) {
    // Each text fails json_to_recordset: empty, blank, an unclosed array, objects with no array,
    // an extra bracket, a trailing comma, an object around the array, and an array with a string
    // element.
    const std::string cases[] = {
        "",
        "   ",
        R"([{"id":"chunk-1"},{"id":"chunk-2"})",
        R"({"id":"chunk-1"},{"id":"chunk-2"})",
        R"([{"id":"chunk-1"},{"id":"chunk-2"}]])",
        R"([{"id":"chunk-1"},{"id":"chunk-2"},{"id":"chunk-3",}])",
        R"({"rows":[{"id":"chunk-1"},{"id":"chunk-2"}]})",
        R"([{"id":"chunk-1"},{"id":"chunk-2"},"chunk-3"])",
    };
    for (const std::string& text : cases) {
        for (const std::string& size : kPieceSizes) {
            SCOPED_TRACE("payload " + text + " / piece size " + size);
            CompanySession db;
            // The reference error comes from reading the whole text before the piece size is set,
            // and the assertion makes sure that each case really is bad.
            const Outcome whole = db.run("SELECT count(*) FROM json_to_recordset($1::json) AS x(\"id\" text)", {text});
            ASSERT_TRUE(whole.error);
            ASSERT_FALSE(db.run("SET worvanta.payload_chunk_bytes = " + size).error);
            const Outcome call = db.callImport(kFunction, text);
            ASSERT_TRUE(call.error) << "the call was accepted";
            // The messages must match exactly, so the chunked path reports a bad payload the same
            // way whatever the pieces.
            EXPECT_EQ(*call.error, *whole.error);
            EXPECT_TRUE(storedRows(db).empty());
        }
    }
}

}  // namespace
}  // namespace worvanta::sqltest
