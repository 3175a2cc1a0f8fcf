/*
 * Runs the login flow against a live test database server and checks what each attempt leaves
 * behind. The fixture points the data module's directory connection at the test server and sets
 * the application title. It wraps LoginFlow::attempt so that a failure becomes its AppError
 * message and a success becomes nullopt. A parameterized suite sends each directory case through
 * one attempt and checks either the exact message with every login field empty, or the full login
 * state, the open datasets and the SSL modes. The other tests cover the statements the server
 * logs, server and directory-port errors, an unreachable directory, switching servers, what a
 * failed attempt keeps, an unwritable cache and the number of sessions per server.
 */
#include <gtest/gtest.h>
#include <QGuiApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

#include "common/app_error.h"
#include "db/login_statements.h"
#include "login/dm_con.h"
#include "login/login_cache.h"
#include "login/login_flow.h"
#include "recording_prompter.h"
#include "support/test_db.h"
#include "ui/error_display.h"
#include "user_config_folder.h"

namespace {

using worvanta::login::DmCon;
using worvanta::login::LoginCache;
using worvanta::login::LoginFlow;
namespace testdb = worvanta::testdb;

// A data module whose directory connection points at the test server, with
// the login flow of one form and the title of the real program.
class LoginAgainstServer : public ::testing::Test {
protected:
    // Only the directory connection is set here; the company connection gets its server and
    // database from the directory row during an attempt, as the conVarnok checks below show.
    LoginAgainstServer() {
        testdb::pointAt(dm.conVarnokMob, testdb::port(), "varnok_mob");
        // The flow compares this title with the application rows, and failure messages name it, so
        // every case starts from the same title.
        worvanta::ui::setApplicationTitle(QStringLiteral("worvanta"));
    }
    // Clears the title so that it does not carry over into later tests in the same process.
    ~LoginAgainstServer() override { worvanta::ui::setApplicationTitle(QString()); }

    // The message of a failed attempt, or nullopt on success.
    std::optional<std::string> attempt(const QString& company, const QString& user, const QString& password) {
        // Only AppError is caught; any other exception leaves this helper and fails the test.
        try {
            flow.attempt(company, user, password);
            return std::nullopt;
        } catch (const worvanta::AppError& error) {
            // The text of what() is compared exactly by the tests, so wording changes in the flow
            // show up here.
            return std::string(error.what());
        }
    }

    // Declared before dm, cache and flow, so it is constructed before them and destroyed after
    // them.
    worvanta::testing::UserConfigFolder settings;
    DmCon dm;
    LoginCache cache;
    // flow holds dm and cache; member order guarantees that both are built before it and destroyed
    // after it.
    LoginFlow flow{dm, cache};
};

// One directory case; the fields after message are only checked when message is nullptr.
struct LoginCase {
    const char* name;
    const char* company;
    const char* user;
    const char* password;
    // Compared exactly with the AppError text; the login fields below are then expected to stay
    // empty.
    const char* message;  // nullptr: success
    // On success:
    const char* database = "";
    const char* rol = "";
    const char* workPoint = "";
    const char* jasIp = "";
    const char* protocol = "";
    // Defaults to the fixture's title; a different title makes the flow look for a different
    // application.
    const char* title = "worvanta";
};

// Prints only the name, so a failed case is reported by its name rather than by the raw struct.
void PrintTo(const LoginCase& c, std::ostream* out) { *out << c.name; }

// Each instance gets a fresh fixture, so an empty login field always means that this attempt set
// nothing.
class LoginCases : public LoginAgainstServer, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginCases, ExactMessageOrFullLoginState) {
    const LoginCase& c = GetParam();
    // Overrides the constructor's title before the attempt, because the application check reads
    // it.
    worvanta::ui::setApplicationTitle(QString::fromUtf8(c.title));
    const auto message =
        attempt(QString::fromUtf8(c.company), QString::fromUtf8(c.user), QString::fromUtf8(c.password));

    // The company name is recorded whatever the outcome, including failures that happen before the
    // directory is read.
    EXPECT_EQ(dm.loginState().glNumeFirma, c.company);
    // The busy cursor must be removed on both success and failure.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // These datasets must be closed after the attempt on every path.
    EXPECT_FALSE(flow.dsVarnokMobil().isOpen());
    EXPECT_FALSE(dm.dsEmitent.isOpen());
    EXPECT_FALSE(dm.dsAplicatieMob.isOpen());
    if (c.message != nullptr) {
        ASSERT_TRUE(message.has_value()) << "the login succeeded";
        EXPECT_EQ(*message, c.message);
        // On failure no login field may be half-filled, for example a user set before the role
        // check fails.
        for (const std::string* field :
             {&dm.loginState().glUser, &dm.loginState().glUserPass, &dm.loginState().glDataBase,
              &dm.loginState().glUserRol, &dm.loginState().glEuPL, &dm.loginState().glJasIP,
              &dm.loginState().glJasProtocol})
            EXPECT_TRUE(field->empty());
        return;
    }
    // Streams the unexpected failure message, so the reason is visible.
    ASSERT_FALSE(message.has_value()) << *message;
    EXPECT_EQ(dm.loginState().glUser, c.user);
    EXPECT_EQ(dm.loginState().glUserPass, c.password);
    EXPECT_EQ(dm.loginState().glDataBase, c.database);
    EXPECT_EQ(dm.loginState().glUserRol, c.rol);
    EXPECT_EQ(dm.loginState().glEuPL, c.workPoint);
    EXPECT_EQ(dm.loginState().glJasIP, c.jasIp);
    EXPECT_EQ(dm.loginState().glJasProtocol, c.protocol);
    // Unlike the closed datasets above, these two stay open after a success and are read later.
    EXPECT_TRUE(dm.dsAplicatieMobEmitent.isOpen());
    EXPECT_TRUE(dm.dsEu.isOpen());
    // The company connection's database is the one named in the matched directory row.
    EXPECT_EQ(dm.conVarnok.database(), c.database);
    // The company connection prefers SSL while the directory connection requires it;
    // CompanyServerWithoutSsl shows that the company login still works without SSL.
    EXPECT_EQ(dm.conVarnok.sslMode(), worvanta::pg::SslMode::Prefer);
    EXPECT_EQ(dm.conVarnokMob.sslMode(), worvanta::pg::SslMode::Require);
}

// The login's statements where the server receives them: each as designed,
// its lines joined by line breaks, the named parameters numbered in order.
TEST_F(LoginAgainstServer, StatementsReachTheServerAsDesigned) {
    // Logging is switched on before the attempt, so the login's statements are captured on both
    // databases.
    testdb::logStatements(testdb::port(), "varnok_mob");
    testdb::logStatements(testdb::port(), "acme_db");
    ASSERT_EQ(attempt(QStringLiteral("ACME"), QStringLiteral("admin"), QStringLiteral("acme123")), std::nullopt);

    // Each expected statement is given with the database that must have received it; the texts are
    // compared byte for byte.
    const struct {
        const char* database;
        const char* statement;
    } cases[] = {
        {"varnok_mob", "select *\nfrom m_firma\nwhere nume_firma = $1\n;"},
        {"acme_db", "select *\nfrom emitent\nwhere emitent = $1\n  and operator_parola = $2\n;"},
        {"acme_db", "select *\nfrom aplicatie_mob\nwhere lower(aplicatie_mob) = lower($1)\n  and activ\n;"},
        {"acme_db",
         "select *\nfrom aplicatie_mob_emitent\nwhere emitent = $1\n  and lower(aplicatie_mob) = lower($2)\n;"},
        {"acme_db", "select *\nfrom eu\n;"},
    };
    // Other tests may log into the same databases meanwhile: each statement
    // must be among what the server received.
    for (const auto& c : cases) {
        // Fetched per case because each case may name a different database.
        const std::vector<std::string> logged = testdb::loggedStatements(testdb::port(), c.database);
        // Membership rather than equality, so statements from parallel logins do not break the
        // check.
        EXPECT_NE(std::find(logged.begin(), logged.end(), c.statement), logged.end()) << c.statement;
    }
}

// Both messages are compared exactly across many cases, so they are kept in one place.
constexpr const char* kWrong = "User, Password eronate";
constexpr const char* kNoCompany = "Companie inexistenta";

// The cases pin these rules: the company name is matched exactly (case and trailing space count),
// the user name is case-sensitive, and the password is not trimmed. Quotes are passed only as
// values. The hash type decides between plain and hashed comparison; lower case, space or empty
// mean plain. An inactive company is still found. The application row must exist, be active and be
// assigned to the user. The title is compared without case. NULL values read as empty text. The
// generator names each test by its case name.
INSTANTIATE_TEST_SUITE_P(
    Directory, LoginCases,
    ::testing::Values(LoginCase{"UnknownCompany", "Nu Exista SRL", "admin", "demo123", kNoCompany},
                      LoginCase{"CompanyInAnotherCase", "demo srl", "admin", "demo123", kNoCompany},
                      LoginCase{"CompanyWithTrailingSpace", "Demo SRL ", "admin", "demo123", kNoCompany},
                      LoginCase{"CompanyHoldingSql", "x'; drop table m_firma; --", "admin", "demo123", kNoCompany},
                      LoginCase{"WrongUser", "Demo SRL", "nimeni", "demo123", kWrong},
                      LoginCase{"UserInAnotherCase", "Demo SRL", "Admin", "demo123", kWrong},
                      LoginCase{"WrongPassword", "Demo SRL", "admin", "demo124", kWrong},
                      LoginCase{"UserHoldingSql", "Demo SRL", "admin' or '1'='1", "x' or '1'='1", kWrong},
                      LoginCase{"PlainPassword", "Demo SRL", "admin", "demo123", nullptr, "varnok1", "admin", "Sediu",
                                "jas.demo.local:8443", "https"},
                      LoginCase{"EmptyPasswordAsEmptyText", "Demo SRL", "gol", "", nullptr, "varnok1", "operator",
                                "Sediu", "jas.demo.local:8443", "https"},
                      LoginCase{"QuotesAndSqlAreOnlyValues", "Demo SRL", "o'brien", "x'; drop table emitent; --",
                                nullptr, "varnok1", "operator", "Sediu", "jas.demo.local:8443", "https"},
                      LoginCase{"SpacesKeptNullRoleReadsEmpty", "Demo SRL", "Ana Pop", "ana 123 ", nullptr, "varnok1",
                                "", "Punct de lucru 2", "jas.demo.local:8443", "https"},
                      LoginCase{"PasswordNotTrimmed", "Demo SRL", "Ana Pop", "ana 123", kWrong},
                      LoginCase{"HashedRightPassword", "ACME", "admin", "acme123", nullptr, "acme_db", "admin",
                                "Sediu ACME", "srv:8080", "http"},
                      LoginCase{"HashedDigestTypedAsPassword", "ACME", "admin",
                                "459aa9b36f4c740533a5fd26a10bbe674576210c10ac6e2befcd86f8d0405c99", kWrong},
                      LoginCase{"HashedUpperCaseDigestStored", "ACME", "maria", "maria123", kWrong},
                      LoginCase{"HashedPasswordBeyondAscii", "ACME", "andrei", "țară123", nullptr, "acme_db",
                                "operator", "Filiala Cluj", "srv:8080", "http"},
                      LoginCase{"HashedEmptyPassword", "ACME", "gol", "", nullptr, "acme_db", "operator", "Sediu ACME",
                                "srv:8080", "http"},
                      LoginCase{"HashTypeLowerCaseMeansPlain", "Demo Minuscule SRL", "admin", "demo123", nullptr,
                                "varnok1", "admin", "Sediu", "jas.demo.local:8443", "https"},
                      LoginCase{"HashTypeWithSpaceMeansPlain", "Demo Spatiu SRL", "admin", "demo123", nullptr,
                                "varnok1", "admin", "Sediu", "jas.demo.local:8443", "https"},
                      LoginCase{"HashTypeEmptyMeansPlain", "Demo Gol SRL", "admin", "demo123", nullptr, "varnok1",
                                "admin", "Sediu", "jas.demo.local:8443", "https"},
                      LoginCase{"InactiveCompanyIsStillFound", "Inactiva SRL", "admin", "demo123", nullptr, "varnok1",
                                "admin", "Sediu", "jas.demo.local:8443", "https"},
                      LoginCase{"ApplicationInactive", "App Oprita SRL", "admin", "demo123",
                                "Aplicatia worvanta nu este disponibila"},
                      LoginCase{"ApplicationMissing", "App Lipsa SRL", "admin", "demo123",
                                "Aplicatia worvanta nu este disponibila"},
                      LoginCase{"ApplicationRowInCapitals", "App Majuscule SRL", "admin", "demo123", nullptr,
                                "app_caps_db", "admin", "Sediu", "8080x", "http"},
                      LoginCase{"ApplicationNotForThisUser", "Demo SRL", "ion", "ion123",
                                "Aplicatia worvanta nu este disponibila pentru user-ul ion"},
                      LoginCase{"AnotherTitleIsAnotherApplication", "Demo SRL", "admin", "demo123",
                                "Aplicatia Test nu este disponibila", "", "", "", "", "", "Test"},
                      LoginCase{"TitleComparedWithoutCase", "Demo SRL", "admin", "demo123", nullptr, "varnok1", "admin",
                                "Sediu", "jas.demo.local:8443", "https", "Worvanta"},
                      LoginCase{"EmptyCompanyRecord", "Eu Gol SRL", "admin", "demo123", nullptr, "eu_empty_db", "admin",
                                "Sediu", "", "https"},
                      LoginCase{"AnotherServerNullJasIp", "Beta SA", "admin", "beta123", nullptr, "beta_db", "contabil",
                                "Sediu", "", "https"},
                      LoginCase{"CompanyServerWithoutSsl", "Fara SSL SRL", "admin", "nossl123", nullptr, "nossl_db",
                                "admin", "Sediu", "18080.exemplu.ro", "http"}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST_F(LoginAgainstServer, ServerErrorsCarryTheServersMessageAndTheClosingStepsRun) {
    const auto missingDatabase =
        attempt(QStringLiteral("Baza Lipsa SRL"), QStringLiteral("admin"), QStringLiteral("demo123"));
    ASSERT_TRUE(missingDatabase.has_value());
    // The message must name the missing database taken from the directory row.
    EXPECT_NE(missingDatabase->find("nu_exista_db"), std::string::npos) << *missingDatabase;
    // The server's refusal in its own words, with nothing put before it.
    EXPECT_EQ(missingDatabase->rfind("connection to server at ", 0), 0u) << *missingDatabase;
    // The directory's database is set on the company connection before the connect fails.
    EXPECT_EQ(dm.conVarnok.database(), "nu_exista_db");
    // The directory dataset is closed even though the attempt ended in a server error.
    EXPECT_FALSE(flow.dsVarnokMobil().isOpen());

    const auto noPort = attempt(QStringLiteral("Port Lipsa SRL"), QStringLiteral("admin"), QStringLiteral("demo123"));
    ASSERT_TRUE(noPort.has_value());
    // The directory's fault, said as such, not a network fault.
    EXPECT_EQ(*noPort, worvanta::login::directoryPortMessage("Port Lipsa SRL", ""));
    EXPECT_EQ(*noPort,
              "In directorul companiilor (tabela m_firma din varnok_mob), compania Port Lipsa SRL nu are port (un port "
              "este un numar intre 1 si 65535); configurarea directorului trebuie corectata. Contactati "
              "administratorul.");
    const auto zeroPort =
        attempt(QStringLiteral("Port Zero SRL"), QStringLiteral("admin"), QStringLiteral("demo123"));
    ASSERT_TRUE(zeroPort.has_value());
    // Port "0" gets its own wording from the helper, checked by the phrase below.
    EXPECT_EQ(*zeroPort, worvanta::login::directoryPortMessage("Port Zero SRL", "0"));
    EXPECT_NE(zeroPort->find("are portul 0, care nu este valid"), std::string::npos) << *zeroPort;
    // The directory's 0 was copied onto the company connection before the attempt stopped.
    EXPECT_EQ(dm.conVarnok.port(), 0);
    // The user is only set after the company connection works, so it stays empty here.
    EXPECT_TRUE(dm.loginState().glUser.empty());
}

TEST_F(LoginAgainstServer, UnreachableDirectoryStopsAfterTheCompanyIsSet) {
    // Port 1 is refused at once, so the directory lookup fails without waiting.
    testdb::pointAt(dm.conVarnokMob, 1, "varnok_mob");
    const auto message = attempt(QStringLiteral("Demo SRL"), QStringLiteral("admin"), QStringLiteral("demo123"));
    ASSERT_TRUE(message.has_value());
    // What happened and what to do, then the client library's words.
    EXPECT_EQ(message->rfind("Serverul 127.0.0.1:1 refuza conexiunea; verificati ca serverul de baze de date "
                             "functioneaza si ca adresa si portul sunt corecte, apoi incercati din nou.\n"
                             "connection to server at \"127.0.0.1\", port 1 failed: Connection refused",
                             0),
              0u)
        << *message;
    // The company name is stored before the directory is contacted.
    EXPECT_EQ(dm.loginState().glNumeFirma, "Demo SRL");
    EXPECT_FALSE(flow.dsVarnokMobil().isOpen());
    // The company connection is never opened when the directory cannot be read.
    EXPECT_EQ(dm.conVarnok.connectCount(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LoginAgainstServer, FailureForOneCompanyThenSuccessForAnotherServerGoesThereForGood) {
    // A wrong password still gets past the directory, so the company connection already points at
    // Demo SRL's server.
    const auto failed = attempt(QStringLiteral("Demo SRL"), QStringLiteral("admin"), QStringLiteral("gresit"));
    ASSERT_EQ(failed, std::optional<std::string>(kWrong));
    EXPECT_EQ(dm.conVarnok.port(), testdb::port());
    EXPECT_EQ(dm.conVarnok.database(), "varnok1");

    // Beta SA's directory row names a second server; the attempt must move the company connection
    // there.
    ASSERT_EQ(attempt(QStringLiteral("Beta SA"), QStringLiteral("admin"), QStringLiteral("beta123")), std::nullopt);
    EXPECT_EQ(dm.conVarnok.port(), testdb::port2());
    EXPECT_EQ(dm.conVarnok.database(), "beta_db");
    // The queries of the attempt read company B's rows ...
    EXPECT_EQ(dm.dsAplicatieMobEmitent.fieldText("rol"), "contabil");
    EXPECT_EQ(dm.dsEu.fieldText("cod_cci"), "RO3003");
    // ... and so does a later operation.
    dm.dsEu.refresh();
    EXPECT_EQ(dm.dsEu.fieldText("eu"), "Beta SA");
}

TEST_F(LoginAgainstServer, AFailedAttemptChangesOnlyTheCompanyAndTheCache) {
    ASSERT_EQ(attempt(QStringLiteral("ACME"), QStringLiteral("admin"), QStringLiteral("acme123")), std::nullopt);
    // The const reference reads the state before the second attempt, which must leave these fields
    // unchanged.
    const DmCon& after = dm;
    const std::vector<std::string> before = {after.loginState().glUser,       after.loginState().glUserPass,
                                             after.loginState().glDataBase,   after.loginState().glUserRol,
                                             after.loginState().glEuPL,       after.loginState().glJasIP,
                                             after.loginState().glJasProtocol};

    // This user fails at the user's application check, after the company and the cache are
    // written.
    ASSERT_EQ(attempt(QStringLiteral("Demo SRL"), QStringLiteral("ion"), QStringLiteral("ion123")),
              std::optional<std::string>("Aplicatia worvanta nu este disponibila pentru user-ul ion"));
    EXPECT_EQ(dm.loginState().glNumeFirma, "Demo SRL");
    const std::vector<std::string> now = {
        dm.loginState().glUser, dm.loginState().glUserPass, dm.loginState().glDataBase,   dm.loginState().glUserRol,
        dm.loginState().glEuPL, dm.loginState().glJasIP,    dm.loginState().glJasProtocol};
    // Every login field still holds ACME's values from the first attempt.
    EXPECT_EQ(now, before);
    // The user check left no rows in dsAplicatieMobEmitent; the next attempt starts it again.
    EXPECT_TRUE(dm.dsAplicatieMobEmitent.isOpen());
    EXPECT_EQ(dm.dsAplicatieMobEmitent.rowCount(), 0);

    // A fresh cache read from disk shows that the failed attempt saved company and user.
    LoginCache written;
    written.load(settings.cacheFile());
    EXPECT_EQ(written.current(), (LoginCache::Row{QStringLiteral("Demo SRL"), QStringLiteral("ion")}));

    ASSERT_EQ(attempt(QStringLiteral("Demo SRL"), QStringLiteral("admin"), QStringLiteral("demo123")), std::nullopt);
    // The same dataset, run again for the new attempt, now has the user's row.
    EXPECT_EQ(dm.dsAplicatieMobEmitent.rowCount(), 1);
    EXPECT_EQ(dm.loginState().glUserRol, "admin");
    // A role and a JAS address from Demo SRL, not ACME, show that the datasets were read again.
    EXPECT_EQ(dm.loginState().glJasIP, "jas.demo.local:8443");  // dsEu refreshed on the new company
}

// The cache only spares typing: where it can't be written the user is
// warned, in Romanian, and the login goes on.
TEST_F(LoginAgainstServer, ACacheThatCantBeWrittenIsAWarningAndTheLoginGoesOn) {
    // Warnings show the path with native separators, so the expected text uses them too.
    const QString cacheFile = QDir::toNativeSeparators(settings.cacheFile());
    // A plain file at this path will stand where the configuration folder should be.
    const QString configAsFile = settings.path() + QStringLiteral("/fisier");
    const struct {
        const char* label;
        std::function<void()> make;
        QString reason;
    } cases[] = {
        {"a folder in the cache's place", [&] { ASSERT_TRUE(QDir().mkpath(settings.cacheFile() + "/x")); },
         QStringLiteral("Fisierul %1 nu poate fi scris: este un folder").arg(cacheFile)},
        {"a file in the configuration folder's place",
         [&] {
             // An empty file is enough; its existence is what blocks the folder from being made.
             QFile file(configAsFile);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             settings.pointAt(configAsFile);
         },
         QStringLiteral("Fisierul %1 nu poate fi scris: folderul %2 nu poate fi creat")
             .arg(QDir::toNativeSeparators(configAsFile + QStringLiteral("/VarnokTobrel.json")),
                  QDir::toNativeSeparators(configAsFile))},
    };
    // Both cases run in one fixture; the folder made by the first stays there, as the final check
    // shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh prompter per case, so the counts below belong to that case alone.
        worvanta::testing::RecordingPrompter prompter;
        c.make();
        ASSERT_EQ(attempt(QStringLiteral("ACME"), QStringLiteral("admin"), QStringLiteral("acme123")), std::nullopt);
        EXPECT_EQ(dm.loginState().glUser, "admin");
        // Exactly one warning and no error: the cache failure never stops the login.
        ASSERT_EQ(prompter.warnings.size(), 1u);
        EXPECT_EQ(prompter.warnings[0].title, QStringLiteral("worvanta"));
        EXPECT_EQ(prompter.warnings[0].text,
                  c.reason + QStringLiteral(".\nCompania si utilizatorul nu vor fi tinute minte pentru data "
                                            "viitoare; autentificarea continua."));
        EXPECT_TRUE(prompter.errors.empty());
    }
    // The first case's folder survives the later successful logins.
    EXPECT_TRUE(QFileInfo(settings.cacheFile()).isDir());
}

TEST_F(LoginAgainstServer, ASuccessfulLoginCostsOneSessionPerServer) {
    ASSERT_EQ(attempt(QStringLiteral("ACME"), QStringLiteral("admin"), QStringLiteral("acme123")), std::nullopt);
    // One session for the directory and one for the company server.
    EXPECT_EQ(dm.conVarnokMob.connectCount(), 1);
    EXPECT_EQ(dm.conVarnok.connectCount(), 1);
    EXPECT_TRUE(dm.conVarnokMob.isConnected());  // the directory connection stays
    EXPECT_FALSE(dm.conVarnok.isConnected());    // the company connection is disconnected between operations

    ASSERT_EQ(attempt(QStringLiteral("Demo SRL"), QStringLiteral("admin"), QStringLiteral("demo123")), std::nullopt);
    // The second login reuses the directory session that stayed connected.
    EXPECT_EQ(dm.conVarnokMob.connectCount(), 1);
    // The company connection connects again for each login, since it is disconnected between
    // operations.
    EXPECT_EQ(dm.conVarnok.connectCount(), 2);
}

}  // namespace
