// Every screen, end to end: a file with a distinct value in every column goes
// through the screen's own code into a real company database, and every
// column of the screen's view, in the database and in the grid, holds what
// the file held. The statements are checked where the server receives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "db/date_order_statement.h"
#include "grid/data_grid.h"
#include "grid/grid_model.h"
#include "screen_with_database.h"
#include "pg/session_settings.h"
#include "support/test_db.h"

namespace worvanta::import {
namespace {

using testing::ScreenWithDatabase;

// One file column: its header, the cell as written in the file, the view
// column it lands in, that column's text as the server gives it, and as the
// grid shows it on the (United States) workstation when that differs.
struct FileColumn {
    // Column name as it stands in the file's header line.
    const char* header;
    // The cell exactly as written, quotes included.
    const char* cell;
    const char* viewColumn;
    // Compared with the server's text; a null reads as "<null>".
    const char* stored;
    // Null when the grid shows the stored text unchanged. It is set for dates under the United
    // States settings, e.g. 2024-01-15 shown as 1/15/2024.
    const char* shown = nullptr;
};

// One screen's whole expectation: which screen, how to run Cauta, which view to read, the file's
// columns and the statements the server must log.
struct RoundTripCase {
    // The screen's factory, which also gives the case its printed name.
    const ScreenParams& (*screen)();
    // Object name of the button that runs Cauta; it differs between screens (Button1 on the cash
    // call def efs screen).
    const char* cautaButton;
    const char* view;
    std::vector<FileColumn> columns;
    // The designed statements, as the server receives them (lines joined by
    // line breaks, the named parameter as $1).
    std::vector<std::string> viewLines;
    // The import's call as logged, with its one parameter as $1.
    const char* insertStatement;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.screen().instanceName; }

// View columns that the import does not fill: the table's own key and
// insertion time (always set) and the accounting fields (empty until booked).
const std::set<std::string> kSetByTheServer = {"id", "data_ins_log"};
const std::set<std::string> kEmptyAfterImport = {"conts_db", "conta_db", "conts_cr", "conta_cr", "data_nota_c"};

// Puts a break before every line but the first, so a trailing empty element adds a final break:
// {"a", "b", ""} gives "a\nb\n".
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

// Builds a header line and one data row, each ending in CRLF: {A,1},{B,2} gives A,B\r\n1,2\r\n.
// The row finds its first column by address, not by row.empty(), so an empty first cell would
// still get its comma.
std::string fileOf(const std::vector<FileColumn>& columns) {
    std::string header;
    std::string row;
    for (const FileColumn& column : columns) {
        header += (header.empty() ? "" : ",") + std::string(column.header);
        row += (&column == &columns.front() ? "" : ",") + std::string(column.cell);
    }
    return header + "\r\n" + row + "\r\n";
}

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Runs Cauta and imports a one-row file. It then checks the server log, the view's row and the
// grid, and finally imports the same file again.
TEST_P(RoundTripTest, EveryViewColumnHoldsWhatTheFileHeld) {
    const RoundTripCase& c = GetParam();
    // Builds the screen on a database of its own, so the server log holds only this case's
    // statements.
    ScreenWithDatabase s(c.screen());
    testdb::logStatements(testdb::port(), s.database.name());
    // Cauta runs first, as the all payments screen's gate requires.
    s.click(c.cautaButton);
    s.importFile("round-trip.csv", fileOf(c.columns));
    // One info and one grid row: the import reported success, and the refresh shows the single
    // file row.
    ASSERT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    ASSERT_EQ(s.prompter.infos.size(), 1u);
    ASSERT_EQ(s.gridRows(), 1);
    // Cauta, the question for the database's date order, the import's call
    // and the refresh after it; each session (the connection is disconnected
    // between operations) first looks at its role's stored settings.
    const std::string viewStatement = joinLines(c.viewLines);
    const std::string roleCheck = pg::kRoleSettingsStatement;
    // The list and its order must match exactly, so an extra statement, such as a second insert,
    // or a missing refresh fails the case.
    EXPECT_EQ(testdb::loggedStatements(testdb::port(), s.database.name()),
              (std::vector<std::string>{roleCheck, viewStatement, roleCheck, db::kDsDateOrderStatement,
                                        c.insertStatement, roleCheck, viewStatement}));

    // Read straight from the view rather than through the grid, with the server's text and nulls
    // as given.
    const testdb::Row row = s.database.firstRow(std::string("SELECT * FROM ") + c.view);
    ASSERT_FALSE(row.empty());
    std::set<std::string> fromFile;
    for (const FileColumn& column : c.columns) fromFile.insert(column.viewColumn);
    // Every view column must be accounted for: set by the server, null until booked, or filled
    // from exactly one file column. A view column added without a file column fails here.
    for (const auto& [name, value] : row) {
        if (kSetByTheServer.count(name) != 0) {
            EXPECT_TRUE(value.has_value()) << name;
        } else if (kEmptyAfterImport.count(name) != 0) {
            EXPECT_FALSE(value.has_value()) << name << " = " << value.value_or("");
        } else {
            EXPECT_EQ(fromFile.count(name), 1u) << "view column " << name << " is filled from no file column";
        }
    }
    for (const FileColumn& column : c.columns) {
        const auto stored =
            std::find_if(row.begin(), row.end(), [&](const auto& cell) { return cell.first == column.viewColumn; });
        ASSERT_NE(stored, row.end()) << "no view column " << column.viewColumn;
        // For example, the RMTI cell "rmti, with comma" is quoted in the file and stored without
        // the quotes, its comma kept.
        EXPECT_EQ(stored->second.value_or("<null>"), column.stored) << column.header << " -> " << column.viewColumn;
        if (std::string(column.viewColumn) != "file_id") {  // the one view column the grid leaves out
            // Under the United States settings a date or time shows differently from the stored
            // text, e.g. 2024-04-01 17:00:00 as 4/1/2024 5:00:00 PM.
            EXPECT_EQ(s.shown(0, column.viewColumn).toStdString(), column.shown ? column.shown : column.stored)
                << "grid column " << column.viewColumn;
        }
    }

    // The same file again adds nothing: its row is already stored.
    s.importFile("round-trip.csv", fileOf(c.columns));
    EXPECT_TRUE(s.prompter.errors.empty()) << s.lastError().toStdString();
    // Still one grid row and no error: the stored row is neither repeated nor reported as a
    // failure.
    EXPECT_EQ(s.gridRows(), 1);
}

// One case per screen. viewLines reproduce each designed statement to the character, because the
// log comparison is exact; this includes trailing spaces and the def efs screen's final empty
// line.
INSTANTIATE_TEST_SUITE_P(
    Screens, RoundTripTest,
    ::testing::Values(
        RoundTripCase{allPaymentsScreen,
                      "ButtonCauta",
                      "view_ccp_all_payments",
                      {{"ID", "7001", "file_id", "7001"},
                       {"Settle Date", "2024-01-15", "settle_date", "2024-01-15", "1/15/2024"},
                       {"UETR", "uetr-7001", "uetr", "uetr-7001"},
                       {"Payment Reference", "PREF7001", "payment_reference", "PREF7001"},
                       {"Payment ID", "PID7001", "payment_id", "PID7001"},
                       {"Initiator", "INITBANK", "initiator", "INITBANK"},
                       {"Direction", "CRDT", "direction", "CRDT"},
                       {"Credit BIC", "BICCREDT", "credit_bic", "BICCREDT"},
                       {"Debit BIC", "BICDEBIT", "debit_bic", "BICDEBIT"},
                       {"TTC", "T03", "ttc", "T03"},
                       {"RMTI", "\"rmti, with comma\"", "rmti", "rmti, with comma"},
                       {"Amount", "1234.5", "amount", "1234.5"},
                       {"Currency", "RON", "currency", "RON"},
                       {"Settlement Status", "STLD", "settlement_status", "STLD"},
                       {"Creditor IBAN", "RO49AAAA1B31007593840000", "creditor_iban", "RO49AAAA1B31007593840000"},
                       {"Text", "Plata", "py_text", "Plata"},
                       {"Processing Status", "PROC", "processing_status", "PROC"},
                       {"Update Type", "NEWU", "update_type", "NEWU"},
                       {"Time", "2024-01-15 10:30:00", "py_time", "2024-01-15 10:30:00"},
                       {"Market", "RO", "market", "RO"},
                       {"Default Fund", "DF1", "default_fund_id", "DF1"},
                       {"Member ID", "M01", "member_id", "M01"},
                       {"Bank", "Bank A", "bank", "Bank A"},
                       {"External Collateral Account", "ECA1", "external_collateral_account", "ECA1"},
                       {"Type", "PAY", "transaction_type", "PAY"}},
                      {"select * ", "from view_ccp_all_payments", "order by id,", "         settle_date", ";"},
                      "SELECT * FROM o_ins_ccp_all_payments($1)"},
        RoundTripCase{cashCallClientScreen,
                      "ButtonCauta",
                      "view_ccp_cash_call_client",
                      {{"ID", "2001", "file_id", "2001"},
                       {"Transaction Time", "2024-02-01 09:00:00", "transaction_time", "2024-02-01 09:00:00"},
                       {"Type", "CCL", "transaction_type", "CCL"},
                       {"Account = External Collateral Account", "ECA2", "external_collateral_account", "ECA2"},
                       {"Collateral Account", "CA2", "collateral_account", "CA2"},
                       {"Member ID", "M02", "member_id", "M02"},
                       {"DFund ID", "DF2", "default_fund_id", "DF2"},
                       {"Margin Requirement", "100.25", "margin_requirement", "100.25"},
                       {"Collateral Balance", "200", "collateral_balance", "200"},
                       {"Cash Call Amount", "50.5", "cash_call_amount", "50.5"},
                       {"Cash Excess Amount", "-3", "cash_excess_amount", "-3"},
                       {"Status", "A", "status", "A"},
                       {"Market", "RO", "market", "RO"}},
                      {"select * ", "from view_ccp_cash_call_client", "order by id,", "         transaction_time,",
                       "         transaction_type", ";"},
                      "SELECT * FROM o_ins_ccp_cash_call_client($1)"},
        RoundTripCase{cashCallDefEfsScreen,
                      "Button1",
                      "view_ccp_cash_call_def_efs",
                      {{"ID", "3001", "file_id", "3001"},
                       {"Transaction Time", "2024-03-01 08:15:00", "transaction_time", "2024-03-01 08:15:00"},
                       {"Account", "ACC3", "account", "ACC3"},
                       {"BIC", "BICCCCCC", "bic", "BICCCCCC"},
                       {"Type", "DEF", "transaction_type", "DEF"},
                       {"Member ID", "M03", "member_id", "M03"},
                       {"Amount", "-75.5", "amount", "-75.5"},
                       {"Status", "P", "status", "P"},
                       {"Reference", "REF-3", "transaction_reference", "REF-3"},
                       {"Default Founds", "DF3", "default_fund_id", "DF3"},
                       {"Market", "RO", "market", "RO"}},
                      {"select *", "from view_ccp_cash_call_def_efs", "order by id,", "         transaction_time,",
                       "         transaction_type", ";", ""},
                      "SELECT * FROM o_ins_ccp_cash_call_def_efs($1)"},
        RoundTripCase{vmsPerformanceAgregatScreen,
                      "ButtonCauta",
                      "view_ccp_vms_performance_agregat",
                      {{"Call Date", "2024-04-01", "call_date", "2024-04-01", "4/1/2024"},
                       {"Type", "VMS", "transaction_type", "VMS"},
                       {"DFund ID", "DF4", "default_fund_id", "DF4"},
                       {"Amount", "10.75", "amount", "10.75"},
                       {"Time", "2024-04-01 17:00:00", "vms_time", "2024-04-01 17:00:00", "4/1/2024 5:00:00 PM"},
                       {"Market", "RO", "market", "RO"}},
                      {"select * ", "from view_ccp_vms_performance_agregat", "order by call_date, ",
                       "         default_fund_id, ", "         market", ";"},
                      "SELECT * FROM o_ins_ccp_vms_performance_agregat($1)"},
        RoundTripCase{vmSettlementStatusPScreen,
                      "ButtonCauta",
                      "view_ccp_vm_settlement_status_p",
                      {{"ID", "5001", "file_id", "5001"},
                       {"Transaction Time", "2024-05-01 12:00:00", "transaction_time", "2024-05-01 12:00:00"},
                       {"Account = External Collateral Account", "ECA5", "external_collateral_account", "ECA5"},
                       {"Collateral Account", "CA5", "collateral_account", "CA5"},
                       {"Type", "VMT", "transaction_type", "VMT"},
                       {"Member ID", "M05", "member_id", "M05"},
                       {"DFund ID", "DF5", "default_fund_id", "DF5"},
                       {"Amount", "99.5", "amount", "99.5"},
                       {"Status", "S", "status", "S"},
                       {"Time", "2024-05-01 12:05:00", "vm_settlement_time", "2024-05-01 12:05:00"},
                       {"Market", "RO", "market", "RO"},
                       {"Debit Account", "DA5", "debit_account", "DA5"},
                       {"Credit Account", "CR5", "credit_account", "CR5"}},
                      {"select *", "from view_ccp_vm_settlement_status_p", "order by id,  ",
                       "         transaction_time", "        ", ";"},
                      "SELECT * FROM o_ins_ccp_vm_settlement_status_p($1)"}));

}  // namespace
}  // namespace worvanta::import
