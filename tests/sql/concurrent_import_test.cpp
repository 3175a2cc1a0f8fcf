// Two imports of the same kind at once, with keys in common sent in opposite
// orders: each would wait for rows that the other holds. They queue instead:
// both succeed, the second stores only what the first did not, and no key is
// stored twice.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "payload_json.h"
#include "support/test_db.h"

namespace worvanta::sqltest {
namespace {

constexpr const char* kDatabase = "acme_db";

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The program's role, committing each call as the program does.
Connection connectAsProgram() {
    const std::string port = std::to_string(testdb::port());
    const char* keywords[] = {"host", "port", "dbname", "user", "password", "sslmode", nullptr};
    const char* values[] = {testdb::kHost, port.c_str(), kDatabase, testdb::kUser, testdb::kPassword, "require",
                            nullptr};
    Connection conn(PQconnectdbParams(keywords, values, 0), &PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn.get()));
    return conn;
}

void sendImport(PGconn* conn, const std::string& table, const std::string& payload) {
    const std::string sql = "SELECT * FROM o_ins_" + table + "($1)";
    const char* values[] = {payload.c_str()};
    if (PQsendQueryParams(conn, sql.c_str(), 1, nullptr, values, nullptr, nullptr, 0) != 1) {
        throw std::runtime_error(PQerrorMessage(conn));
    }
}

// The stored rows' count, or the server's message.
std::string outcome(PGconn* conn) {
    std::string text;
    while (PGresult* raw = PQgetResult(conn)) {
        Result r(raw, &PQclear);
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK)
            text = PQgetvalue(r.get(), 0, 0);
        else
            text = std::string("error: ") + PQresultErrorMessage(r.get());
    }
    return text;
}

std::string rows(int first, int last, const std::string& prefix) {
    std::vector<Members> objects;
    const int step = first <= last ? 1 : -1;
    for (int i = first; i != last + step; i += step) {
        objects.push_back({{"id", prefix + std::to_string(i)}, {"transactionTime", "2024-03-15 10:00:00"},
                           {"amount", std::to_string(i)}});
    }
    return payload(objects);
}

// The test's rows of one table, removed before and after: each test has a
// table of its own, so that the two may run at the same time.
class TestRows {
public:
    explicit TestRows(std::string table) : table_(std::move(table)) { remove(); }
    ~TestRows() {
        try {
            remove();
        } catch (const std::exception&) {
            // the next run removes them first
        }
    }
    TestRows(const TestRows&) = delete;
    TestRows& operator=(const TestRows&) = delete;

    const std::string& table() const { return table_; }
    void remove() const {
        testdb::exec(testdb::port(), kDatabase, "DELETE FROM " + table_ + " WHERE file_id LIKE 'queue-%'");
    }
    std::string stored(const std::string& what) const {
        return testdb::scalar(testdb::port(), kDatabase,
                              "SELECT " + what + " FROM " + table_ + " WHERE file_id LIKE 'queue-%'");
    }

private:
    std::string table_;
};

// Rows 1..N in one order and N..1 in the other, each with rows of its own:
// enough rows that the two calls overlap on a two-core machine.
TEST(ConcurrentImport, OppositeOrdersBothSucceed) {
    const TestRows test("ccp_cash_call_def_efs");
    constexpr int kShared = 20000;
    constexpr int kRounds = 2;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test.remove();
        Connection first = connectAsProgram();
        Connection second = connectAsProgram();
        std::string firstPayload = rows(1, kShared, "queue-");
        firstPayload.back() = ',';
        firstPayload += rows(1, 100, "queue-a").substr(1);
        std::string secondPayload = rows(kShared, 1, "queue-");
        secondPayload.back() = ',';
        secondPayload += rows(1, 50, "queue-b").substr(1);

        sendImport(first.get(), test.table(), firstPayload);
        sendImport(second.get(), test.table(), secondPayload);
        const std::string firstStored = outcome(first.get());
        const std::string secondStored = outcome(second.get());

        ASSERT_EQ(firstStored.rfind("error", 0), std::string::npos) << firstStored;
        ASSERT_EQ(secondStored.rfind("error", 0), std::string::npos) << secondStored;
        EXPECT_EQ(std::stoi(firstStored) + std::stoi(secondStored), kShared + 150);
        // One call stored every shared row, the other only its own.
        EXPECT_TRUE(std::stoi(firstStored) == kShared + 100 || std::stoi(secondStored) == kShared + 50)
            << firstStored << " and " << secondStored;
        EXPECT_EQ(test.stored("count(*)"), std::to_string(kShared + 150));
        EXPECT_EQ(test.stored("count(DISTINCT (file_id, transaction_time))"), std::to_string(kShared + 150));
    }
}

// While one import's transaction is open, a second of the same kind waits
// for it, and then stores only the rows that the first did not.
TEST(ConcurrentImport, TheSecondWaitsForTheFirstTransaction) {
    const TestRows test("ccp_cash_call_client");
    Connection first = connectAsProgram();
    Connection second = connectAsProgram();
    Result begin(PQexec(first.get(), "BEGIN"), &PQclear);
    ASSERT_EQ(PQresultStatus(begin.get()), PGRES_COMMAND_OK);
    sendImport(first.get(), test.table(), rows(1, 10, "queue-"));
    ASSERT_EQ(outcome(first.get()), "10");

    sendImport(second.get(), test.table(), rows(15, 5, "queue-"));
    const std::string secondPid = std::to_string(PQbackendPID(second.get()));
    // It waits for the table's row of the queue, before it touches a row
    // of the table: holding that row's lock, it waits for the first's
    // transaction to end.
    std::string waiting;
    for (int attempt = 0; attempt < 500 && waiting != "transactionid tuple ccp_import_queue"; ++attempt) {
        waiting = testdb::scalar(
            testdb::port(), kDatabase,
            "SELECT w.locktype || ' ' || h.locktype || ' ' || h.relation::regclass FROM pg_locks w, pg_locks h "
            "WHERE NOT w.granted AND w.pid = " + secondPid + " AND h.granted AND h.pid = w.pid "
            "AND h.locktype = 'tuple'");
    }
    EXPECT_EQ(waiting, "transactionid tuple ccp_import_queue");
    EXPECT_EQ(test.stored("count(*)"), "0");  // the first's rows are not yet committed

    Result commit(PQexec(first.get(), "COMMIT"), &PQclear);
    ASSERT_EQ(PQresultStatus(commit.get()), PGRES_COMMAND_OK);
    EXPECT_EQ(outcome(second.get()), "5");  // 11..15
    EXPECT_EQ(test.stored("count(*)"), "15");
}

// A session that holds the advisory lock the functions once queued on (keys
// "Worv" and the table's oid), as any session of the role could, does not
// hold up an import: the queue is a lock only the functions can take.
TEST(ConcurrentImport, NoLockASessionCanTakeHoldsTheQueue) {
    const TestRows test("ccp_vm_settlement_status_p");
    Connection holder = connectAsProgram();
    Result held(PQexec(holder.get(), "SELECT pg_advisory_lock(x'576f7276'::integer, "
                                     "'ccp_vm_settlement_status_p'::regclass::oid::integer)"),
                &PQclear);
    ASSERT_EQ(PQresultStatus(held.get()), PGRES_TUPLES_OK) << PQerrorMessage(holder.get());

    Connection importer = connectAsProgram();
    // Bounds the wait, so that a queue held by the other session fails the
    // test instead of hanging it.
    Result bound(PQexec(importer.get(), "SET lock_timeout = '10s'"), &PQclear);
    ASSERT_EQ(PQresultStatus(bound.get()), PGRES_COMMAND_OK);
    sendImport(importer.get(), test.table(), rows(1, 3, "queue-"));
    EXPECT_EQ(outcome(importer.get()), "3");
}

}  // namespace
}  // namespace worvanta::sqltest
