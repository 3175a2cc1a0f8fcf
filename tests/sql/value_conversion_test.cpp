// How the import functions turn the payload's texts into dates, times and
// numbers, shown through the all-payments function and its view: in acme_db,
// declared day first, and in mdy_db, declared month first.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "company_session.h"
#include "payload_json.h"
#include "support/case_name.h"

namespace worvanta::sqltest {
namespace {

// The import function under test; each case calls it with a built payload and reads the result
// back through view_ccp_all_payments by file_id.
constexpr const char* kFunction = "o_ins_ccp_all_payments";

// One accepted input: a payload member set to a text, the view column it lands in, and the text
// expected from a ::text cast of that column. Comparing text means the check covers the stored
// value as printed, e.g. "2024-03-15" for a date or "2024-03-15 13:45:07" for a date and time.
struct AcceptedForm {
    const char* member;
    const char* text;
    // Spliced into the SELECT unquoted, so it must be a plain column name of the view.
    const char* column;
    // std::nullopt expects SQL NULL; the tables pair it with an empty text.
    std::optional<std::string> stored;  // the column as PostgreSQL prints it
    // Defaulted so most rows give four fields. Per the tables below, acme_db reads slashed and
    // dotted dates day first and mdy_db reads them month first.
    const char* database = "acme_db";
};

// gtest prints a case with this in failure output, and NumberedName passes the same string to
// caseName. Cases that differ only in punctuation or non-ASCII letters clean to the same name,
// which is why the numbered generator is used.
void PrintTo(const AcceptedForm& c, std::ostream* os) {
    *os << c.member << " = \"" << c.text << "\" in " << c.database;
}

class AcceptedFormTest : public ::testing::TestWithParam<AcceptedForm> {};

// Imports one row holding only id and the member under test, then selects that row's column by the
// same id.
TEST_P(AcceptedFormTest, IsStoredAsItsValue) {
    const AcceptedForm& c = GetParam();
    CompanySession db(c.database);
    const std::string id = "sqltest-form";
    const Outcome call = db.callImport(kFunction, payload({{{"id", id}, {c.member, c.text}}}));
    // The streamed *call.error is evaluated only when the assertion fails, that is when error
    // holds the message.
    ASSERT_FALSE(call.error) << *call.error;
    // For this one-row payload the function's returned value is expected to be the text "1".
    EXPECT_EQ(call.value(), "1");
    // The column name is concatenated into the SQL while the id goes as parameter $1.
    const Outcome stored =
        db.run(std::string("SELECT ") + c.column + "::text FROM view_ccp_all_payments WHERE file_id = $1", {id});
    // Exactly one row must match the id before its value is compared.
    ASSERT_EQ(stored.rows.size(), 1u);
    // A NULL cell has to match std::nullopt, a filled one the expected text exactly.
    EXPECT_EQ(stored.value(), c.stored);
}

// Day-first dates with dots, slashes or hyphens, padded or not, and year-first ISO dates.
// Two-digit years split between 29 and 30: "15.03.29" becomes 2029-03-15 and "15/03/30" becomes
// 1930-03-15. A time of exactly 00:00:00 and surrounding spaces are accepted for a date column.
// The rejected table below refuses any other time.
INSTANTIATE_TEST_SUITE_P(Dates, AcceptedFormTest,
                         ::testing::Values(AcceptedForm{"settleDate", "15.03.2024", "settle_date", "2024-03-15"},
                                           AcceptedForm{"settleDate", "15/3/2024", "settle_date", "2024-03-15"},
                                           AcceptedForm{"settleDate", "1/12/2024", "settle_date", "2024-12-01"},
                                           AcceptedForm{"settleDate", "2024-03-15", "settle_date", "2024-03-15"},
                                           AcceptedForm{"settleDate", "2024-3-5", "settle_date", "2024-03-05"},
                                           AcceptedForm{"settleDate", "15.03.24", "settle_date", "2024-03-15"},
                                           AcceptedForm{"settleDate", "15.03.29", "settle_date", "2029-03-15"},
                                           AcceptedForm{"settleDate", "15/03/30", "settle_date", "1930-03-15"},
                                           AcceptedForm{"settleDate", "05.03.2024", "settle_date", "2024-03-05"},
                                           AcceptedForm{"settleDate", "5.3.2024", "settle_date", "2024-03-05"},
                                           AcceptedForm{"settleDate", "15-03-2024", "settle_date", "2024-03-15"},
                                           AcceptedForm{"settleDate", "29.02.2024", "settle_date", "2024-02-29"},
                                           AcceptedForm{"settleDate", "31.12.2024", "settle_date", "2024-12-31"},
                                           AcceptedForm{"settleDate", "15.03.2024 00:00:00", "settle_date",
                                                        "2024-03-15"},
                                           AcceptedForm{"settleDate", " 15.03.2024 ", "settle_date", "2024-03-15"},
                                           AcceptedForm{"settleDate", "", "settle_date", std::nullopt}),
                         worvanta::testing::NumberedName());

INSTANTIATE_TEST_SUITE_P(
    DatesAndTimes, AcceptedFormTest,
    ::testing::Values(AcceptedForm{"time", "15.03.2024 13:45:07", "py_time", "2024-03-15 13:45:07"},
                      AcceptedForm{"time", "15.03.2024", "py_time", "2024-03-15 00:00:00"},
                      AcceptedForm{"time", "15.03.2024 13:45", "py_time", "2024-03-15 13:45:00"},
                      AcceptedForm{"time", "15/3/2024 1:45:07 PM", "py_time", "2024-03-15 13:45:07"},
                      AcceptedForm{"time", "15/3/2024 12:05:00 AM", "py_time", "2024-03-15 00:05:00"},
                      AcceptedForm{"time", "15/3/2024 12:05:00 PM", "py_time", "2024-03-15 12:05:00"},
                      AcceptedForm{"time", "15/3/2024", "py_time", "2024-03-15 00:00:00"},
                      AcceptedForm{"time", "15.03.24 23:59:59", "py_time", "2024-03-15 23:59:59"},
                      AcceptedForm{"time", "15.03.2024 00:00:00", "py_time", "2024-03-15 00:00:00"},
                      AcceptedForm{"time", "2024-03-15 13:45:07", "py_time", "2024-03-15 13:45:07"},
                      AcceptedForm{"time", "2024-03-15T13:45:07", "py_time", "2024-03-15 13:45:07"},
                      AcceptedForm{"time", "2024-03-15T13:45:07.25", "py_time", "2024-03-15 13:45:07.25"},
                      AcceptedForm{"time", "2024-03-15T13:45:07Z", "py_time", "2024-03-15 13:45:07"},
                      AcceptedForm{"time", "2024-03-15T13:45:07+02:00", "py_time", "2024-03-15 11:45:07"},
                      // an offset is honoured, with a space as well: the time is stored in UTC
                      AcceptedForm{"time", "2024-03-15 13:45+02", "py_time", "2024-03-15 11:45:00"},
                      AcceptedForm{"time", "2024-03-15 13:45:07-0130", "py_time", "2024-03-15 15:15:07"},
                      AcceptedForm{"time", "2024-03-15 00:30:00+02:00", "py_time", "2024-03-14 22:30:00"},
                      AcceptedForm{"time", "2024-03-15 23:59:59", "py_time", "2024-03-15 23:59:59"},
                      AcceptedForm{"time", "", "py_time", std::nullopt}),
    worvanta::testing::NumberedName());

// In mdy_db the first field of slashed and dotted dates is the month, "3/15/24" included. ISO
// texts read the same as in acme_db. Lowercase "pm" is accepted. The last two cases show that
// amounts still take a decimal comma, so the date order does not change number parsing.
INSTANTIATE_TEST_SUITE_P(
    MonthFirstDatabase, AcceptedFormTest,
    ::testing::Values(AcceptedForm{"settleDate", "3/15/2024", "settle_date", "2024-03-15", "mdy_db"},
                      AcceptedForm{"settleDate", "12/1/2024", "settle_date", "2024-12-01", "mdy_db"},
                      AcceptedForm{"settleDate", "3/15/24", "settle_date", "2024-03-15", "mdy_db"},
                      AcceptedForm{"settleDate", "03.15.2024", "settle_date", "2024-03-15", "mdy_db"},
                      AcceptedForm{"settleDate", "2024-03-15", "settle_date", "2024-03-15", "mdy_db"},
                      AcceptedForm{"time", "3/15/2024 1:45:07 PM", "py_time", "2024-03-15 13:45:07", "mdy_db"},
                      AcceptedForm{"time", "12/1/2024 13:45", "py_time", "2024-12-01 13:45:00", "mdy_db"},
                      // the quick path's shapes: 12-hour times at their ends, 24-hour ones, midnight
                      AcceptedForm{"time", "12/1/2024 12:05:00 AM", "py_time", "2024-12-01 00:05:00", "mdy_db"},
                      AcceptedForm{"time", "12/1/2024 12:05:00 PM", "py_time", "2024-12-01 12:05:00", "mdy_db"},
                      AcceptedForm{"time", "01/02/2024 11:59:59 pm", "py_time", "2024-01-02 23:59:59", "mdy_db"},
                      AcceptedForm{"time", "2/29/2024 23:59:59", "py_time", "2024-02-29 23:59:59", "mdy_db"},
                      AcceptedForm{"time", "2/29/2024", "py_time", "2024-02-29 00:00:00", "mdy_db"},
                      AcceptedForm{"settleDate", "02/29/2024", "settle_date", "2024-02-29", "mdy_db"},
                      AcceptedForm{"time", "2024-03-15T13:45:07", "py_time", "2024-03-15 13:45:07", "mdy_db"},
                      AcceptedForm{"amount", "1234,5", "amount", "1234.5", "mdy_db"},
                      AcceptedForm{"amount", "1234.5", "amount", "1234.5", "mdy_db"}),
    worvanta::testing::NumberedName());

// Amounts take a comma or a point as the decimal mark, an exponent in either case, and a leading
// plus, which is dropped. A missing integer part is allowed: ",5" reads back as 0.5. Spaces around
// the number are trimmed. The 15 significant digits of "1,23456789012346E+20" come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Numbers, AcceptedFormTest,
    ::testing::Values(AcceptedForm{"amount", "1234,5", "amount", "1234.5"},
                      AcceptedForm{"amount", "1234.5", "amount", "1234.5"},
                      AcceptedForm{"amount", "-1,5E-06", "amount", "-1.5e-06"},
                      AcceptedForm{"amount", "1.5E-06", "amount", "1.5e-06"},
                      AcceptedForm{"amount", "1,23456789012346E+20", "amount", "1.23456789012346e+20"},
                      AcceptedForm{"amount", "7", "amount", "7"}, AcceptedForm{"amount", "+7", "amount", "7"},
                      AcceptedForm{"amount", ",5", "amount", "0.5"},
                      AcceptedForm{"amount", " 12,25 ", "amount", "12.25"},
                      AcceptedForm{"amount", "", "amount", std::nullopt}),
    worvanta::testing::NumberedName());

// Texts are stored as sent, quotes and commas included. "ăîș" passes the three-character limit
// that "ABCD" fails below, so the limit counts characters rather than bytes.
INSTANTIATE_TEST_SUITE_P(Texts, AcceptedFormTest,
                         ::testing::Values(AcceptedForm{"ttc", "103", "ttc", "103"},
                                           AcceptedForm{"bank", "Banca \"Transilvania\", Cluj", "bank",
                                                        "Banca \"Transilvania\", Cluj"},
                                           AcceptedForm{"ttc", "ăîș", "ttc", "ăîș"},  // three letters, six bytes
                                           AcceptedForm{"text", "", "py_text", std::nullopt}),
                         worvanta::testing::NumberedName());

// One refused input, with the whole error text the call must return.
struct RejectedValue {
    const char* member;
    const char* text;
    const char* message;  // for the value in data row 2
    const char* database = "acme_db";
};

void PrintTo(const RejectedValue& c, std::ostream* os) {
    *os << c.member << " = \"" << c.text << "\" in " << c.database;
}

class RejectedValueTest : public ::testing::TestWithParam<RejectedValue> {};

// The bad row follows a valid one, so its faults are reported for data row 2. The count afterwards
// shows that the valid first row is not stored either when any row fails.
TEST_P(RejectedValueTest, NamesRowAndMemberAndStoresNothing) {
    const RejectedValue& c = GetParam();
    CompanySession db(c.database);
    // The bad row also carries market "BV", so it is not blank. It gets an id unless id is the
    // member under test; in that case it sends an empty id and expects the missing-value message.
    Members bad = {{c.member, c.text}, {"market", "BV"}};
    if (std::string(c.member) != "id") bad.emplace_back("id", "sqltest-bad");
    const Outcome call = db.callImport(kFunction, payload({{{"id", "sqltest-good"}, {"amount", "1"}}, bad}));
    // Streams this text only when the call returned no error.
    ASSERT_TRUE(call.error) << "the call was accepted";
    EXPECT_EQ(*call.error, c.message);
    // The LIKE pattern matches both ids the call sent.
    EXPECT_EQ(db.run("SELECT count(*) FROM view_ccp_all_payments WHERE file_id LIKE 'sqltest-%'").value(), "0");
}

// Refusals in acme_db: impossible days (31 February, or 29 February in 2023), month 13, and
// month-first "3/15/2024", whose second field would be month 15. A date column refuses any time
// other than midnight. A time column refuses hour 24, minute or second 60, an offset after a
// day-first date, and an offset after a space. Dates are refused for one-digit or three-digit
// years, inner spaces, a leading plus, mixed separators, or dots after a year-first date. Amounts
// are refused for a thousands point, overflow, NaN, infinities, hex, units and booleans.
INSTANTIATE_TEST_SUITE_P(
    Values, RejectedValueTest,
    ::testing::Values(
        RejectedValue{"settleDate", "31.02.2024",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"31.02.2024\""},
        RejectedValue{"settleDate", "29.02.2023",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"29.02.2023\""},
        RejectedValue{"settleDate", "2024-13-01",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"2024-13-01\""},
        RejectedValue{"settleDate", "3/15/2024",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"3/15/2024\""},
        RejectedValue{"settleDate", "15.03.2024 13:45:00",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: "
                      "\"15.03.2024 13:45:00\""},
        RejectedValue{"settleDate", "azi",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"azi\""},
        RejectedValue{"time", "15.03.2024 25:00:00",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"15.03.2024 25:00:00\""},
        RejectedValue{"time", "3/15/2024 13:45:00 PM",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"3/15/2024 13:45:00 PM\""},
        RejectedValue{"time", "15.03.2024 allballs",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"15.03.2024 allballs\""},
        RejectedValue{"time", "15.03.2024 24:00:00",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"15.03.2024 24:00:00\""},
        RejectedValue{"time", "15.03.2024 10:30:60",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"15.03.2024 10:30:60\""},
        RejectedValue{"time", "2024-03-15 24:00:00",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"2024-03-15 24:00:00\""},
        RejectedValue{"time", "2024-03-15 10:60:00",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"2024-03-15 10:60:00\""},
        RejectedValue{"time", "15.03.2024 13:45+02",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"15.03.2024 13:45+02\""},
        RejectedValue{"time", "2024-03-15 13:45 +02",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"2024-03-15 13:45 +02\""},
        RejectedValue{"settleDate", "15.03. 024",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"15.03. 024\""},
        RejectedValue{"settleDate", "15.03.024",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"15.03.024\""},
        RejectedValue{"settleDate", "15.03.4",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"15.03.4\""},
        RejectedValue{"settleDate", "1 .03.2024",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"1 .03.2024\""},
        RejectedValue{"settleDate", "+5.03.2024",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"+5.03.2024\""},
        RejectedValue{"settleDate", "15.03-2024",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"15.03-2024\""},
        RejectedValue{"settleDate", "2024.03.15",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"2024.03.15\""},
        RejectedValue{"time", "+5.03.2024 10:00:00",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"+5.03.2024 10:00:00\""},
        RejectedValue{"amount", "1.234,5",
                      "Valoare invalida pentru \"amount\" in randul de date 2, se astepta un numar: \"1.234,5\""},
        RejectedValue{"amount", "1e400",
                      "Valoare invalida pentru \"amount\" in randul de date 2, se astepta un numar: \"1e400\""},
        RejectedValue{"amount", "NaN",
                      "Valoare invalida pentru \"amount\" in randul de date 2, se astepta un numar: \"NaN\""},
        RejectedValue{"amount", "-Infinity",
                      "Valoare invalida pentru \"amount\" in randul de date 2, se astepta un numar: \"-Infinity\""},
        RejectedValue{"amount", "0x19",
                      "Valoare invalida pentru \"amount\" in randul de date 2, se astepta un numar: \"0x19\""},
        RejectedValue{"amount", "12 RON",
                      "Valoare invalida pentru \"amount\" in randul de date 2, se astepta un numar: \"12 RON\""},
        RejectedValue{"amount", "TRUE",
                      "Valoare invalida pentru \"amount\" in randul de date 2, se astepta un numar: \"TRUE\""},
        RejectedValue{"ttc", "ABCD",
                      "Valoare prea lunga pentru \"ttc\" in randul de date 2 (maxim 3 caractere): \"ABCD\""},
        RejectedValue{"id", "", "Lipseste valoarea pentru \"id\" in randul de date 2"}),
    worvanta::testing::NumberedName());

// A day-first date sent to a month-first database is refused, not swapped.
INSTANTIATE_TEST_SUITE_P(
    MonthFirstDatabase, RejectedValueTest,
    ::testing::Values(
        RejectedValue{"settleDate", "15.03.2024",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"15.03.2024\"",
                      "mdy_db"},
        RejectedValue{"settleDate", "13/12/2024",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: \"13/12/2024\"",
                      "mdy_db"},
        RejectedValue{"time", "15/3/2024 1:45:07 PM",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"15/3/2024 1:45:07 PM\"",
                      "mdy_db"},
        RejectedValue{"time", "31.12.2024 10:00:00",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"31.12.2024 10:00:00\"",
                      "mdy_db"},
        RejectedValue{"time", "1/2/2024 0:30:00 AM",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"1/2/2024 0:30:00 AM\"",
                      "mdy_db"},
        RejectedValue{"time", "1/2/2024 24:00:00",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"1/2/2024 24:00:00\"",
                      "mdy_db"},
        RejectedValue{"time", "1/2/2024 10:30:60 PM",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"1/2/2024 10:30:60 PM\"",
                      "mdy_db"},
        RejectedValue{"time", "1/2/2024 12:60:00 PM",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"1/2/2024 12:60:00 PM\"",
                      "mdy_db"},
        RejectedValue{"time", "2/30/2024 10:00:00 AM",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"2/30/2024 10:00:00 AM\"",
                      "mdy_db"},
        RejectedValue{"time", "13/1/2024 1:00:00 PM",
                      "Valoare invalida pentru \"time\" in randul de date 2, se astepta o data si ora: "
                      "\"13/1/2024 1:00:00 PM\"",
                      "mdy_db"},
        RejectedValue{"settleDate", "2/30/2024",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: "
                      "\"2/30/2024\"",
                      "mdy_db"},
        RejectedValue{"settleDate", "1/2/2024 1:00:00 PM",
                      "Valoare invalida pentru \"settleDate\" in randul de date 2, se astepta o data: "
                      "\"1/2/2024 1:00:00 PM\"",
                      "mdy_db"}),
    worvanta::testing::NumberedName());

// The same text is a different date only where the database says so.
TEST(DateOrder, TheDeclaredOrderDecides) {
    // One session setup and the date it must produce from a slashed or dotted text.
    struct Case {
        const char* database;
        const char* order;  // a session's own setting, or "" for the database's
        const char* text;
        const char* stored;
    };
    // Worked: "5/3/2024" is 5 March in acme_db and 3 May in mdy_db. A session's own setting wins
    // over the database's: "MDY" makes acme_db read "5.3.2024" as 3 May, and "DMY" makes mdy_db
    // read it as 5 March. Lowercase "ymd" is accepted, and "24/3/5" then reads as 2024-03-05.
    const Case cases[] = {
        {"acme_db", "", "5/3/2024", "2024-03-05"},    {"mdy_db", "", "5/3/2024", "2024-05-03"},
        {"acme_db", "ymd", "24/3/5", "2024-03-05"},   {"acme_db", "YMD", "2024/03/05", "2024-03-05"},
        {"acme_db", "MDY", "5.3.2024", "2024-05-03"}, {"mdy_db", "DMY", "5.3.2024", "2024-03-05"},
    };
    for (const Case& c : cases) {
        // Labels each loop pass, since all cases fail at the same source location.
        SCOPED_TRACE(std::string(c.database) + " " + c.order + " " + c.text);
        CompanySession db(c.database);
        // Only a case with a non-empty order issues the SET, in the same session as the import
        // that follows.
        if (*c.order) {
            // ASSERT inside the loop ends the whole test at the first case whose SET fails.
            ASSERT_FALSE(db.run(std::string("SET worvanta.date_order = '") + c.order + "'").error);
        }
        // Every case uses the id "sqltest-order", and the readback selects by that id.
        const Outcome call = db.callImport(kFunction, payload({{{"id", "sqltest-order"}, {"settleDate", c.text}}}));
        ASSERT_FALSE(call.error) << *call.error;
        EXPECT_EQ(db.run("SELECT settle_date::text FROM view_ccp_all_payments WHERE file_id = 'sqltest-order'").value(),
                  c.stored);
    }
}

// The SET itself succeeds, so the unknown order is judged only by the import. Its message names
// the setting, the value and the three accepted orders.
TEST(DateOrder, AnUnknownDeclarationIsNamed) {
    CompanySession db;
    ASSERT_FALSE(db.run("SET worvanta.date_order = 'ZLA'").error);
    const Outcome call = db.callImport(kFunction, payload({{{"id", "sqltest-order"}, {"settleDate", "5/3/2024"}}}));
    ASSERT_TRUE(call.error);
    EXPECT_EQ(*call.error,
              "Ordinea datelor declarata de baza de date (worvanta.date_order) este necunoscuta: \"ZLA\"; "
              "se accepta DMY, MDY sau YMD");
}

// Rows 2 and 3 are both faulty, but only the amount in row 2 is reported; the date in row 3 never
// reaches the message.
TEST(RejectedValue, FirstFaultInRowOrderIsReported) {
    CompanySession db;
    const Outcome call = db.callImport(kFunction, payload({{{"id", "sqltest-1"}},
                                                           {{"id", "sqltest-2"}, {"amount", "x"}},
                                                           {{"id", "sqltest-3"}, {"settleDate", "31.02.2024"}}}));
    ASSERT_TRUE(call.error);
    EXPECT_EQ(*call.error, "Valoare invalida pentru \"amount\" in randul de date 2, se astepta un numar: \"x\"");
}

// Row 2 has only empty members, and it raises no missing-id error, unlike the table case whose row
// also had market "BV". It still counts toward numbering, so the bad date is reported in data row
// 3.
TEST(RejectedValue, RowNumbersCountBlankRows) {
    CompanySession db;
    const Outcome call = db.callImport(kFunction, payload({{{"id", "sqltest-1"}},
                                                           {{"id", ""}, {"amount", ""}},
                                                           {{"id", "sqltest-3"}, {"settleDate", "32.01.2024"}}}));
    ASSERT_TRUE(call.error);
    EXPECT_EQ(*call.error,
              "Valoare invalida pentru \"settleDate\" in randul de date 3, se astepta o data: \"32.01.2024\"");
}

// A 300-character value is quoted with only its first 100 characters; the row is 1 because the
// payload has one row.
TEST(RejectedValue, LongValueIsCutInTheMessage) {
    CompanySession db;
    const std::string longText(300, 'x');
    const Outcome call = db.callImport(kFunction, payload({{{"id", "sqltest-1"}, {"amount", longText}}}));
    ASSERT_TRUE(call.error);
    EXPECT_EQ(*call.error, "Valoare invalida pentru \"amount\" in randul de date 1, se astepta un numar: \"" +
                               std::string(100, 'x') + "\"");
}

}  // namespace
}  // namespace worvanta::sqltest
