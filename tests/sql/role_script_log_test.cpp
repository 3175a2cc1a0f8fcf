// The DBA's script for the role turns on the server's audit of role changes;
// the password it sets must not land in that log in clear.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <string>

#include "support/test_db.h"

namespace worvanta::sqltest {
namespace {

#ifndef _WIN32

// The script run as a DBA runs it, for a role of the test's own: the one
// word `varnok` renamed, so that the program's role, which the other tests
// use meanwhile, keeps its password and settings.
constexpr const char* kProbeRole = "varnok_log_probe";

std::string roleScriptForTheProbe() {
    std::ifstream in(WORVANTA_SQL_DIR "/role_varnok.sql", std::ios::binary);
    EXPECT_TRUE(in) << WORVANTA_SQL_DIR "/role_varnok.sql";
    const std::string script(std::istreambuf_iterator<char>(in), {});
    return std::regex_replace(script, std::regex(R"(\bvarnok\b)"), kProbeRole);
}

std::string freshPassword() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    return "probe-" + std::to_string(random()) + "-password";
}

class ProbeRoleDropped {
public:
    ProbeRoleDropped() { drop(); }
    ~ProbeRoleDropped() {
        try {
            drop();
        } catch (const std::exception&) {
            // the next run drops it first
        }
    }
    ProbeRoleDropped(const ProbeRoleDropped&) = delete;
    ProbeRoleDropped& operator=(const ProbeRoleDropped&) = delete;

private:
    static void drop() { testdb::exec(testdb::port2(), "postgres", std::string("DROP ROLE IF EXISTS ") + kProbeRole); }
};

std::string storedVerifier() {
    return testdb::scalar(testdb::port2(), "postgres",
                          std::string("SELECT rolpassword FROM pg_authid WHERE rolname = '") + kProbeRole + "'");
}

// The server logs data definition ('ddl', which the script itself turns on):
// run once and again, the script's role changes are logged, its passwords not.
TEST(RoleScript, RunTwiceKeepsThePasswordsOutOfTheServersLog) {
    ASSERT_EQ(testdb::scalar(testdb::port2(), "postgres", "SHOW log_statement"), "ddl");
    const ProbeRoleDropped dropped;
    const std::string script = roleScriptForTheProbe();
    const std::string first = freshPassword();
    const std::string second = freshPassword();

    testdb::runPsqlScript(testdb::port2(), "postgres", script, {{"password", first}});
    const std::string firstVerifier = storedVerifier();
    testdb::runPsqlScript(testdb::port2(), "postgres", script, {{"password", second}});
    const std::string secondVerifier = storedVerifier();

    // Both runs set a password (a new salt each time).
    EXPECT_EQ(firstVerifier.rfind("SCRAM-SHA-256$", 0), 0u) << firstVerifier;
    EXPECT_NE(secondVerifier, firstVerifier);

    const std::string log = testdb::serverLog(testdb::port2());
    EXPECT_EQ(log.find(first), std::string::npos) << "the first run's password is in the log";
    EXPECT_EQ(log.find(second), std::string::npos) << "the second run's password is in the log";
    // The audit goes on around the password: before it and after it.
    EXPECT_NE(log.find(std::string("ALTER ROLE ") + kProbeRole + " LOGIN"), std::string::npos);
    EXPECT_NE(log.find(std::string("ALTER ROLE ") + kProbeRole + " RESET ALL"), std::string::npos);
}

#endif

}  // namespace
}  // namespace worvanta::sqltest
