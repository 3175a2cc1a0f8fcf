// The columns the login queries declare, compared with the tables of the
// reference databases that the queries read: every column of the table is
// declared, in the table's order, with its kind, length and nullability.
#include <gtest/gtest.h>

#include <string>

#include "db/login_statements.h"
#include "pg/field.h"
#include "support/test_db.h"

namespace {

using worvanta::pg::FieldDef;
using worvanta::pg::FieldDefs;
using worvanta::pg::FieldKind;
namespace testdb = worvanta::testdb;

// The server's type names that a declared kind stands for.
bool kindFits(FieldKind kind, const std::string& type) {
    // Maps each declared kind to the information_schema data_type names it accepts. For example,
    // Text accepts both "character varying" and "character", so varchar and char columns both
    // pass.
    switch (kind) {
        case FieldKind::Text:
            return type == "character varying" || type == "character";
        case FieldKind::Memo:
            return type == "text";
        case FieldKind::Boolean:
            return type == "boolean";
        case FieldKind::Integer:
            return type == "integer" || type == "smallint";
        case FieldKind::BigInt:
            return type == "bigint";
        case FieldKind::Float:
            return type == "double precision" || type == "real" || type == "numeric";
        case FieldKind::Date:
            return type == "date";
        case FieldKind::DateTime:
            // rfind from position 0 is a prefix test, so both "timestamp without time zone" and
            // "timestamp with time zone" fit.
            return type.rfind("timestamp", 0) == 0;
    }
    // Reached only for a kind value outside the listed enumerators.
    return false;
}

// One login query: its name for test output, the function returning its declared fields, and the
// database and public table to compare with.
struct TableCase {
    const char* query;
    FieldDefs (*fields)();
    const char* database;
    const char* table;
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.query; }

class DeclaredColumns : public ::testing::TestWithParam<TableCase> {};

TEST_P(DeclaredColumns, MatchTheTableColumnByColumn) {
    const TableCase& c = GetParam();
    const FieldDefs declared = c.fields();
    // Reads the table's columns in ordinal order. A null character_maximum_length becomes 0, so
    // non-text columns must declare a size of 0.
    const auto columns =
        testdb::rows(testdb::port(), c.database,
                     std::string("SELECT column_name, data_type, coalesce(character_maximum_length, 0), "
                                 "is_nullable FROM information_schema.columns "
                                 "WHERE table_schema = 'public' AND table_name = '") +
                         c.table + "' ORDER BY ordinal_position");
    // An extra or missing column stops the test here, before the loop indexes both lists with the
    // same i.
    ASSERT_EQ(declared.size(), columns.size());
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const FieldDef& field = declared[i];
        // Each cell's second member is an optional text, and a null cell reads as an empty string.
        const std::string name = columns[i][0].second.value_or("");
        const std::string type = columns[i][1].second.value_or("");
        EXPECT_EQ(field.name, name) << "column " << i;
        EXPECT_TRUE(kindFits(field.kind, type))
            << field.name << " declared as kind " << static_cast<int>(field.kind) << ", the table has " << type;
        // The size is compared as text, for example a declared 200 against "200", or 0 against "0"
        // for a number column.
        EXPECT_EQ(std::to_string(field.size), columns[i][2].second.value_or("")) << field.name;
        // A field is required exactly when the table marks the column NOT NULL, which
        // information_schema reports as is_nullable "NO".
        EXPECT_EQ(field.required, columns[i][3].second == "NO") << field.name;
    }
}

// Four tables come from acme_db; the company list m_firma comes from varnok_mob.
INSTANTIATE_TEST_SUITE_P(
    Queries, DeclaredColumns,
    ::testing::Values(TableCase{"dsEmitent", worvanta::db::emitentFields, "acme_db", "emitent"},
                      TableCase{"dsEu", worvanta::db::euFields, "acme_db", "eu"},
                      TableCase{"dsAplicatieMob", worvanta::db::aplicatieMobFields, "acme_db", "aplicatie_mob"},
                      TableCase{"dsAplicatieMobEmitent", worvanta::db::aplicatieMobEmitentFields, "acme_db",
                                "aplicatie_mob_emitent"},
                      TableCase{"dsVarnokMobil", worvanta::db::varnokMobilFields, "varnok_mob", "m_firma"}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.query); });

}  // namespace
