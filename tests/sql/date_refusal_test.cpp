// Day 00, month 00 and year 0000 are no dates: every import function refuses
// them in every date and date-time member, in every declared date order, on
// the quick paths (two-digit day and month with dots, day first; one or two
// digits with slashes, month first) as on the careful ones, and names the row
// and member. The neighbours that are dates
// are stored as written.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "company_session.h"
#include "payload_json.h"
#include "support/case_name.h"

namespace worvanta::sqltest {
namespace {

struct DateMember {
    const char* function;
    const char* view;
    const char* member;
    const char* column;
    bool withTime;
    const char* keyMember;  // tells the test's rows apart
    const char* keyColumn;
    Members others;  // what a row needs besides the date
};

const std::vector<DateMember>& dateMembers() {
    static const std::vector<DateMember> members = {
        {"o_ins_ccp_all_payments", "view_ccp_all_payments", "settleDate", "settle_date", false, "id", "file_id", {}},
        {"o_ins_ccp_all_payments", "view_ccp_all_payments", "time", "py_time", true, "id", "file_id", {}},
        {"o_ins_ccp_cash_call_client", "view_ccp_cash_call_client", "transactionTime", "transaction_time", true, "id",
         "file_id", {}},
        {"o_ins_ccp_cash_call_def_efs", "view_ccp_cash_call_def_efs", "transactionTime", "transaction_time", true,
         "id", "file_id", {}},
        {"o_ins_ccp_vm_settlement_status_p", "view_ccp_vm_settlement_status_p", "transactionTime",
         "transaction_time", true, "id", "file_id", {}},
        {"o_ins_ccp_vm_settlement_status_p", "view_ccp_vm_settlement_status_p", "time", "vm_settlement_time", true,
         "id", "file_id", {}},
        {"o_ins_ccp_vms_performance_agregat", "view_ccp_vms_performance_agregat", "callDate", "call_date", false,
         "dfundId", "default_fund_id", {{"market", "BV"}}},
        {"o_ins_ccp_vms_performance_agregat", "view_ccp_vms_performance_agregat", "time", "vms_time", true, "dfundId",
         "default_fund_id", {{"market", "BV"}, {"callDate", "2024-01-02"}}},
    };
    return members;
}

struct DateOrder {
    const char* name;      // as declared in worvanta.date_order
    const char* database;  // declares it, or is told for the session
    bool sessionSetting;
};

const DateOrder kOrders[] = {{"DMY", "acme_db", false}, {"MDY", "mdy_db", false}, {"YMD", "acme_db", true}};

// A date as its three numbers, written in the order's sequence.
struct Written {
    const char* day;
    const char* month;
    const char* year;
    std::optional<std::string> stored;  // nullopt: refused
};

const Written kDates[] = {
    {"00", "01", "2024", std::nullopt},
    {"15", "00", "2024", std::nullopt},
    {"00", "00", "0000", std::nullopt},
    {"01", "01", "0000", std::nullopt},
    {"31", "12", "0000", std::nullopt},
    {"0", "1", "2024", std::nullopt},
    {"00", "01", "24", std::nullopt},
    {"01", "00", "99", std::nullopt},
    {"31", "02", "2024", std::nullopt},
    {"29", "02", "2023", std::nullopt},
    {"01", "01", "1900", "1900-01-01"},
    {"29", "02", "2024", "2024-02-29"},
    {"31", "12", "9999", "9999-12-31"},
    {"1", "3", "2024", "2024-03-01"},
    {"01", "01", "00", "2000-01-01"},
    {"31", "12", "99", "1999-12-31"},
    {"01", "01", "29", "2029-01-01"},
    {"01", "01", "30", "1930-01-01"},
};

// Written the same in every order: ISO dates.
const std::pair<const char*, std::optional<std::string>> kIsoDates[] = {
    {"0000-12-31", std::nullopt},
    {"2024-00-10", std::nullopt},
    {"2024-01-00", std::nullopt},
    {"0001-01-01", "0001-01-01"},
};

std::string inOrder(const Written& d, const std::string& order, char separator) {
    const std::string s(1, separator);
    if (order == "MDY") return d.month + s + d.day + s + d.year;
    if (order == "YMD") return d.year + s + d.month + s + d.day;
    return d.day + s + d.month + s + d.year;
}

struct Case {
    std::string text;
    std::optional<std::string> stored;  // as the view prints it; nullopt: refused
};

// Every text of the member's kind: with dots (the quick path where the order
// is day first) and slashes (the quick path where it is month first), and for
// a date-time also with a time of day.
std::vector<Case> cases(const DateMember& target, const std::string& order) {
    std::vector<Case> all;
    const auto add = [&](const std::string& date, const std::optional<std::string>& stored) {
        if (!target.withTime) {
            all.push_back({date, stored});
            return;
        }
        all.push_back({date, stored ? std::optional<std::string>(*stored + " 00:00:00") : std::nullopt});
        all.push_back(
            {date + " 10:00:00", stored ? std::optional<std::string>(*stored + " 10:00:00") : std::nullopt});
    };
    for (const Written& d : kDates) {
        for (const char separator : {'.', '/'}) add(inOrder(d, order, separator), d.stored);
    }
    for (const auto& [text, stored] : kIsoDates) add(text, stored);
    return all;
}

class DateRefusalTest : public ::testing::TestWithParam<std::tuple<DateMember, DateOrder>> {};

TEST_P(DateRefusalTest, NoDayMonthOrYearZero) {
    const auto& [target, order] = GetParam();
    CompanySession db(order.database);
    if (order.sessionSetting) {
        ASSERT_FALSE(db.run(std::string("SET worvanta.date_order = '") + order.name + "'").error);
    }
    const std::string expected = target.withTime ? "o data si ora" : "o data";
    int index = 0;
    for (const Case& c : cases(target, order.name)) {
        SCOPED_TRACE(c.text);
        // Keys of their own for each case: the accepted rows stay until the
        // session's rollback.
        ++index;
        const std::string goodKey = "g" + std::to_string(index);
        const std::string datedKey = "d" + std::to_string(index);
        Members good = target.others;
        good.emplace_back(target.keyMember, goodKey);
        if (std::string(target.member) == "callDate") good.emplace_back("callDate", "2024-01-02");
        Members dated = target.others;
        dated.emplace_back(target.keyMember, datedKey);
        dated.emplace_back(target.member, c.text);

        const Outcome call = db.callImport(target.function, payload({good, dated}));
        const std::string select = std::string("SELECT ") + target.column + "::text FROM " + target.view +
                                   " WHERE " + target.keyColumn + " IN ($1, $2) ORDER BY " + target.keyColumn;
        const Outcome stored = db.run(select, {datedKey, goodKey});
        ASSERT_FALSE(stored.error) << *stored.error;
        if (!c.stored) {
            ASSERT_TRUE(call.error) << "accepted";
            EXPECT_EQ(*call.error, "Valoare invalida pentru \"" + std::string(target.member) +
                                       "\" in randul de date 2, se astepta " + expected + ": \"" + c.text + "\"");
            EXPECT_TRUE(stored.rows.empty());
            continue;
        }
        ASSERT_FALSE(call.error) << *call.error;
        EXPECT_EQ(call.value(), "2");
        ASSERT_EQ(stored.rows.size(), 2u);
        EXPECT_EQ(stored.value(0), c.stored);  // the dated row's key sorts first
    }
}

void PrintTo(const DateMember& m, std::ostream* os) { *os << m.function << " " << m.member; }
void PrintTo(const DateOrder& o, std::ostream* os) { *os << o.name; }

INSTANTIATE_TEST_SUITE_P(
    EveryDateMember, DateRefusalTest, ::testing::Combine(::testing::ValuesIn(dateMembers()), ::testing::ValuesIn(kOrders)),
    [](const ::testing::TestParamInfo<DateRefusalTest::ParamType>& info) {
        const DateMember& target = std::get<0>(info.param);
        return worvanta::testing::caseName(std::string(target.function + 10) + "_" + target.member + "_" +
                                           std::get<1>(info.param).name);
    });

}  // namespace
}  // namespace worvanta::sqltest
