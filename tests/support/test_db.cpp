/*
 * Gives tests superuser access to the test PostgreSQL servers that the ctest fixture started, and
 * reads what those servers leave behind. A servers file, read once and cached, supplies the ports,
 * the cluster base folder, the CA path and the superuser password. Each query helper opens its own
 * superuser connection over loopback TCP, runs one PQexec (which may carry several statements),
 * turns a failed status into std::runtime_error and closes the connection on return. The log
 * helpers map a port back to its cluster folder and scan server.log, which holds the program's
 * statements only after logStatements has switched logging on for the database.
 */
#include "support/test_db.h"

#include <libpq-fe.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pg/libpq_environment.h"
#include "support/temp_folder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

namespace worvanta::testdb {

namespace {

// The tests connect as the program does: without the caller's client
// variables, removed before main and so before any thread exists.
[[maybe_unused]] const bool environmentCleared = (pg::clearLibpqEnvironment(), true);

// The ports and cluster folders that the fixture's start wrote for this build
// folder; WORVANTA_TEST_SERVERS_FILE names another such file.
struct Servers {
    std::string base;
    int mainPort = 0;
    int secondPort = 0;
    int noSslPort = 0;
    std::string caFile;
    // The password text itself, taken from the first line of the file that the
    // superuser_password_file key names, not that path.
    std::string superuserPassword;
};

// Throws for an empty first line as well as for a missing file, so a blank password file cannot
// give an empty password.
std::string firstLineOf(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line) || line.empty()) throw std::runtime_error("cannot read " + path);
    return line;
}

// Each key=value line splits at its first '=', so a value may hold '='. Lines without '=' and
// unknown keys are skipped, and a repeated key overwrites the earlier one. For example
// "main_port=5433" sets mainPort to 5433, and std::stoi throws on a port that is not a number.
Servers readServers() {
    const char* override = std::getenv("WORVANTA_TEST_SERVERS_FILE");
    // An unset or empty variable falls back to the path compiled in as
    // WORVANTA_TEST_SERVERS_FILE_DEFAULT.
    const std::string path = override != nullptr && *override != '\0' ? override : WORVANTA_TEST_SERVERS_FILE_DEFAULT;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no test servers: " + path + " is missing (run the tests through ctest)");
    Servers servers;
    std::string line;
    while (std::getline(in, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "base")
            servers.base = value;
        else if (key == "main_port")
            servers.mainPort = std::stoi(value);
        else if (key == "second_port")
            servers.secondPort = std::stoi(value);
        else if (key == "nossl_port")
            servers.noSslPort = std::stoi(value);
        else if (key == "ca_file")
            servers.caFile = value;
        else if (key == "superuser_password_file")
            servers.superuserPassword = firstLineOf(value);
    }
    // A port left at 0 means its key was absent. caFile is not required here; only
    // caCertificatePem needs it.
    if (servers.base.empty() || servers.mainPort == 0 || servers.secondPort == 0 || servers.noSslPort == 0 ||
        servers.superuserPassword.empty())
        throw std::runtime_error("incomplete test servers file " + path);
    return servers;
}

// The function-local static is built on the first call from any thread; if readServers throws, it
// stays unbuilt and the next call tries again.
const Servers& servers() {
    static const Servers value = readServers();
    return value;
}

// The folder of the cluster that listens on the port: its log is there.
std::string clusterFolder(int port) {
    const Servers& s = servers();
    if (port == s.mainPort) return s.base + "/main";
    if (port == s.secondPort) return s.base + "/second";
    if (port == s.noSslPort) return s.base + "/nossl";
    throw std::runtime_error("no test server on port " + std::to_string(port));
}

using ConnHandle = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using ResultHandle = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Over TCP with a password, as a Windows test program has no unix socket.
ConnHandle superuser(int port, const std::string& database) {
    const std::string portText = std::to_string(port);
    // Keywords and values pair by position and both end in nullptr. The trailing 0 passed to
    // PQconnectdbParams keeps dbname literal rather than expanding it as a connection string.
    const char* keywords[] = {"host", "port", "dbname", "user", "password", "sslmode", "client_encoding", nullptr};
    const char* values[] = {kHost,    portText.c_str(), database.c_str(), "postgres",
                            servers().superuserPassword.c_str(), "disable", "UTF8", nullptr};
    // PQconnectdbParams gives null only when out of memory; any other failure shows in PQstatus,
    // so both are checked.
    ConnHandle conn(PQconnectdbParams(keywords, values, 0), &PQfinish);
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
        throw std::runtime_error("superuser connection to port " + portText +
                                 " failed: " + (conn ? PQerrorMessage(conn.get()) : "out of memory"));
    }
    // Drops NOTICE messages, which libpq would otherwise print to stderr.
    PQsetNoticeProcessor(
        conn.get(), [](void*, const char*) {}, nullptr);
    return conn;
}

ResultHandle run(PGconn* conn, const std::string& sql) {
    ResultHandle result(PQexec(conn, sql.c_str()), &PQclear);
    // A null result is treated as a fatal error so that the throw below still happens.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    // Every other status, COPY states or an empty query included, counts as a failure; the SQL
    // text follows the server's message.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error(std::string("superuser statement failed: ") + PQerrorMessage(conn) + sql);
    }
    return result;
}

}  // namespace

int port() { return servers().mainPort; }
int port2() { return servers().secondPort; }
int portNoSsl() { return servers().noSslPort; }

std::string caCertificatePem() {
    std::ifstream in(servers().caFile, std::ios::binary);
    // Rejects the empty caFile that readServers allows, as well as an unreadable file.
    if (servers().caFile.empty() || !in) throw std::runtime_error("no test CA certificate: " + servers().caFile);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void pointAt(pg::Connection& connection, int port, const std::string& database, pg::SslMode mode) {
    connection.setServer(kHost);
    connection.setPort(port);
    connection.setDatabase(database);
    connection.setUser(kUser);
    connection.setPassword(kPassword);
    connection.setSslMode(mode);
}

void exec(int port, const std::string& database, const std::string& sql) {
    ConnHandle conn = superuser(port, database);
    run(conn.get(), sql);
}

// No row, no column and a null first cell all give "", so an empty text value looks the same as
// these.
std::string scalar(int port, const std::string& database, const std::string& sql) {
    ConnHandle conn = superuser(port, database);
    ResultHandle result = run(conn.get(), sql);
    if (PQntuples(result.get()) == 0 || PQnfields(result.get()) == 0 || PQgetisnull(result.get(), 0, 0)) return {};
    return PQgetvalue(result.get(), 0, 0);
}

}  // namespace worvanta::testdb

namespace worvanta::testdb {

// Each cell keeps its column name and holds std::nullopt for SQL null, so unlike scalar a null
// differs from an empty string.
std::vector<Row> rows(int port, const std::string& database, const std::string& sql) {
    ConnHandle conn = superuser(port, database);
    ResultHandle result = run(conn.get(), sql);
    std::vector<Row> all;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        Row& values = all.emplace_back();
        for (int column = 0; column < PQnfields(result.get()); ++column) {
            std::optional<std::string> value;
            if (!PQgetisnull(result.get(), row, column)) value = PQgetvalue(result.get(), row, column);
            values.emplace_back(PQfname(result.get(), column), std::move(value));
        }
    }
    return all;
}

Row firstRow(int port, const std::string& database, const std::string& sql) {
    std::vector<Row> all = rows(port, database, sql);
    return all.empty() ? Row{} : std::move(all.front());
}

// The setting is stored on the database and applies only to sessions that start after this call;
// it is issued from the postgres database.
void logStatements(int port, const std::string& database) {
    exec(port, "postgres", "ALTER DATABASE \"" + database + "\" SET log_statement = 'all'");
}

// The server log holds one entry per message: a line that starts with the
// prefix (time, [pid], db=NAME user=ROLE for a session), and continuation lines of a
// multi-line text that start with a tab.
std::vector<std::string> loggedStatements(int port, const std::string& database) {
    std::ifstream log(clusterFolder(port) + "/server.log", std::ios::binary);
    if (!log) throw std::runtime_error("cannot read the server log of port " + std::to_string(port));
    // The marker matches only lines for this database and the program's role kUser, so superuser
    // statements are left out. For example "... db=x user=<kUser> LOG:  statement: SELECT 1" gives
    // "SELECT 1".
    const std::string marker = " db=" + database + " user=" + kUser + " LOG:  ";
    std::vector<std::string> statements;
    bool inStatement = false;
    std::string line;
    while (std::getline(log, line)) {
        // A tab-led line is appended, without its tab, only when the entry it continues was a kept
        // statement.
        if (!line.empty() && line[0] == '\t') {
            if (inStatement) statements.back() += "\n" + line.substr(1);
            continue;
        }
        inStatement = false;
        const auto at = line.find(marker);
        if (at == std::string::npos) continue;
        const std::string message = line.substr(at + marker.size());
        // Simple-query text is logged after "statement: " and unnamed extended-protocol executions
        // after "execute <unnamed>: "; other LOG lines are skipped.
        for (const std::string kind : {"statement: ", "execute <unnamed>: "}) {
            if (message.rfind(kind, 0) == 0) {
                statements.push_back(message.substr(kind.size()));
                inStatement = true;
            }
        }
    }
    return statements;
}

std::string serverLog(int port) {
    std::ifstream log(clusterFolder(port) + "/server.log", std::ios::binary);
    if (!log) throw std::runtime_error("cannot read the server log of port " + std::to_string(port));
    return std::string(std::istreambuf_iterator<char>(log), {});
}

#ifndef _WIN32

void runPsqlScript(int port, const std::string& database, const std::string& script,
                   const std::vector<std::pair<std::string, std::string>>& variables) {
    // The folder, with the script and output files in it, is removed when this function returns or
    // throws.
    const testsupport::TempFolder folder("worvanta-psql-");
    const std::string scriptPath = (folder.path() / "script.sql").string();
    const std::string outputPath = (folder.path() / "output.txt").string();
    // The temporary stream is flushed and closed at the end of this statement, before psql reads
    // the file.
    std::ofstream(scriptPath, std::ios::binary) << script;

    const char* bin = std::getenv("WORVANTA_PG_BIN");
    const std::string psql = std::string(bin != nullptr && *bin != '\0' ? bin : "/usr/lib/postgresql/15/bin") + "/psql";
    // -X skips psqlrc, and ON_ERROR_STOP makes psql stop at the first failed statement and exit
    // non-zero.
    std::vector<std::string> arguments = {psql, "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", kHost, "-p",
                                          std::to_string(port), "-U", "postgres", "-d", database};
    for (const auto& [name, value] : variables) {
        arguments.push_back("-v");
        arguments.push_back(name + "=" + value);
    }
    arguments.push_back("-f");
    arguments.push_back(scriptPath);
    std::vector<char*> argv;
    // argv points into the strings of arguments, which must not change until the spawn is done.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The password reaches psql in its environment, never on its command line.
    std::string password = "PGPASSWORD=" + servers().superuserPassword;
    std::string locale = "LC_ALL=C";
    // The child gets only these two variables; LC_ALL=C keeps psql's messages in untranslated
    // form.
    char* environment[] = {password.data(), locale.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdout goes to the output file and stderr is duplicated onto it, so the thrown message holds
    // both streams.
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, psql.c_str(), &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + psql);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal fails here just as a non-zero exit code does.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream output(outputPath, std::ios::binary);
        throw std::runtime_error("psql failed: " + std::string(std::istreambuf_iterator<char>(output), {}));
    }
}

#endif

}  // namespace worvanta::testdb
