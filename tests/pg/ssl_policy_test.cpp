// A firm's build that names a CA verifies every server; one that requires
// SSL never lets the company connection go on without it.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pg/connection.h"
#include "pg/connection_failure.h"
#include "pg/query.h"
#include "support/temp_folder.h"
#include "support/test_db.h"

namespace worvanta::pg {
namespace {

// Whether the session is encrypted, as the server sees it.
bool sslUsed(Connection& connection) {
    Query query("dsSsl", connection, "select ssl from pg_stat_ssl where pid = pg_backend_pid()", {{"ssl"}});
    query.open();
    return query.fieldText("ssl") == "t";
}

std::string errorOf(Connection& connection) {
    try {
        sslUsed(connection);
    } catch (const DbError& error) {
        return error.what();
    }
    return "(no error)";
}

#ifndef _WIN32
// The CA file's folder (the user's runtime folder) under a fresh temporary
// one for the test: test runs side by side, each with its own test CA,
// never share the file.
class OwnRuntimeFolder {
public:
    OwnRuntimeFolder() {
        if (const char* saved = std::getenv("XDG_RUNTIME_DIR")) saved_ = saved;
        ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
    }
    ~OwnRuntimeFolder() {
        if (saved_) {
            ::setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
    }
    OwnRuntimeFolder(const OwnRuntimeFolder&) = delete;
    OwnRuntimeFolder& operator=(const OwnRuntimeFolder&) = delete;
    std::filesystem::path caFolder() const { return folder_.path() / "wOrvanta"; }

private:
    testsupport::TempFolder folder_{"worvanta-ca-"};
    std::optional<std::string> saved_;
};
#else
// On Windows the folder is the user's local application data.
struct OwnRuntimeFolder {};
#endif

TEST(SslPolicy, TheModeInUse) {
    const SslPolicy none;
    const SslPolicy ca{"-----BEGIN CERTIFICATE-----", false};
    const SslPolicy require{"", true};
    EXPECT_EQ(effectiveSslMode(SslMode::Prefer, none), SslMode::Prefer);
    EXPECT_EQ(effectiveSslMode(SslMode::Require, none), SslMode::Require);
    EXPECT_EQ(effectiveSslMode(SslMode::Prefer, ca), SslMode::VerifyFull);
    EXPECT_EQ(effectiveSslMode(SslMode::Require, ca), SslMode::VerifyFull);
    EXPECT_EQ(effectiveSslMode(SslMode::Prefer, require), SslMode::Require);
    EXPECT_EQ(effectiveSslMode(SslMode::Disable, require), SslMode::Require);
    EXPECT_EQ(effectiveSslMode(SslMode::Require, require), SslMode::Require);
}

struct CaCase {
    const char* label;
    const char* host;
    bool second;  // the server whose certificate the CA signed, else the self-signed one
    SslMode mode;
    bool accepted;
};

class WithTheCa : public ::testing::TestWithParam<CaCase> {};

TEST_P(WithTheCa, OnlyAServerSignedByItForTheHostNameIsAccepted) {
    const CaCase& c = GetParam();
    const OwnRuntimeFolder runtime;
    Connection con("conVarnok");
    if (c.second) {
        testdb::pointAt(con, testdb::port2(), "beta_db", c.mode);
    } else {
        testdb::pointAt(con, testdb::port(), "varnok1", c.mode);
    }
    con.setServer(c.host);
    con.setSslPolicy({testdb::caCertificatePem(), false});
    if (c.accepted) {
        EXPECT_TRUE(sslUsed(con));
        return;
    }
    const std::string message = errorOf(con);
    const int port = c.second ? testdb::port2() : testdb::port();
    const std::string lead =
        "Serverul " + std::string(c.host) + ":" + std::to_string(port) + " nu a dovedit ca este serverul asteptat";
    EXPECT_EQ(message.rfind(lead, 0), 0u) << message;
    EXPECT_EQ(con.connectCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithTheCa,
    ::testing::Values(CaCase{"SignedServerCompanyMode", "127.0.0.1", true, SslMode::Prefer, true},
                      CaCase{"SignedServerDirectoryMode", "127.0.0.1", true, SslMode::Require, true},
                      CaCase{"SelfSignedServer", "127.0.0.1", false, SslMode::Require, false},
                      CaCase{"SignedServerUnderAnotherName", "localhost", true, SslMode::Prefer, false}),
    [](const ::testing::TestParamInfo<CaCase>& info) { return std::string(info.param.label); });

TEST(SslPolicy, WithoutTheCaTheModesStayAsTheyAre) {
    Connection con("conVarnok");
    testdb::pointAt(con, testdb::port(), "varnok1", SslMode::Require);
    EXPECT_TRUE(sslUsed(con));  // the self-signed server, as today
    Connection plain("conVarnok");
    testdb::pointAt(plain, testdb::portNoSsl(), "nossl_db", SslMode::Prefer);
    EXPECT_FALSE(sslUsed(plain));
}

#ifndef _WIN32
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The client library reads the CA from one file of the user's own, the same
// at every run; put back before each connection when it was removed (another
// copy of the program ended) or changed, and gone once no connection needs it.
TEST(SslPolicy, TheCaFileIsOneNamePutBackBeforeEachConnectionAndGoneAtTheEnd) {
    const OwnRuntimeFolder runtime;
    const std::filesystem::path caFile = runtime.caFolder() / kRootCertificateFileName;
    const std::string pem = testdb::caCertificatePem();
    {
        Connection directory("conVarnokMob");
        Connection company("conVarnok");
        for (Connection* con : {&directory, &company}) {
            testdb::pointAt(*con, testdb::port2(), "beta_db", SslMode::Prefer);
            con->setDisconnected(true);  // every operation connects anew
            con->setSslPolicy({pem, false});
            EXPECT_TRUE(sslUsed(*con));
        }
        EXPECT_EQ(namesIn(runtime.caFolder()), std::vector<std::string>{kRootCertificateFileName});
        EXPECT_EQ(fileText(caFile), pem);

        std::filesystem::remove(caFile);
        EXPECT_TRUE(sslUsed(company)) << errorOf(company);
        std::ofstream(caFile, std::ios::binary | std::ios::trunc) << "-----BEGIN CERTIFICATE-----\nMIIB\n";
        EXPECT_TRUE(sslUsed(directory)) << errorOf(directory);
        EXPECT_EQ(fileText(caFile), pem);
        EXPECT_EQ(company.connectCount(), 2);
        EXPECT_EQ(directory.connectCount(), 2);
    }
    EXPECT_EQ(namesIn(runtime.caFolder()), std::vector<std::string>{});
}

// A server on loopback that offers no SSL and asks for the password in
// clear, as a machine answering at a company's address could: it records
// every byte the client sends after its SSL request.
class ClearTextServer {
public:
    ClearTextServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(::listen(listener_, 1), 0);
        EXPECT_EQ(::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~ClearTextServer() {
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    // What came after the SSL request; complete once the client is done.
    const std::string& received() {
        if (thread_.joinable()) thread_.join();
        return received_;
    }

private:
    bool readable(int socket) const {
        pollfd descriptor{socket, POLLIN, 0};
        return ::poll(&descriptor, 1, 5000) > 0;
    }
    void serve() {
        if (!readable(listener_)) return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        char request[8];
        if (::recv(client, request, sizeof request, MSG_WAITALL) == 8) {
            ::send(client, "N", 1, 0);  // no SSL here
            bool asked = false;
            char buffer[4096];
            while (readable(client)) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                received_.append(buffer, static_cast<std::size_t>(got));
                if (asked) break;  // the password message: enough
                // AuthenticationCleartextPassword
                const char ask[] = {'R', 0, 0, 0, 8, 0, 0, 0, 3};
                ::send(client, ask, sizeof ask, 0);
                asked = true;
            }
        }
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string received_;
};

TEST(SslPolicy, RequiringSslTheCompanyPasswordNeverReachesAServerWithoutIt) {
    const std::string password = "parola-rolului-7319";
    {
        // As the system is by default (prefer): the password goes out in clear.
        ClearTextServer server;
        Connection con("conVarnok");
        testdb::pointAt(con, server.port(), "varnok1", SslMode::Prefer);
        con.setPassword(password);
        errorOf(con);
        EXPECT_NE(server.received().find(password), std::string::npos);
    }
    ClearTextServer server;
    Connection con("conVarnok");
    testdb::pointAt(con, server.port(), "varnok1", SslMode::Prefer);
    con.setPassword(password);
    con.setSslPolicy({"", true});
    const std::string message = errorOf(con);
    EXPECT_EQ(message.rfind("Serverul 127.0.0.1:" + std::to_string(server.port()) +
                                " nu ofera o conexiune criptata (SSL), iar programul o cere",
                            0),
              0u)
        << message;
    EXPECT_EQ(server.received(), "");  // not even the user's name
}

#endif

TEST(SslPolicy, RequiringSslAgainstTheTestServerWithoutIt) {
    Connection con("conVarnok");
    testdb::pointAt(con, testdb::portNoSsl(), "nossl_db", SslMode::Prefer);
    con.setSslPolicy({"", true});
    const std::string message = errorOf(con);
    EXPECT_NE(message.find("nu ofera o conexiune criptata (SSL)"), std::string::npos) << message;
    EXPECT_NE(message.find("server does not support SSL, but SSL was required"), std::string::npos) << message;
}

}  // namespace
}  // namespace worvanta::pg
