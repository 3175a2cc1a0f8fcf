#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pg/connection.h"
#include "pg/ssl_mode.h"

// The test PostgreSQL servers started by the worvanta_pg ctest fixture.
namespace worvanta::testdb {

inline constexpr const char* kHost = "127.0.0.1";
inline constexpr const char* kUser = "varnok";
inline constexpr const char* kPassword = "varnok-demo";

int port();       // main server, SSL: varnok_mob and the company databases
int port2();      // second server, SSL: beta_db
int portNoSsl();  // server without SSL: nossl_db
// The PEM text of the test CA that signed the second server's certificate
// (for 127.0.0.1 alone); the main server's certificate is self-signed.
std::string caCertificatePem();

// Points a connection at a test server, logging in as varnok.
void pointAt(pg::Connection& connection, int port, const std::string& database,
             pg::SslMode mode = pg::SslMode::Require);

// Runs one or more statements as the superuser (over TCP on loopback, with
// the password that the servers' start made). Throws std::runtime_error with
// the server's message.
void exec(int port, const std::string& database, const std::string& sql);

// The first column of the first row of a superuser query ("" for null or no row).
std::string scalar(int port, const std::string& database, const std::string& sql);

// The first row of a superuser query as (column name, text or null) in
// column order; empty when there is no row.
using Row = std::vector<std::pair<std::string, std::optional<std::string>>>;
Row firstRow(int port, const std::string& database, const std::string& sql);
// Every row of a superuser query, each as firstRow gives the first.
std::vector<Row> rows(int port, const std::string& database, const std::string& sql);

// The statements that the program's role (varnok) sent on the database, in order,
// as its log holds them once log_statement is 'all' for that database (see
// logStatements). Extended-protocol statements appear as the server saw them,
// with $1, $2... for the parameters.
void logStatements(int port, const std::string& database);
std::vector<std::string> loggedStatements(int port, const std::string& database);

// The server's whole log as it stands.
std::string serverLog(int port);

#ifndef _WIN32
// Runs a psql script (its text) as the superuser, as a DBA runs the files of
// sql/ (psql -X -v ON_ERROR_STOP=1, over TCP), with psql variables given as
// -v NAME=VALUE. Throws std::runtime_error with psql's output when it fails.
void runPsqlScript(int port, const std::string& database, const std::string& script,
                   const std::vector<std::pair<std::string, std::string>>& variables);
#endif

}  // namespace worvanta::testdb
