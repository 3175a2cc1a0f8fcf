#pragma once
#include <memory>
#include <string>
#include <vector>

#include "pg/connection_handle.h"
#include "pg/network_timeouts.h"
#include "pg/ssl_mode.h"

namespace worvanta::os {
class PrivateFile;
}

namespace worvanta::pg {

// What a firm's build demands of a connection's encryption, over the SSL
// mode that the program sets: with a CA certificate (PEM text) the server
// must show a certificate signed by it for the very host name connected to
// (verify-full, whatever the mode); with requireSsl a mode that would go on
// without encryption requires it. Empty, the modes stay as they are set.
struct SslPolicy {
    std::string rootCertificatePem;
    bool requireSsl = false;
    bool operator==(const SslPolicy&) const = default;
};

// The file that holds the policy's CA for the client library while a
// connection needs it, in the program's folder of the user's own
// (os::privateFilesFolder): the same name at every run, replaced at each start.
inline constexpr const char* kRootCertificateFileName = "firm-ca.pem";

// The mode a connection set to `mode` uses under the policy.
SslMode effectiveSslMode(SslMode mode, const SslPolicy& policy);

// A PostgreSQL connection with its settings. Every setting is passed to the
// client library explicitly, so no environment variable or service file
// changes where it goes.
//
// Changing a setting to a different value closes an open connection; the
// next operation connects with the current values. In disconnected mode the
// connection is opened for an operation and closed after it.
class Connection {
public:
    explicit Connection(std::string name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& name() const { return name_; }

    void setServer(const std::string& server);
    void setPort(int port);
    void setDatabase(const std::string& database);
    void setUser(const std::string& user);
    void setPassword(const std::string& password);
    void setSslMode(SslMode mode);
    void setDisconnected(bool disconnected);
    void setNetworkTimeouts(const NetworkTimeouts& timeouts);
    void setSslPolicy(const SslPolicy& policy);

    const std::string& server() const { return server_; }
    int port() const { return port_; }
    const std::string& database() const { return database_; }
    const std::string& user() const { return user_; }
    SslMode sslMode() const { return sslMode_; }
    bool disconnected() const { return disconnected_; }
    const NetworkTimeouts& networkTimeouts() const { return timeouts_; }
    const SslPolicy& sslPolicy() const { return sslPolicy_; }

    bool isConnected() const;
    // The open session's network socket (-1 when closed), for a caller that
    // needs the session's own address, such as a test that cuts its network.
    int socketDescriptor() const;
    void close();

    // The settings stored on the server for the session's role that its DBA
    // did not give it ("name=value"), as found when the last session was set
    // up. The program's sessions state their own settings, so these change
    // nothing in them, but someone changed the role: the user is told.
    const std::vector<std::string>& changedRoleSettings() const { return changedRoleSettings_; }

    // How many times a session was established; tests use it to count set-ups.
    int connectCount() const { return connectCount_; }

    // For queries and commands: a live session for one operation. The session
    // is released (closed in disconnected mode) when the lease ends.
    class Lease {
    public:
        explicit Lease(Connection& connection);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        pg_conn* get() const { return conn_; }

    private:
        Connection& connection_;
        pg_conn* conn_;
    };

private:
    pg_conn* acquire();
    void release();
    template <class T>
    void change(T& field, const T& value);

    std::string name_;
    std::string server_;
    int port_ = 5432;
    std::string database_;
    std::string user_;
    std::string password_;
    SslMode sslMode_ = SslMode::Prefer;
    bool disconnected_ = false;
    NetworkTimeouts timeouts_;
    SslPolicy sslPolicy_;
    std::unique_ptr<os::PrivateFile> rootCertificate_;  // the policy's CA, for the client library
    ConnectionHandle conn_;
    // Sessions closed while an operation still held them; finished once no
    // lease is left, so a lease never points at a freed session.
    std::vector<ConnectionHandle> retired_;
    int leases_ = 0;
    int connectCount_ = 0;
    std::vector<std::string> changedRoleSettings_;
};

}  // namespace worvanta::pg
