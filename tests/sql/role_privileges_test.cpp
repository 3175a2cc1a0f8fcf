// The program's role `varnok` may do what the program does and nothing else:
// connect, read the login tables and the screens' views, and call the import
// functions, which write as their owner.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "company_session.h"
#include "support/case_name.h"
#include "support/test_db.h"

namespace worvanta::sqltest {
namespace {

// Every right of the role on the database's own objects, one per line.
std::string rightsOfTheRole(CompanySession& db) {
    const Outcome rights = db.run(R"(
        SELECT 'database ' || p FROM unnest(ARRAY['CONNECT', 'CREATE', 'TEMPORARY']) AS p
         WHERE has_database_privilege('varnok', current_database(), p)
        UNION ALL
        SELECT 'schema public ' || p FROM unnest(ARRAY['USAGE', 'CREATE']) AS p
         WHERE has_schema_privilege('varnok', 'public', p)
        UNION ALL
        (SELECT c.relname || ' ' || p
           FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace,
                unnest(ARRAY['SELECT', 'INSERT', 'UPDATE', 'DELETE', 'TRUNCATE', 'REFERENCES', 'TRIGGER']) AS p
          WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'm', 'p', 'f', 'S')
            AND has_table_privilege('varnok', c.oid, p)
          ORDER BY 1)
        UNION ALL
        (SELECT f.oid::regprocedure::text || ' EXECUTE'
           FROM pg_proc f JOIN pg_namespace n ON n.oid = f.pronamespace
          WHERE n.nspname = 'public' AND has_function_privilege('varnok', f.oid, 'EXECUTE')
          ORDER BY 1))");
    if (rights.error) throw std::runtime_error(*rights.error);
    std::string lines;
    for (const auto& row : rights.rows) lines += row[0].value_or("null") + "\n";
    return lines;
}

TEST(RolePrivileges, CompanyDatabaseGivesOnlyWhatTheProgramUses) {
    CompanySession db("acme_db");
    EXPECT_EQ(rightsOfTheRole(db),
              "database CONNECT\n"
              "schema public USAGE\n"
              "aplicatie_mob SELECT\n"
              "aplicatie_mob_emitent SELECT\n"
              "emitent SELECT\n"
              "eu SELECT\n"
              "view_ccp_all_payments SELECT\n"
              "view_ccp_cash_call_client SELECT\n"
              "view_ccp_cash_call_def_efs SELECT\n"
              "view_ccp_vm_settlement_status_p SELECT\n"
              "view_ccp_vms_performance_agregat SELECT\n"
              "o_ins_ccp_all_payments(text) EXECUTE\n"
              "o_ins_ccp_cash_call_client(text) EXECUTE\n"
              "o_ins_ccp_cash_call_def_efs(text) EXECUTE\n"
              "o_ins_ccp_vm_settlement_status_p(text) EXECUTE\n"
              "o_ins_ccp_vms_performance_agregat(text) EXECUTE\n");
}

TEST(RolePrivileges, DirectoryGivesOnlyItsTable) {
    CompanySession db("varnok_mob");
    EXPECT_EQ(rightsOfTheRole(db),
              "database CONNECT\n"
              "schema public USAGE\n"
              "m_firma SELECT\n");
}

// What the role is refused when it tries, as the server words it.
TEST(RolePrivileges, WritingOrReadingElsewhereIsRefused) {
    struct Case {
        const char* database;
        const char* statement;
        const char* refusal;
    };
    const Case cases[] = {
        {"acme_db", "INSERT INTO ccp_all_payments (file_id) VALUES ('direct')",
         "permission denied for table ccp_all_payments"},
        {"acme_db", "UPDATE ccp_vms_performance_agregat SET amount = 0",
         "permission denied for table ccp_vms_performance_agregat"},
        {"acme_db", "DELETE FROM ccp_cash_call_client", "permission denied for table ccp_cash_call_client"},
        {"acme_db", "TRUNCATE ccp_cash_call_def_efs", "permission denied for table ccp_cash_call_def_efs"},
        {"acme_db", "INSERT INTO view_ccp_all_payments (file_id) VALUES ('direct')",
         "permission denied for view view_ccp_all_payments"},
        {"acme_db", "SELECT count(*) FROM ccp_vm_settlement_status_p",
         "permission denied for table ccp_vm_settlement_status_p"},
        {"acme_db", "UPDATE emitent SET operator_parola = 'x'", "permission denied for table emitent"},
        {"acme_db", "INSERT INTO aplicatie_mob (aplicatie_mob) VALUES ('x')",
         "permission denied for table aplicatie_mob"},
        {"acme_db", "SELECT ccp_all_payments_insert('[]', 0)",
         "permission denied for function ccp_all_payments_insert"},
        {"acme_db", "SELECT ccp_parse_timestamp('1.1.2024', 'DMY')",
         "permission denied for function ccp_parse_timestamp"},
        {"acme_db", "CREATE TABLE kept (x integer)", "permission denied for schema public"},
        {"acme_db", "CREATE TEMPORARY TABLE kept (x integer)",
         "permission denied to create temporary tables in database \"acme_db\""},
        {"varnok_mob", "UPDATE m_firma SET port = 1", "permission denied for table m_firma"},
        {"varnok_mob", "CREATE TEMPORARY TABLE kept (x integer)",
         "permission denied to create temporary tables in database \"varnok_mob\""},
        // The imports' queue: only the functions lock its rows.
        {"acme_db", "SELECT * FROM ccp_import_queue FOR UPDATE", "permission denied for table ccp_import_queue"},
        {"acme_db", "LOCK TABLE ccp_import_queue", "permission denied for table ccp_import_queue"},
        {"acme_db", "SELECT ccp_queue_import('ccp_all_payments')",
         "permission denied for function ccp_queue_import"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        CompanySession db(c.database);
        const Outcome outcome = db.run(c.statement);
        ASSERT_TRUE(outcome.error) << "the role was allowed";
        EXPECT_EQ(*outcome.error, c.refusal);
    }
}

// The databases that every server has are closed to the role, and no
// database of the server lets it make temporary tables.
TEST(RolePrivileges, OtherDatabasesRefuseTheRole) {
    for (const char* database : {"postgres", "template1"}) {
        SCOPED_TRACE(database);
        try {
            CompanySession db(database);
            ADD_FAILURE() << "the role connected";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("permission denied for database \"" + std::string(database) + "\""),
                      std::string::npos)
                << message;
        }
    }
    const std::vector<testdb::Row> open =
        testdb::rows(testdb::port(), "postgres",
                     "SELECT datname, has_database_privilege('varnok', datname, 'CONNECT') AS connect, "
                     "has_database_privilege('varnok', datname, 'TEMPORARY') AS temporary "
                     "FROM pg_database WHERE datallowconn ORDER BY datname");
    // (A screen test's own database is given its rights just after it is
    // made, as a DBA would; one may be caught in between.)
    ASSERT_FALSE(open.empty());
    for (const testdb::Row& row : open) {
        const std::string name = row[0].second.value_or("");
        if (name.rfind("screens_", 0) == 0) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(row[1].second, std::optional<std::string>(name == "postgres" || name == "template1" ? "f" : "t"));
        EXPECT_EQ(row[2].second, std::optional<std::string>("f"));
    }
}

// What the DBA's script sets for auditing: role changes (data definition)
// and connections are logged.
TEST(RolePrivileges, TheServerLogsRoleChangesAndConnections) {
    EXPECT_EQ(testdb::scalar(testdb::port(), "postgres", "SHOW log_statement"), "ddl");
    EXPECT_EQ(testdb::scalar(testdb::port(), "postgres", "SHOW log_connections"), "on");
}

// The role's own setting, made with it by the DBA's script.
TEST(RolePrivileges, PlansForAnyParameter) {
    CompanySession db("acme_db");
    EXPECT_EQ(db.run("SHOW plan_cache_mode").value(), "force_generic_plan");
}

}  // namespace
}  // namespace worvanta::sqltest
