#include "pg/connection.h"

#include <libpq-fe.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/secret_text.h"
#include "os/private_file.h"
#include "pg/connection_failure.h"
#include "pg/db_error.h"
#include "pg/result_handle.h"
#include "pg/session_settings.h"
#include "session_start.h"

namespace worvanta::pg {

namespace {

// A path that never exists: the client library then finds no password
// file, client certificate or root certificate in the user's home folder.
#ifdef _WIN32
constexpr const char* kNoFile = "NUL\\absent";
#else
constexpr const char* kNoFile = "/dev/null/absent";
#endif

constexpr const char* kApplicationName = "wOrvanta";

void ignoreNotice(void*, const char*) {}

// One connection setting; a null value leaves the client library's default.
struct ConnectOption {
    const char* keyword;
    const char* value;
};

// The client library wants the settings as two null-terminated arrays in
// step; they are built here, from one list, so a setting cannot lose its value.
StartedSession connectWith(std::initializer_list<ConnectOption> options, int connectSeconds) {
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    keywords.reserve(options.size() + 1);
    values.reserve(options.size() + 1);
    for (const ConnectOption& option : options) {
        keywords.push_back(option.keyword);
        values.push_back(option.value);
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    return startSession(keywords, values, connectSeconds);
}

// The settings stored for the session's role that its DBA did not give it.
std::vector<std::string> readChangedRoleSettings(pg_conn* conn) {
    const ResultHandle result(PQexec(conn, kRoleSettingsStatement));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        std::string message = PQresultErrorMessage(result.get());
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw DbError(message);
    }
    std::vector<std::string> stored;
    for (int row = 0; row < PQntuples(result.get()); ++row) stored.emplace_back(PQgetvalue(result.get(), row, 0));
    return unexpectedRoleSettings(stored);
}

bool verifiesServer(SslMode mode) { return mode == SslMode::VerifyCa || mode == SslMode::VerifyFull; }

}  // namespace

void ConnectionDeleter::operator()(pg_conn* conn) const { PQfinish(conn); }

SslMode effectiveSslMode(SslMode mode, const SslPolicy& policy) {
    if (!policy.rootCertificatePem.empty()) return SslMode::VerifyFull;
    if (policy.requireSsl && (mode == SslMode::Disable || mode == SslMode::Allow || mode == SslMode::Prefer))
        return SslMode::Require;
    return mode;
}

Connection::Connection(std::string name) : name_(std::move(name)) {}

Connection::~Connection() { wipeText(password_); }

template <class T>
void Connection::change(T& field, const T& value) {
    if (field == value) return;
    close();
    field = value;
}

void Connection::setServer(const std::string& server) { change(server_, server); }
void Connection::setPort(int port) { change(port_, port); }
void Connection::setDatabase(const std::string& database) { change(database_, database); }
void Connection::setUser(const std::string& user) { change(user_, user); }
void Connection::setPassword(const std::string& password) {
    if (password == password_) return;
    close();
    wipeText(password_);
    password_ = password;
}
void Connection::setSslMode(SslMode mode) { change(sslMode_, mode); }
void Connection::setNetworkTimeouts(const NetworkTimeouts& timeouts) { change(timeouts_, timeouts); }

void Connection::setSslPolicy(const SslPolicy& policy) {
    if (policy == sslPolicy_) return;
    close();
    sslPolicy_ = policy;
    rootCertificate_.reset();
}

void Connection::setDisconnected(bool disconnected) {
    disconnected_ = disconnected;
    if (disconnected_ && leases_ == 0) close();
}

bool Connection::isConnected() const { return conn_ && PQstatus(conn_.get()) == CONNECTION_OK; }

int Connection::socketDescriptor() const { return conn_ ? PQsocket(conn_.get()) : -1; }

void Connection::close() {
    if (!conn_) return;
    if (leases_ > 0) {
        retired_.push_back(std::move(conn_));
    } else {
        conn_.reset();
    }
}

pg_conn* Connection::acquire() {
    if (conn_ && PQstatus(conn_.get()) == CONNECTION_OK) return conn_.get();
    close();  // a session the server dropped: the next operation connects anew
    if (server_.empty()) throw DbError("Conexiunea " + name_ + " nu are adresa serverului");

    const std::string port = std::to_string(port_);
    const SslMode mode = effectiveSslMode(sslMode_, sslPolicy_);
    const std::string sslMode(toLibpqName(mode));
    // The client library reads the CA from a file at every connection: one
    // name for every run, checked before each connection, since another copy
    // of the program may have removed it.
    if (!sslPolicy_.rootCertificatePem.empty()) {
        if (rootCertificate_) {
            rootCertificate_->restore();
        } else {
            rootCertificate_ =
                std::make_unique<os::PrivateFile>(kRootCertificateFileName, sslPolicy_.rootCertificatePem);
        }
    }
    const char* rootCert = rootCertificate_       ? rootCertificate_->narrowPath().c_str()
                           : verifiesServer(mode) ? nullptr
                                                  : kNoFile;
    // Every setting the client library would otherwise take from the
    // environment or a service file is given here.
    const std::string connectTimeout = std::to_string(timeouts_.connectSeconds);
    const std::string idle = std::to_string(timeouts_.keepalivesIdleSeconds);
    const std::string interval = std::to_string(timeouts_.keepalivesIntervalSeconds);
    const std::string count = std::to_string(timeouts_.keepalivesCount);
    const std::string userTimeout = std::to_string(timeouts_.userTimeoutMilliseconds);
    const std::string sessionOptions = startupOptions(programSessionSettings());
    StartedSession session = connectWith({
        {"host", server_.c_str()},
        {"port", port.c_str()},
        {"dbname", database_.c_str()},
        {"user", user_.c_str()},
        {"password", password_.c_str()},
        {"passfile", kNoFile},
        {"sslmode", sslMode.c_str()},
        {"sslcert", kNoFile},
        {"sslkey", kNoFile},
        {"gssencmode", "disable"},
        {"target_session_attrs", "any"},
        {"client_encoding", "UTF8"},
        {"connect_timeout", connectTimeout.c_str()},
        {"application_name", kApplicationName},
        {"channel_binding", "prefer"},
        {"sslrootcert", rootCert},
        {"keepalives", "1"},
        {"keepalives_idle", idle.c_str()},
        {"keepalives_interval", interval.c_str()},
        {"keepalives_count", count.c_str()},
        {"tcp_user_timeout", userTimeout.c_str()},
        {"options", sessionOptions.c_str()},
    }, timeouts_.connectSeconds);
    ConnectionHandle conn = std::move(session.conn);
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
        const std::string& message = session.message;
        // The role's password refused: every workstation is locked out alike.
        if (session.sqlState == "28P01") throw DbError(roleLoginRefusedMessage(user_, server_, port_, message));
        // A server's own refusal reaches the user in its own words.
        if (!conn || isRaisedByServer(message)) throw DbError(message);
        throw ConnectionFailed(connectionFailureMessage(server_, port_, message));
    }
    PQsetNoticeProcessor(conn.get(), ignoreNotice, nullptr);
    changedRoleSettings_ = readChangedRoleSettings(conn.get());
    conn_ = std::move(conn);
    ++connectCount_;
    return conn_.get();
}

void Connection::release() {
    if (leases_ > 0) return;
    retired_.clear();
    if (disconnected_) close();
}

Connection::Lease::Lease(Connection& connection) : connection_(connection), conn_(connection.acquire()) {
    ++connection_.leases_;
}

Connection::Lease::~Lease() {
    --connection_.leases_;
    connection_.release();
}

}  // namespace worvanta::pg
