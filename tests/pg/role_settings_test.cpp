// A login role may change its own settings and its password; the server
// cannot forbid it. Tried here as the role itself, on a database of its own
// (role_guard_db, which no other test uses): a setting the role gives itself
// changes nothing in the program's sessions and is reported; a password that
// no longer matches asks for the administrator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pg/command.h"
#include "pg/connection.h"
#include "pg/db_error.h"
#include "pg/session_settings.h"
#include "support/test_db.h"

namespace worvanta::pg {
namespace {

constexpr const char* kDatabase = "role_guard_db";

// Undoes, as the superuser, what the test made the role set for the
// database, and the rows it stored.
class RoleSettingsUndone {
public:
    RoleSettingsUndone() { undo(); }
    ~RoleSettingsUndone() {
        try {
            undo();
        } catch (const std::exception&) {
            // the next run undoes them first
        }
    }
    RoleSettingsUndone(const RoleSettingsUndone&) = delete;
    RoleSettingsUndone& operator=(const RoleSettingsUndone&) = delete;

private:
    static void undo() {
        testdb::exec(testdb::port(), "postgres", std::string("ALTER ROLE varnok IN DATABASE ") + kDatabase + " RESET ALL");
        testdb::exec(testdb::port(), kDatabase, "DELETE FROM ccp_cash_call_client WHERE file_id LIKE 'guard-%'");
    }
};

std::string firstValue(Connection& con, const std::string& statement) {
    Command command("q", con, statement);
    command.execute();
    return std::string(command.value(0, 0));
}

TEST(RoleSettings, WhatTheRoleSetsForItselfChangesNothingAndIsReported) {
    struct Case {
        const char* name;
        const char* value;
        const char* query;     // the setting as the program's session has it
        const char* expected;
    };
    const Case cases[] = {
        {"default_transaction_read_only", "on", "SHOW default_transaction_read_only", "off"},
        {"plan_cache_mode", "auto", "SHOW plan_cache_mode", "force_generic_plan"},
        {"statement_timeout", "1", "SHOW statement_timeout", "0"},
        {"lock_timeout", "1", "SHOW lock_timeout", "0"},
        {"default_transaction_isolation", "serializable", "SHOW default_transaction_isolation", "read committed"},
        {"search_path", "pg_catalog", "SHOW search_path", "public"},
        {"standard_conforming_strings", "off", "SHOW standard_conforming_strings", "on"},
        {"DateStyle", "SQL, DMY", "SELECT date '2024-03-15'::text", "2024-03-15"},
    };
    const RoleSettingsUndone undone;
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The role itself changes its setting, for this database.
            Connection role("conRol");
            testdb::pointAt(role, testdb::port(), kDatabase);
            Command alter("alter", role,
                          std::string("ALTER ROLE varnok IN DATABASE ") + kDatabase + " SET " + c.name + " = '" +
                              c.value + "'");
            alter.execute();
        }
        Connection program("conVarnok");
        testdb::pointAt(program, testdb::port(), kDatabase);
        EXPECT_EQ(firstValue(program, c.query), c.expected);
        // An import stores its row as always.
        ++number;
        Command import("o_ins", program, "SELECT * FROM o_ins_ccp_cash_call_client(:payload)");
        import.setParam("payload", "[{\"id\":\"guard-" + std::to_string(number) +
                                       "\",\"transactionTime\":\"2024-03-15 10:00:00\",\"amount\":\"1\"}]");
        try {
            import.execute();
            EXPECT_EQ(import.value(0, 0), "1");
        } catch (const DbError& error) {
            ADD_FAILURE() << error.what();
        }
        // The change is found and named.
        const std::vector<std::string>& changed = program.changedRoleSettings();
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0].rfind(c.name, 0), 0u) << changed[0];
        const std::string warning = changedRoleSettingsWarning("varnok", changed);
        EXPECT_NE(warning.find(changed[0]), std::string::npos) << warning;
        EXPECT_NE(warning.find("Contactati administratorul."), std::string::npos) << warning;
        testdb::exec(testdb::port(), "postgres", std::string("ALTER ROLE varnok IN DATABASE ") + kDatabase + " RESET ALL");
    }
    // What the DBA's script gives the role is no change.
    Connection program("conVarnok");
    testdb::pointAt(program, testdb::port(), kDatabase);
    EXPECT_EQ(firstValue(program, "SELECT 1"), "1");
    EXPECT_TRUE(program.changedRoleSettings().empty());
}

// The role's password no longer matches what the program carries (changed on
// the server by anyone holding it): every workstation is refused alike, and
// the user is asked to call the administrator, in Romanian, not shown the
// server's English words alone.
TEST(RoleSettings, ARefusedRolePasswordAsksForTheAdministrator) {
    Connection con("conVarnok");
    testdb::pointAt(con, testdb::port(), kDatabase);
    con.setPassword("parola-schimbata");
    try {
        firstValue(con, "SELECT 1");
        FAIL() << "connected";
    } catch (const DbError& error) {
        const std::string message = error.what();
        const std::string lead = message.substr(0, message.find('\n'));
        EXPECT_EQ(lead.rfind("Serverul 127.0.0.1:" + std::to_string(testdb::port()) + " nu a primit parola rolului varnok", 0),
                  0u)
            << message;
        EXPECT_EQ(lead.substr(lead.size() - 27), "Contactati administratorul.") << message;
        EXPECT_NE(message.find("password authentication failed for user \"varnok\""), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace worvanta::pg
