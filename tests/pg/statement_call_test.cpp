// Statements sent without blocking: progress, cancel at each stage, rows
// streamed into the query, and the keepalive bound on a dead network.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#ifndef _WIN32
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "pg/command.h"
#include "pg/connection.h"
#include "pg/db_error.h"
#include "pg/query.h"
#include "scripted_progress.h"
#include "support/packet_drop.h"
#include "support/test_db.h"

namespace worvanta::pg {
namespace {

using testing::ScriptedProgress;
using CancelAt = ScriptedProgress::CancelAt;

// A table of this test process in the test company database, which the
// statements under test write to.
class StatementCallTest : public ::testing::Test {
protected:
    StatementCallTest() : con_("conVarnok"), table_("call_probe_" + std::to_string(::getpid())) {
        testdb::pointAt(con_, testdb::port(), "varnok1", SslMode::Prefer);
        testdb::exec(testdb::port(), "varnok1",
                     "DROP TABLE IF EXISTS " + table_ + "; CREATE TABLE " + table_ + " (v text); GRANT ALL ON " +
                         table_ + " TO varnok");
    }
    ~StatementCallTest() override {
        try {
            testdb::exec(testdb::port(), "varnok1", "DROP TABLE IF EXISTS " + table_);
        } catch (const std::exception&) {
            // the cluster going away drops it
        }
    }
    std::string storedRows() const {
        return testdb::scalar(testdb::port(), "varnok1", "SELECT count(*) FROM " + table_);
    }

    Connection con_;
    std::string table_;
};

struct CancelCase {
    const char* name;
    CancelAt at;
    std::size_t parameterBytes;
    bool reachesServer;
};

std::ostream& operator<<(std::ostream& out, const CancelCase& c) { return out << c.name; }

class CancelStages : public StatementCallTest, public ::testing::WithParamInterface<CancelCase> {};

// The insert would store one row after a long wait; a cancel at any stage
// stores nothing, says whether the statement had reached the server, and
// leaves the connection usable.
TEST_P(CancelStages, StoreNothingAndLeaveTheConnectionUsable) {
    const CancelCase& c = GetParam();
    Command insert("o_probe", con_, "INSERT INTO " + table_ + " SELECT left(:pValue, 10) FROM pg_sleep(60)");
    insert.setParam("pValue", std::string(c.parameterBytes, 'x'));
    ScriptedProgress progress(c.at);
    try {
        insert.execute(&progress, false);
        FAIL() << "the statement was not cancelled";
    } catch (const StatementCancelled& cancelled) {
        EXPECT_EQ(cancelled.reachedServer(), c.reachesServer);
    }
    EXPECT_EQ(storedRows(), "0");
    if (c.at == CancelAt::Start) {
        EXPECT_TRUE(progress.sends.empty());
    }
    if (c.at == CancelAt::WhileSending) {
        EXPECT_TRUE(progress.cancelledWhileSending);
        ASSERT_FALSE(progress.sends.empty());
        EXPECT_EQ(progress.sends.back().first, progress.sends.back().second);  // the message was sent to its end
    }
    Command quick("o_probe", con_, "INSERT INTO " + table_ + " VALUES (:pValue)");
    quick.setParam("pValue", "after");
    quick.execute();
    EXPECT_EQ(storedRows(), "1");
}

INSTANTIATE_TEST_SUITE_P(Stages, CancelStages,
                         ::testing::Values(CancelCase{"BeforeSending", CancelAt::Start, 100, false},
                                           // far more than the socket buffers take, so sending lasts several rounds
                                           CancelCase{"WhileSending", CancelAt::WhileSending, std::size_t{64} << 20,
                                                      true},
                                           CancelCase{"WhileTheServerWorks", CancelAt::ServerWorking, 100, true}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST_F(StatementCallTest, BytesSentGrowToTheWholeMessageAndTheValueIsReleased) {
    Command insert("o_probe", con_, "INSERT INTO " + table_ + " VALUES (length(:pValue)::text)");
    const std::size_t bytes = std::size_t{16} << 20;
    insert.setParam("pValue", std::string(bytes, 'y'));
    ScriptedProgress progress;
    insert.execute(&progress, true);
    ASSERT_FALSE(progress.sends.empty());
    for (std::size_t i = 1; i < progress.sends.size(); ++i) {
        EXPECT_LE(progress.sends[i - 1].first, progress.sends[i].first);
    }
    EXPECT_EQ(progress.sends.back().first, progress.sends.back().second);
    EXPECT_GT(progress.sends.back().second, bytes);
    EXPECT_TRUE(progress.serverWorked);
    EXPECT_EQ(testdb::scalar(testdb::port(), "varnok1", "SELECT v FROM " + table_), std::to_string(bytes));
    // The value was freed once sent: executing again sends an empty text.
    insert.execute();
    EXPECT_EQ(testdb::scalar(testdb::port(), "varnok1", "SELECT min(v) FROM " + table_), "0");
}

// The released value can be taken over with its memory (the import keeps
// its payload's memory for the next one), and only once it has been sent.
TEST_F(StatementCallTest, AReleasedValueIsHandedOverWithItsMemoryOnceSent) {
    Command insert("o_probe", con_, "INSERT INTO " + table_ + " VALUES (length(:pValue)::text)");
    const std::size_t bytes = std::size_t{16} << 20;
    std::string value(bytes, 'z');
    const char* memory = value.data();
    insert.setParam("pValue", std::move(value));
    std::vector<std::string> taken;
    ScriptedProgress progress;
    insert.execute(&progress, true, [&](std::string&& text) { taken.push_back(std::move(text)); });
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].data(), memory);
    EXPECT_EQ(testdb::scalar(testdb::port(), "varnok1", "SELECT v FROM " + table_), std::to_string(bytes));
    insert.execute();
    EXPECT_EQ(testdb::scalar(testdb::port(), "varnok1", "SELECT min(v) FROM " + table_), "0");
}

TEST_F(StatementCallTest, StreamedRowsKeepValuesNullsAndOrder) {
    Query query("dsRows", con_,
                "SELECT g AS n, CASE WHEN g % 3 = 0 THEN NULL WHEN g % 3 = 1 THEN '' ELSE 'r' || g END AS t "
                "FROM generate_series(1, :pMax::int) g ORDER BY g",
                {{"t"}, {"n", FieldKind::Integer}});
    query.setParam("pMax", "5000");
    ScriptedProgress progress;
    query.adopt(query.fetch(&progress));
    ASSERT_EQ(query.rowCount(), 5000);
    EXPECT_EQ(query.value(0, 1), "1");
    EXPECT_EQ(query.value(4999, 1), "5000");
    EXPECT_EQ(query.value(1, 0), "r2");
    EXPECT_FALSE(query.isNull(0, 0));
    EXPECT_EQ(query.value(0, 0), "");
    EXPECT_TRUE(query.isNull(2, 0));
    ASSERT_FALSE(progress.rowReports.empty());
    EXPECT_EQ(progress.rowReports.back(), 5000u);
}

// Rows are packed into large blocks; a row larger than a block gets one of
// its own, and the rows around it stay intact.
TEST_F(StatementCallTest, RowLargerThanAStorageBlockKeepsItsNeighbours) {
    Query query("dsRows", con_,
                "SELECT 1 AS k, 'before' AS t UNION ALL SELECT 2, repeat('x', 40000000) "
                "UNION ALL SELECT 3, 'after' ORDER BY 1",
                {{"t", FieldKind::Memo}});
    query.open();
    ASSERT_EQ(query.rowCount(), 3);
    EXPECT_EQ(query.value(0, 0), "before");
    EXPECT_EQ(query.value(1, 0).size(), 40000000u);
    EXPECT_EQ(query.value(1, 0).find_first_not_of('x'), std::string_view::npos);
    EXPECT_EQ(query.value(2, 0), "after");
}

TEST_F(StatementCallTest, CancelledFetchKeepsTheRowsTheQueryHad) {
    Query query("dsRows", con_, "SELECT g AS n FROM generate_series(1, :pMax::int) g", {{"n", FieldKind::Integer}});
    query.setParam("pMax", "3");
    query.open();
    query.setParam("pMax", "2000000");
    ScriptedProgress progress(CancelAt::FirstRows);
    EXPECT_THROW(query.fetch(&progress), StatementCancelled);
    ASSERT_EQ(query.rowCount(), 3);
    EXPECT_EQ(query.value(2, 0), "3");
    query.setParam("pMax", "5");
    query.refresh();
    EXPECT_EQ(query.rowCount(), 5);
}

TEST_F(StatementCallTest, ColumnCheckFailsOnTheFirstRowAndKeepsTheOldRows) {
    Query query("dsRows", con_, "SELECT g AS n FROM generate_series(1, :pMax::int) g", {{"n", FieldKind::Integer}});
    query.setParam("pMax", "2");
    query.open();
    Query wrong("dsWrong", con_, "SELECT g::text AS n FROM generate_series(1, 3) g", {{"n", FieldKind::Integer}});
    EXPECT_THROW(wrong.open(), DbError);
    EXPECT_FALSE(wrong.isOpen());
    EXPECT_EQ(query.rowCount(), 2);
}

#ifndef _WIN32
int socketOption(int socket, int level, int option) {
    int value = -1;
    socklen_t size = sizeof value;
    ::getsockopt(socket, level, option, &value, &size);
    return value;
}

TEST_F(StatementCallTest, KeepaliveSettingsReachTheSocket) {
    NetworkTimeouts timeouts;
    timeouts.keepalivesIdleSeconds = 7;
    timeouts.keepalivesIntervalSeconds = 3;
    timeouts.keepalivesCount = 4;
    timeouts.userTimeoutMilliseconds = 9000;
    con_.setNetworkTimeouts(timeouts);
    Query one("dsOne", con_, "SELECT 1 AS n", {{"n", FieldKind::Integer}});
    one.open();
    const int socket = con_.socketDescriptor();
    ASSERT_GE(socket, 0);
    EXPECT_EQ(socketOption(socket, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(socketOption(socket, IPPROTO_TCP, TCP_KEEPIDLE), 7);
    EXPECT_EQ(socketOption(socket, IPPROTO_TCP, TCP_KEEPINTVL), 3);
    EXPECT_EQ(socketOption(socket, IPPROTO_TCP, TCP_KEEPCNT), 4);
    EXPECT_EQ(socketOption(socket, IPPROTO_TCP, TCP_USER_TIMEOUT), 9000);
}
#endif

// The session ends under a running statement (here the server's
// administrator ends it): the message says what happened and what to do,
// then the client library's words, and the next operation connects anew.
TEST_F(StatementCallTest, ALostSessionLeadsWithWhatToDo) {
    Command wait("o_wait", con_, "INSERT INTO " + table_ + " SELECT 'late' FROM pg_sleep(600)");
    ScriptedProgress progress;
    progress.onServerWorking = [&] {
        testdb::exec(
            testdb::port(), "postgres",
            "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(Connection::Lease(con_).get())) + ")");
    };
    try {
        wait.execute(&progress, false);
        FAIL() << "no error";
    } catch (const ConnectionLost& lost) {
        const std::string message = lost.what();
        EXPECT_EQ(message.rfind("Legatura cu serverul s-a pierdut; verificati reteaua si incercati din nou", 0), 0u)
            << message;
        EXPECT_NE(message.find("\n"), std::string::npos) << message;
    }
    EXPECT_FALSE(con_.isConnected());
    Query one("dsOne", con_, "SELECT 1 AS n", {{"n", FieldKind::Integer}});
    one.open();
    EXPECT_EQ(one.fieldText("n"), "1");
}

// The network dies while the server works: nothing comes back and nothing
// closes the connection, so only the keepalive probes can end the wait.
TEST_F(StatementCallTest, DeadNetworkEndsTheCallAndTheNextOperationReconnects) {
    const std::string reason = testdb::PacketDrop::unavailableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    NetworkTimeouts timeouts;
    timeouts.keepalivesIdleSeconds = 1;
    timeouts.keepalivesIntervalSeconds = 1;
    timeouts.keepalivesCount = 2;
    timeouts.userTimeoutMilliseconds = 3000;
    con_.setNetworkTimeouts(timeouts);

    Command wait("o_wait", con_, "INSERT INTO " + table_ + " SELECT 'late' FROM pg_sleep(600)");
    std::unique_ptr<testdb::PacketDrop> drop;
    int clientPort = -1;
    ScriptedProgress progress;
    progress.onServerWorking = [&] {
        clientPort = testdb::localPort(con_.socketDescriptor());
        drop = std::make_unique<testdb::PacketDrop>(testdb::port(), clientPort);
    };
    EXPECT_THROW(wait.execute(&progress, false), ConnectionLost);
    ASSERT_TRUE(drop);
    EXPECT_FALSE(con_.isConnected());
    drop.reset();
    testdb::exec(
        testdb::port(), "postgres",
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE client_port = " + std::to_string(clientPort));
    EXPECT_EQ(storedRows(), "0");

    const int connects = con_.connectCount();
    Query one("dsOne", con_, "SELECT 1 AS n", {{"n", FieldKind::Integer}});
    one.open();
    EXPECT_EQ(one.fieldText("n"), "1");
    EXPECT_EQ(con_.connectCount(), connects + 1);
}

}  // namespace
}  // namespace worvanta::pg
