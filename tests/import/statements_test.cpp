/*
 * Checks, for each import screen, the names its statement set gives the looked-up parameter, the
 * view query, the data source and the database view. It also checks that the view's declared
 * fields and the grid's columns match by name and kind. Finally it fixes where data_ins_log sits:
 * among the declared fields it comes right after a screen-specific field and right before
 * conts_db, while in the grid it is the last column.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <iterator>

#include "db/import_statements.h"
#include "import/file_extension.h"
#include "import/screen_params.h"
#include "support/case_name.h"

namespace worvanta::import {
namespace {

// The statements' texts are checked where the server receives them (the
// import round trip); here the names the screens' components carry.
struct StatementCase {
    // Expected names for one screen. The last member is the field that must directly precede
    // data_ins_log in the view's declarations.
    const ScreenParams& (*screen)();
    const char* lookedUp;
    const char* queryName;
    const char* dataSource;
    const char* view;
    const char* dataInsLogAfter;  // the field declared just before data_ins_log
};

// Names the case in test output.
void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.screen().instanceName; }

class ScreenStatementsTest : public ::testing::TestWithParam<StatementCase> {};

TEST_P(ScreenStatementsTest, ComponentsAreNamedAsDesigned) {
    const StatementCase& c = GetParam();
    // The statement set is reached through the screen's parameters, so these are the same objects
    // the screen uses.
    const db::ImportStatements& s = *c.screen().statements;
    EXPECT_EQ(s.parameterLookedUp, c.lookedUp);
    EXPECT_EQ(s.viewQueryName, c.queryName);
    EXPECT_EQ(s.dataSourceName, c.dataSource);
    EXPECT_EQ(s.viewName, c.view);
}

TEST_P(ScreenStatementsTest, EveryGridColumnHasItsFieldAndEveryFieldItsColumn) {
    const ScreenParams& p = GetParam().screen();
    const pg::FieldDefs& fields = p.statements->viewFields;
    // Sizes are compared first because the loop below only goes from columns to fields; a declared
    // field with no column is caught here.
    ASSERT_EQ(p.gridColumns.size(), fields.size());
    for (const grid::GridColumn& column : p.gridColumns) {
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](const pg::FieldDef& f) { return f.name == column.field; });
        ASSERT_NE(field, fields.end()) << column.field;
        // A column matched by name must also carry the field's kind.
        EXPECT_EQ(field->kind, column.kind) << column.field;
    }
    // Declared in grid order, but for data_ins_log ahead of the accounting columns.
    const auto log =
        std::find_if(fields.begin(), fields.end(), [](const pg::FieldDef& f) { return f.name == "data_ins_log"; });
    // data_ins_log must not be the first field, so std::prev below has an element to reach.
    ASSERT_NE(log, fields.begin());
    // For example, All payments declares transaction_type, data_ins_log, conts_db in that order,
    // while its grid lists data_ins_log last.
    EXPECT_EQ(std::prev(log)->name, GetParam().dataInsLogAfter);
    EXPECT_EQ(std::next(log)->name, "conts_db");
    EXPECT_EQ(p.gridColumns.back().field, "data_ins_log");
    // The log field is declared as required.
    EXPECT_TRUE(log->required);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenStatementsTest,
    ::testing::Values(StatementCase{allPaymentsScreen, "pJsonAllPayments", "dsCcpAllPayments", "dsouCcpAllPayments",
                                    "view_ccp_all_payments", "transaction_type"},
                      StatementCase{cashCallClientScreen, "pJsonCashCallClient", "dsCcpCashCallClient",
                                    "dsouCcpCashCallClient", "view_ccp_cash_call_client", "market"},
                      StatementCase{cashCallDefEfsScreen, "pJsonCashCallDefEfs", "dsCcpCashCallDefEfs",
                                    "dsouCcpCashCallDefEfs", "view_ccp_cash_call_def_efs", "market"},
                      StatementCase{vmsPerformanceAgregatScreen, "pJsonVmsPerformanceAgregat",
                                    "dsCcpVmsPerformanceAgregat", "dsouCcpVmsPerformanceAgregat",
                                    "view_ccp_vms_performance_agregat", "market"},
                      StatementCase{vmSettlementStatusPScreen, "pJsonVmSettlementStatusP", "dsCcpVmSettlementStatusP",
                                    "dsouCcpVmSettlementStatusP", "view_ccp_vm_settlement_status_p", "credit_account"}),
    worvanta::testing::PrintedName());

}  // namespace
}  // namespace worvanta::import
