/*
 * Runs Connection against test servers reached through testdb and checks where each operation
 * lands, when a session is opened or dropped, and what failures say. whereDoesItGo asks the server
 * for its database, its port and whether this session is encrypted. errorOf turns a thrown DbError
 * into its text. Setting a value that differs closes the session, and the next operation
 * reconnects, which connectCount counts. Disconnected mode opens a session for each operation
 * unless a Lease holds one. The last test shows the client library's PG* variables have no effect
 * once clearLibpqEnvironment has run.
 */
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "pg/connection.h"
#include "pg/db_error.h"
#include "pg/libpq_environment.h"
#include "pg/query.h"
#include "support/test_db.h"

namespace worvanta::pg {
namespace {

// Port must read as an integer and ssl as a boolean, and the query checks these kinds against the
// result when it opens.
const FieldDefs kWhereFields = {{"db", FieldKind::Text}, {"port", FieldKind::Integer}, {"ssl", FieldKind::Boolean}};
// The subquery looks up pg_stat_ssl by this backend's own pid, so it reports whether the very
// session running the query is encrypted.
constexpr const char* kWhereStatement =
    "select current_database() as db, inet_server_port() as port,\n"
    "       (select ssl from pg_stat_ssl where pid = pg_backend_pid()) as ssl";

struct Where {
    std::string database;
    int port;
    bool ssl;
};

Where whereDoesItGo(Connection& connection) {
    Query query("dsWhere", connection, kWhereStatement, kWhereFields);
    query.open();
    // A boolean arrives as the text "t" or "f", so only "t" means SSL.
    return {query.fieldText("db"), std::stoi(query.fieldText("port")), query.fieldText("ssl") == "t"};
}

// Returns the DbError text, or "(no error)" when the query succeeds, so a test can search the text
// either way. Other exceptions pass through.
std::string errorOf(Connection& connection) {
    try {
        whereDoesItGo(connection);
    } catch (const DbError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(Connection, RepointingSendsTheNextOperationToTheNewServerAndDatabase) {
    Connection con("conVarnok");
    testdb::pointAt(con, testdb::port(), "varnok1", SslMode::Prefer);
    Where first = whereDoesItGo(con);
    EXPECT_EQ(first.database, "varnok1");
    EXPECT_EQ(first.port, testdb::port());

    // Changing the database drops the open session at once, as isConnected shows. The next query
    // connects to acme_db.
    con.setDatabase("acme_db");  // same server, another database
    EXPECT_FALSE(con.isConnected());
    EXPECT_EQ(whereDoesItGo(con).database, "acme_db");

    // Port and database are both changed before any operation. The next query reaches beta_db on
    // the second server, so both changes apply together.
    con.setPort(testdb::port2());  // another server
    con.setDatabase("beta_db");
    Where second = whereDoesItGo(con);
    EXPECT_EQ(second.database, "beta_db");
    EXPECT_EQ(second.port, testdb::port2());
}

TEST(Connection, SettingTheSameValueKeepsTheSessionAndADifferentOneClosesIt) {
    Connection con("conVarnokMob");
    testdb::pointAt(con, testdb::port(), "varnok_mob");
    whereDoesItGo(con);
    ASSERT_TRUE(con.isConnected());
    // Setting every value again unchanged keeps the session: connectCount is still 1 after one
    // more query.
    testdb::pointAt(con, testdb::port(), "varnok_mob");  // every value as it is
    EXPECT_TRUE(con.isConnected());
    whereDoesItGo(con);
    EXPECT_EQ(con.connectCount(), 1);

    // This mode differs from the one in effect, so the session closes and the next query is the
    // second connect.
    con.setSslMode(SslMode::Prefer);
    EXPECT_FALSE(con.isConnected());
    whereDoesItGo(con);
    EXPECT_EQ(con.connectCount(), 2);
}

TEST(Connection, DisconnectedModeConnectsForEachOperationAndClosesAfterIt) {
    Connection con("conVarnok");
    testdb::pointAt(con, testdb::port(), "varnok1", SslMode::Prefer);
    // In disconnected mode each refresh connects, runs and disconnects, so after refresh i
    // isConnected is false and connectCount is i.
    con.setDisconnected(true);
    Query query("dsWhere", con, kWhereStatement, kWhereFields);
    for (int i = 1; i <= 3; ++i) {
        query.refresh();
        EXPECT_FALSE(con.isConnected());
        EXPECT_EQ(con.connectCount(), i);
        EXPECT_EQ(query.fieldText("db"), "varnok1");  // rows stay readable after the close
    }

    // A connection in normal mode keeps one session across three queries.
    Connection kept("conVarnokMob");
    testdb::pointAt(kept, testdb::port(), "varnok_mob");
    for (int i = 0; i < 3; ++i) whereDoesItGo(kept);
    EXPECT_TRUE(kept.isConnected());
    EXPECT_EQ(kept.connectCount(), 1);
}

// The login keeps one session for the operations of an attempt; a setting
// changed meanwhile still sends the next operation to the new place.
TEST(Connection, ASettingChangedWhileASessionIsHeldTakesEffectAtTheNextOperation) {
    Connection con("conVarnok");
    testdb::pointAt(con, testdb::port(), "varnok1", SslMode::Prefer);
    con.setDisconnected(true);
    {
        // While a Lease is held, the session stays open between operations even in disconnected
        // mode: two queries, one connect.
        const Connection::Lease held(con);
        EXPECT_EQ(whereDoesItGo(con).database, "varnok1");
        EXPECT_EQ(whereDoesItGo(con).database, "varnok1");
        EXPECT_TRUE(con.isConnected());
        EXPECT_EQ(con.connectCount(), 1);

        // A change made while the lease is held still takes effect. The next query opens a second
        // session to acme_db, while the handle the lease holds still reports the old database
        // through PQdb.
        con.setDatabase("acme_db");
        EXPECT_EQ(whereDoesItGo(con).database, "acme_db");
        EXPECT_EQ(con.connectCount(), 2);
        EXPECT_STREQ(PQdb(held.get()), "varnok1");  // the holder's session is still valid
    }
    // Leaving the scope releases the lease, and disconnected mode then closes the session.
    EXPECT_FALSE(con.isConnected());
}

// noSslServer picks the test server without SSL. When connects is false, the error must contain
// refusal. sslUsed is what pg_stat_ssl must report otherwise.
struct SslCase {
    const char* label;
    SslMode mode;
    bool noSslServer;
    bool connects;
    bool sslUsed;
    const char* refusal;
};

void PrintTo(const SslCase& c, std::ostream* out) { *out << c.label; }

class SslModes : public testing::TestWithParam<SslCase> {};

TEST_P(SslModes, ConnectAsTheModeAllows) {
    const SslCase& c = GetParam();
    Connection con("conVarnok");
    if (c.noSslServer) {
        testdb::pointAt(con, testdb::portNoSsl(), "nossl_db", c.mode);
    } else {
        testdb::pointAt(con, testdb::port(), "varnok1", c.mode);
    }
    // A refused attempt must name the cause, must not end in a newline and must leave no session.
    if (!c.connects) {
        const std::string message = errorOf(con);
        EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
        EXPECT_NE(message.back(), '\n');
        EXPECT_FALSE(con.isConnected());
        return;
    }
    EXPECT_EQ(whereDoesItGo(con).ssl, c.sslUsed);
}

// Require fails on the server without SSL, while Prefer falls back to plain there. Disable on the
// SSL server is refused with text containing "no encryption", and Disable on the server without
// SSL connects unencrypted.
const SslCase kSslCases[] = {
    {"RequireOnSslServer", SslMode::Require, false, true, true, ""},
    {"RequireOnServerWithoutSsl", SslMode::Require, true, false, false,
     "server does not support SSL, but SSL was required"},
    {"PreferOnSslServer", SslMode::Prefer, false, true, true, ""},
    {"PreferOnServerWithoutSsl", SslMode::Prefer, true, true, false, ""},
    {"DisableOnSslServerIsRefused", SslMode::Disable, false, false, false, "no encryption"},
    {"DisableOnServerWithoutSsl", SslMode::Disable, true, true, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, SslModes, testing::ValuesIn(kSslCases),
                         [](const testing::TestParamInfo<SslCase>& info) { return std::string(info.param.label); });

// Every case must fail with text containing its expectation and no trailing newline. connectCount
// stays 0, so failed attempts are not counted as connects.
TEST(Connection, FailuresCarryTheMessageWithoutTrailingNewline) {
    struct Case {
        const char* label;
        int port;
        std::string database, password, expected;
    };
    // Port 0 is passed on as given and rejected as an invalid port number.
    const Case cases[] = {
        {"wrong password", testdb::port(), "varnok1", "gresit", "password authentication failed for user \"varnok\""},
        {"missing database", testdb::port(), "nu_exista_db", testdb::kPassword,
         "database \"nu_exista_db\" does not exist"},
        {"nobody listens", 1, "varnok1", testdb::kPassword, "Connection refused"},
        {"a directory row without port", 0, "varnok1", testdb::kPassword, "invalid port number: \"0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Connection con("conVarnok");
        testdb::pointAt(con, c.port, c.database, SslMode::Require);
        con.setPassword(c.password);
        const std::string message = errorOf(con);
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_NE(message.back(), '\n');
        EXPECT_EQ(con.connectCount(), 0);
    }
}

// A failure of the connection itself leads with what happened and what to
// do, then the client library's words; a server's own refusal stays exactly
// as the server sent it.
TEST(Connection, ConnectionFailuresLeadWithASentenceServerRefusalsStayAsSent) {
    struct Case {
        const char* label;
        int port;
        std::string database, password;
        // The missing-database case has no lead: its message must begin with the library's
        // "connection to server at" and carry the server's "FATAL:  ".
        const char* lead;  // nullptr: the library's words alone
    };
    const Case cases[] = {
        {"nobody listens", 1, "varnok1", testdb::kPassword, "Serverul 127.0.0.1:1 refuza conexiunea; verificati"},
        {"wrong password", testdb::port(), "varnok1", "gresit", "Serverul 127.0.0.1:PORT nu a primit parola rolului varnok"},
        {"missing database", testdb::port(), "nu_exista_db", testdb::kPassword, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Connection con("conVarnok");
        testdb::pointAt(con, c.port, c.database, SslMode::Require);
        con.setPassword(c.password);
        const std::string message = errorOf(con);
        if (c.lead == nullptr) {
            EXPECT_EQ(message.rfind("connection to server at ", 0), 0u) << message;
            EXPECT_NE(message.find("FATAL:  "), std::string::npos) << message;
            continue;
        }
        std::string lead = c.lead;
        if (const auto at = lead.find("PORT"); at != std::string::npos) lead.replace(at, 4, std::to_string(c.port));
        EXPECT_EQ(message.rfind(lead, 0), 0u) << message;
        const std::size_t lineEnd = message.find('\n');
        ASSERT_NE(lineEnd, std::string::npos) << message;
        // The second line must start with the library's own prefix for the same address and port.
        EXPECT_EQ(message.substr(lineEnd + 1).rfind("connection to server at \"127.0.0.1\", port " +
                                                        std::to_string(c.port) + " failed: ",
                                                    0),
                  0u)
            << message;
    }
}

// With an empty server address, the failure text names the connection, here "conVarnok".
TEST(Connection, WithoutAServerAddressNothingIsTried) {
    Connection con("conVarnok");
    testdb::pointAt(con, testdb::port(), "varnok1");
    con.setServer("");
    const std::string message = errorOf(con);
    EXPECT_NE(message.find("conVarnok"), std::string::npos) << message;
}

// The C library's environment, which the client library reads.
void setVariable(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}
void unsetVariable(const char* name) {
#ifdef _WIN32
    // On Windows, _putenv_s with an empty value removes the variable.
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

// Restores the caller's environment after the test.
class SavedEnvironment {
public:
    // Records the old value, or that there was none, before overwriting it.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
        setVariable(name, value);
    }
    // Puts back each saved value, or removes a variable that did not exist before.
    ~SavedEnvironment() {
        for (const auto& entry : saved_) {
            if (entry.existed) {
                setVariable(entry.name.c_str(), entry.value.c_str());
            } else {
                unsetVariable(entry.name.c_str());
            }
        }
    }

private:
    struct Entry {
        std::string name;
        bool existed;
        std::string value;
    };
    std::vector<Entry> saved_;
};

// The program clears the client variables once at start; a connection itself
// leaves the process environment alone.
TEST(Connection, ClientEnvironmentVariablesChangeNothingOnceCleared) {
    SavedEnvironment env;
    // PGAPPNAME is set before the session opens, yet the session still reports the program's own
    // application name. The variable is still there afterwards, so the connection neither used it
    // nor removed it.
    env.set("PGAPPNAME", "alta_aplicatie");
    {
        Connection con("conVarnokMob");
        testdb::pointAt(con, testdb::port(), "varnok_mob", SslMode::Require);
        Query query("dsApp", con, "select current_setting('application_name') as app", {{"app"}});
        query.open();
        EXPECT_EQ(query.fieldText("app"), "wOrvanta");
    }
    ASSERT_NE(std::getenv("PGAPPNAME"), nullptr);
    EXPECT_STREQ(std::getenv("PGAPPNAME"), "alta_aplicatie");

    // Each variable points somewhere wrong: another host, port, database, user, password, SSL
    // mode, service, options, date style, time zone, timeout and encoding. After
    // clearLibpqEnvironment the session still lands where pointAt says, with the settings below.
    env.set("PGHOST", "/nonexistent");
    env.set("PGHOSTADDR", "10.255.255.1");
    env.set("PGPORT", "1");
    env.set("PGDATABASE", "nu_exista_db");
    env.set("PGUSER", "nimeni");
    env.set("PGPASSWORD", "gresit");
    env.set("PGSSLMODE", "disable");
    env.set("PGSERVICE", "nu_exista_serviciu");
    env.set("PGOPTIONS", "-c search_path=nimic");
    env.set("PGDATESTYLE", "SQL, DMY");
    env.set("PGTZ", "Pacific/Auckland");
    env.set("PGCONNECT_TIMEOUT", "1");
    env.set("PGCLIENTENCODING", "LATIN1");
    clearLibpqEnvironment();

    Connection con("conVarnokMob");
    testdb::pointAt(con, testdb::port(), "varnok_mob", SslMode::Require);
    Query query("dsSettings", con,
                "select current_database() as db, current_user as usr, inet_server_port() as port,\n"
                "       current_setting('search_path') as search_path, current_setting('DateStyle') as datestyle,\n"
                "       current_setting('client_encoding') as encoding,\n"
                "       (select ssl from pg_stat_ssl where pid = pg_backend_pid()) as ssl",
                {{"db"}, {"usr"}, {"port"}, {"search_path"}, {"datestyle"}, {"encoding"}, {"ssl"}});
    query.open();
    EXPECT_EQ(query.fieldText("db"), "varnok_mob");
    EXPECT_EQ(query.fieldText("usr"), "varnok");
    EXPECT_EQ(query.fieldText("port"), std::to_string(testdb::port()));
    // UTF8 and SSL "t" hold despite PGCLIENTENCODING=LATIN1 and PGSSLMODE=disable, and the
    // DateStyle is not the one PGDATESTYLE asked for.
    EXPECT_EQ(query.fieldText("search_path"), "public");  // the program states it
    EXPECT_EQ(query.fieldText("datestyle"), "ISO, MDY");
    EXPECT_EQ(query.fieldText("encoding"), "UTF8");
    EXPECT_EQ(query.fieldText("ssl"), "t");
}

}  // namespace
}  // namespace worvanta::pg
