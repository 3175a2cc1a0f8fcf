// Values that the table cannot hold, although the payload is well formed: a
// key longer than its index takes, a huge field, the escape \u0000 and half
// of a surrogate pair. Each is refused naming the data row and the member,
// and nothing of the payload is stored.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "company_session.h"
#include "payload_json.h"
#include "support/case_name.h"

namespace worvanta::sqltest {
namespace {

constexpr const char* kFunction = "o_ins_ccp_all_payments";

// Letters that no compression shrinks much, as a real long value would be.
std::string scrambled(size_t length) {
    std::string text;
    unsigned state = 12345;
    for (size_t i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        text.push_back(static_cast<char>('!' + (state >> 16) % 90));
    }
    for (char& c : text) {
        if (c == '"' || c == '\\') c = 'x';
    }
    return text;
}

struct Unstorable {
    const char* name;
    std::string secondRow;  // the JSON object of data row 2, as sent
    std::string message;
};

void PrintTo(const Unstorable& c, std::ostream* os) { *os << c.name; }

std::string tooLong(const std::string& member, int size, const std::string& value) {
    return "Valoare prea lunga pentru \"" + member + "\" in randul de date 2 (maxim " + std::to_string(size) +
           " caractere): \"" + value.substr(0, 100) + "\"";
}

std::string withNul(const std::string& member, const std::string& written) {
    return "Valoare invalida pentru \"" + member +
           "\" in randul de date 2, se astepta un text fara caracterul nul (\\u0000): \"" + written + "\"";
}

std::string withSurrogate(const std::string& member, const std::string& written) {
    return "Valoare invalida pentru \"" + member +
           "\" in randul de date 2, se astepta un text fara jumatati de pereche surogat (\\ud800-\\udfff): \"" +
           written + "\"";
}

std::vector<Unstorable> unstorableValues() {
    const std::string key3k = scrambled(3000);
    const std::string key501(501, 'k');
    const std::string huge = scrambled(10 * 1024 * 1024);
    return {
        {"key of 3 kB", "{\"id\":" + jsonString(key3k) + "}", tooLong("id", 500, key3k)},
        {"key one character too long", "{\"id\":\"" + key501 + "\"}", tooLong("id", 500, key501)},
        {"key of 10 MB", "{\"id\":" + jsonString(huge) + "}", tooLong("id", 500, huge)},
        {"field of 10 MB", R"({"id":"hostile-2","bank":)" + jsonString(huge) + "}", tooLong("bank", 50, huge)},
        {"NUL in the key", R"({"id":"hostile\u0000-2"})", withNul("id", R"(hostile\u0000-2)")},
        {"NUL in a field", R"({"id":"hostile-2","bank":"a\u0000"})", withNul("bank", R"(a\u0000)")},
        {"NUL after an escaped backslash", R"({"id":"hostile-2","bank":"\\\u0000"})",
         withNul("bank", R"(\\\u0000)")},
        {"lone high surrogate", R"({"id":"hostile-2","rmti":"x\ud800"})", withSurrogate("rmti", R"(x\ud800)")},
        {"lone low surrogate", R"({"id":"hostile-2","rmti":"x\udc00y"})", withSurrogate("rmti", R"(x\udc00y)")},
        {"high surrogate before a letter", R"({"id":"hostile\uD83D\u0041"})",
         withSurrogate("id", R"(hostile\uD83D\u0041)")},
    };
}

class UnstorableValueTest : public ::testing::TestWithParam<Unstorable> {};

TEST_P(UnstorableValueTest, NamesRowAndMemberAndStoresNothing) {
    const Unstorable& c = GetParam();
    CompanySession db;
    const Outcome call =
        db.callImport(kFunction, R"([{"id":"hostile-1"},)" + c.secondRow + R"(,{"id":"hostile-3"}])");
    ASSERT_TRUE(call.error) << "the call was accepted";
    EXPECT_EQ(*call.error, c.message);
    EXPECT_EQ(db.run("SELECT count(*) FROM view_ccp_all_payments WHERE file_id LIKE 'hostile%'").value(), "0");
}

INSTANTIATE_TEST_SUITE_P(Values, UnstorableValueTest, ::testing::ValuesIn(unstorableValues()),
                         [](const ::testing::TestParamInfo<Unstorable>& info) {
                             return worvanta::testing::caseName(info.param.name);
                         });

// The neighbours that a text does hold are stored as sent.
TEST(UnstorableValue, TheNeighboursAreStored) {
    const std::string key500(500, 'k');
    std::string wideKey;
    for (int i = 0; i < 500; ++i) wideKey += "\xF0\x9F\x98\x80";  // 500 characters of four bytes
    struct Case {
        const char* name;
        std::string row;
        std::string id;
        std::optional<std::string> bank;
    };
    const Case cases[] = {
        {"a key of 500 characters", "{\"id\":\"" + key500 + "\"}", key500, std::nullopt},
        {"a key of 500 four-byte characters", "{\"id\":\"" + wideKey + "\"}", wideKey, std::nullopt},
        {"a surrogate pair", R"({"id":"pair","bank":"\ud83d\ude00"})", "pair", "\xF0\x9F\x98\x80"},
        {"an escaped backslash before u0000", R"({"id":"text","bank":"\\u0000"})", "text", "\\u0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompanySession db;
        const Outcome call = db.callImport(kFunction, "[" + c.row + "]");
        ASSERT_FALSE(call.error) << *call.error;
        EXPECT_EQ(call.value(), "1");
        EXPECT_EQ(db.run("SELECT bank FROM view_ccp_all_payments WHERE file_id = $1", {c.id}).value(), c.bank);
    }
}

// Row numbers run across the payload's pieces: the NUL in row 7 of a payload
// cut into pieces of a few rows is named in row 7.
TEST(UnstorableValue, TheRowIsCountedAcrossPieces) {
    CompanySession db;
    ASSERT_FALSE(db.run("SET worvanta.payload_chunk_bytes = '40'").error);
    std::string text = "[";
    for (int row = 1; row <= 9; ++row) {
        if (row > 1) text += ",";
        text += row == 7 ? R"({"id":"hostile-7","text":"\u0000"})"
                         : "{\"id\":\"hostile-" + std::to_string(row) + "\"}";
    }
    text += "]";
    const Outcome call = db.callImport(kFunction, text);
    ASSERT_TRUE(call.error);
    EXPECT_EQ(*call.error,
              "Valoare invalida pentru \"text\" in randul de date 7, se astepta un text fara caracterul nul "
              "(\\u0000): \"\\u0000\"");
    EXPECT_EQ(db.run("SELECT count(*) FROM view_ccp_all_payments WHERE file_id LIKE 'hostile%'").value(), "0");
}

}  // namespace
}  // namespace worvanta::sqltest
