/*
 * Tests Command against a test database. Each test builds a Command from a name, the connection
 * and a statement with :name parameters, sets parameters, executes it, and then checks the error
 * text, whether a row result is held open, and the rows. A server error arrives as DbError and
 * leaves the command closed. A statement that returns rows stays open until the next execute or
 * close.
 */
#include <gtest/gtest.h>

#include <string>

#include "pg/command.h"
#include "pg/connection.h"
#include "pg/db_error.h"
#include "support/test_db.h"

namespace worvanta::pg {
namespace {

class CommandTest : public testing::Test {
protected:
    CommandTest() : con_("conVarnok") { testdb::pointAt(con_, testdb::port(), "varnok1", SslMode::Prefer); }
    Connection con_;
};

// The message of a RAISE EXCEPTION reaches the caller exactly as raised.
TEST_F(CommandTest, RaisedExceptionTextIsTheMessage) {
    const std::string messages[] = {
        "Header gresit la coloana A", " Valoare invalida pentru \"settleDate\" in randul de date 3",
        "Err - trailing spaces   ",   "doua\nlinii",
        "diacritice: ăîâșț",
    };
    // The message is read from a session setting at run time, so one statement raises each text in
    // turn: leading and trailing spaces, a newline and non-ASCII letters must all come back
    // unchanged.
    Command command("o_raise", con_,
                    "do $$ begin raise exception using message = current_setting('worvanta.msg'); end $$");
    // With false as the third argument, set_config keeps the value for the whole session, so the
    // raising command on the same connection still sees it.
    Command setMessage("set_msg", con_, "select set_config('worvanta.msg', :pMsg, false)");
    for (const std::string& message : messages) {
        setMessage.setParam("pMsg", message);
        setMessage.execute();
        try {
            command.execute();
            ADD_FAILURE() << "no error for " << message;
        } catch (const DbError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
        // A raised error leaves no result open.
        EXPECT_FALSE(command.isOpen());
    }
}

TEST_F(CommandTest, ExecuteKeepsARowResultOpenUntilTheNextExecution) {
    // The parameter is written in lower case here but set as "pJsonAllPayments", so names match
    // without regard to case. length('abc') = 3 gives rows 1..3, so value(2, 0) is "3" and row 3
    // is out of range.
    Command command("o_rows", con_, "select generate_series(1, length(:pjsonallpayments))");
    command.setParam("pJsonAllPayments", "abc");
    command.execute();
    EXPECT_TRUE(command.isOpen());
    EXPECT_EQ(command.rowCount(), 3);
    EXPECT_EQ(command.columnCount(), 1);
    EXPECT_EQ(command.value(2, 0), "3");
    EXPECT_THROW(command.value(3, 0), DbError);

    // A second execute replaces the three-row result with a one-row one.
    command.setParam("pjsonallpayments", "a");
    command.execute();
    EXPECT_EQ(command.rowCount(), 1);

    command.close();
    EXPECT_FALSE(command.isOpen());
    EXPECT_EQ(command.rowCount(), 0);
    EXPECT_EQ(command.columnCount(), 0);

    // A statement that returns no rows leaves nothing open.
    Command noRows("o_set", con_, "set application_name = 'x'");
    noRows.execute();
    EXPECT_FALSE(noRows.isOpen());
}

TEST_F(CommandTest, AFailedExecutionLeavesTheCommandClosed) {
    // With p = "" the division becomes 1/0, a server error, and the result that was open before
    // must not survive it.
    Command command("o_fail", con_, "select 1 / length(:p)");
    command.setParam("p", "x");
    command.execute();
    ASSERT_TRUE(command.isOpen());
    command.setParam("p", "");
    EXPECT_THROW(command.execute(), DbError);
    EXPECT_FALSE(command.isOpen());
}

TEST_F(CommandTest, OnlyOneStatementRuns) {
    // Two statements in one text are refused. The check on a separate session that emitent still
    // exists shows the drop never ran.
    Command command("o_two", con_, "select 1; drop table emitent");
    EXPECT_THROW(command.execute(), DbError);
    EXPECT_EQ(testdb::scalar(testdb::port(), "varnok1", "select to_regclass('emitent') is not null"), "t");
}

TEST_F(CommandTest, ALargePayloadIsSentOnce) {
    // 50 << 20 is 52,428,800 bytes. The one parameter is named three times with different
    // spellings. length equal to octet_length shows every character arrived as one byte, and the
    // final ']' shows the end was not cut off.
    std::string payload(50u << 20, 'x');
    payload.front() = '[';
    payload.back() = ']';
    Command command("o_len", con_, "select length(:pJson) = octet_length(:pjson) and right(:PJSON, 1) = ']'");
    command.setParam("pJson", std::move(payload));
    command.execute();
    ASSERT_EQ(command.rowCount(), 1);
    EXPECT_EQ(command.value(0, 0), "t");
}

}  // namespace
}  // namespace worvanta::pg
