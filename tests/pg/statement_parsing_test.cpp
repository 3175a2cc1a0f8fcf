/*
 * Checks how ParsedStatement turns named parameters such as :name into numbered ones such as $1,
 * and how Parameters stores values by name. The rewriting cases form one table run through a
 * value-parameterized suite, and each case compares both the rewritten text and the list of names
 * with the expected ones. The Parameters tests cover case-blind lookup, null for values never set,
 * the error for an unknown name, and the moving and releasing of value storage.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/ascii_case.h"
#include "pg/db_error.h"
#include "pg/parameters.h"

namespace worvanta::pg {
namespace {

// One rewriting case: label names it, statement is the input, sql is the expected rewrite and
// names lists the expected parameter names in order of first use, with the first spelling kept, as
// the case of :pX, :px and :PX shows.
struct ParseCase {
    const char* label;
    std::string statement;
    std::string sql;
    std::vector<std::string> names;
};

// Lets googletest print only the label when a case fails, instead of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.label; }

class StatementParsing : public testing::TestWithParam<ParseCase> {};

TEST_P(StatementParsing, RewritesParametersOnlyOutsideQuotesAndComments) {
    const ParseCase& c = GetParam();
    const ParsedStatement parsed(c.statement);
    EXPECT_EQ(parsed.sql(), c.sql);
    EXPECT_EQ(parsed.names(), c.names);
}

const ParseCase kParseCases[] = {
    {"plain",
     "select * from emitent where emitent = :pEmitent",
     "select * from emitent where emitent = $1",
     {"pEmitent"}},
    {"two", "where a = :a\n  and b = :b_2;", "where a = $1\n  and b = $2;", {"a", "b_2"}},
    {"same name in another case is one parameter", "select :pX, :px, :PX, :y", "select $1, $1, $1, $2", {"pX", "y"}},
    {"cast", "select :v::text, x::int", "select $1::text, x::int", {"v"}},
    {"cast right after a name", "select a::date::text", "select a::date::text", {}},
    {"string literal", "select ':x', 'it''s :y', :z", "select ':x', 'it''s :y', $1", {"z"}},
    {"backslash is plain inside a standard literal", "select 'a\\', :p", "select 'a\\', $1", {"p"}},
    {"escape string literal", "select E'\\' :x', :p", "select E'\\' :x', $1", {"p"}},
    {"quoted identifier", "select \"a:b\", \"x\"\":y\", :p", "select \"a:b\", \"x\"\":y\", $1", {"p"}},
    {"line comment", "select 1 -- :x\n, :p", "select 1 -- :x\n, $1", {"p"}},
    {"block comment, nested", "select /* :a /* :b */ :c */ :p", "select /* :a /* :b */ :c */ $1", {"p"}},
    {"dollar quoted", "do $$ begin x := :y; end $$; select :p", "do $$ begin x := :y; end $$; select $1", {"p"}},
    {"tagged dollar quote", "select $f$ :x $$ :y $f$, :p", "select $f$ :x $$ :y $f$, $1", {"p"}},
    {"positional parameter is kept", "select $1, :p", "select $1, $1", {"p"}},
    {"assignment and slices are not parameters", "select f(a := 1), x[1:2]", "select f(a := 1), x[1:2]", {}},
    {"name ends at a non-name character", "select :p1+:p_2,:p3)", "select $1+$2,$3)", {"p1", "p_2", "p3"}},
    {"unterminated literal swallows the rest", "select 'abc :x", "select 'abc :x", {}},
    {"colon at the end", "select 1:", "select 1:", {}},
    {"non-ascii text passes through", "select 'ă:x', :ș", "select 'ă:x', :ș", {}},
};

// googletest names may hold only letters, digits and underscores, so the label keeps just its
// ASCII letters and digits with their case unchanged, and the index keeps the names unique: "block
// comment, nested" at index 10 becomes blockcommentnested_10.
INSTANTIATE_TEST_SUITE_P(Cases, StatementParsing, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.label)) {
                                 if ((ch >= '0' && ch <= '9') || (asciiLower(ch) >= 'a' && asciiLower(ch) <= 'z'))
                                     name += ch;
                             }
                             return name + "_" + std::to_string(info.index);
                         });

TEST(Parameters, LookupIgnoresCaseAndUnsetValuesAreNull) {
    Parameters params({"pjsonallpayments", "other"});
    params.set("pJsonAllPayments", "[]");
    ASSERT_TRUE(params.values()[0].has_value());
    EXPECT_EQ(*params.values()[0], "[]");
    EXPECT_FALSE(params.values()[1].has_value());
    params.setNull("PJSONALLPAYMENTS");
    EXPECT_FALSE(params.values()[0].has_value());
}

TEST(Parameters, UnknownNameIsAnErrorNamingIt) {
    Parameters params({"pEmitent"});
    try {
        params.set("pParola", "x");
        FAIL() << "no error for an unknown parameter";
    } catch (const DbError& error) {
        EXPECT_NE(std::string(error.what()).find("pParola"), std::string::npos) << error.what();
    }
}

// The value's buffer is 1 MiB, far beyond any short-string buffer, so finding the same data
// pointer inside Parameters shows that the string was moved rather than copied.
TEST(Parameters, SetMovesTheValue) {
    Parameters params({"p"});
    std::string big(1 << 20, 'x');
    const char* storage = big.data();
    params.set("p", std::move(big));
    EXPECT_EQ(params.values()[0]->data(), storage);
}

// After a 1 MiB value is replaced by an empty string, the slot holds a value rather than null, and
// a capacity under 1024 shows that the old buffer was not kept.
TEST(Parameters, ReplacingALargeValueReleasesItsMemory) {
    Parameters params({"p"});
    params.set("p", std::string(1 << 20, 'x'));
    params.set("p", std::string());
    ASSERT_TRUE(params.values()[0].has_value());
    EXPECT_LT(params.values()[0]->capacity(), 1024u);
}

}  // namespace
}  // namespace worvanta::pg
