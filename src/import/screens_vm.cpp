// The two variation-margin screens.
#include "import/screen_params.h"

namespace worvanta::import {
namespace {
// The same alias as in the payments screens, kept local to this file.
constexpr auto Editor = grid::ColumnDisplay::DateTimeEditor;
}

// Built once on first call into a function-local static, like the payments screens. A throw from
// gridColumnsFor leaves it unbuilt until the next call.
const ScreenParams& vmsPerformanceAgregatScreen() {
    // The lambda fills a fresh ScreenParams, so any field it leaves unset keeps its default.
    static const ScreenParams params = [] {
        ScreenParams p;
        p.instanceName = "fVmsPerformanceAgregat";
        p.caption = "Vms performance agregat";
        p.titleText = "Vms performance agregat";
        // Set first because gridColumnsFor, just below, looks the columns up in these statements'
        // view fields.
        p.statements = &db::vmsPerformanceAgregatStatements();
        // No date editors here: every column shows its kind's usual form.
        p.gridColumns = gridColumnsFor(p.statements->viewFields, {{"call_date", 100},
                                                                  {"transaction_type", 106},
                                                                  {"default_fund_id", 109},
                                                                  {"amount", 100},
                                                                  {"vms_time", 109},
                                                                  {"market", 79},
                                                                  {"conts_db", 65},
                                                                  {"conta_db", 65},
                                                                  {"conts_cr", 65},
                                                                  {"conta_cr", 65},
                                                                  {"data_nota_c", 80},
                                                                  {"data_ins_log", 126}});
        p.layout = &engine::vmsPerformanceAgregatLayout();
        // The only screen built with the gate off: an import may run here without the view being
        // open first.
        p.gate = false;
        p.cautaButtonName = "ButtonCauta";
        // The smallest design size of the five screens. The grid's right margin is 1115 - 8 - 1099
        // = 8. The spreadsheet's bottom margin in the 194-pixel Panel2 is 194 - 36 - 151 = 7.
        p.sizes = {QSize(1115, 554),        194,
                   QRect(8, 35, 75, 25),    QRect(96, 35, 169, 25),
                   QRect(8, 66, 1099, 288), QRect(8, 4, 75, 26),
                   QRect(8, 36, 1099, 151)};
        return p;
    }();
    return params;
}

// Built once on first call like the other screens, over the VM settlement-status statements and
// layout.
const ScreenParams& vmSettlementStatusPScreen() {
    static const ScreenParams params = [] {
        ScreenParams p;
        p.instanceName = "fVmSettlementStatusP";
        p.caption = "Vm settlement status p";
        p.titleText = "Vm settlement status p";
        p.statements = &db::vmSettlementStatusPStatements();
        // Three columns use the editor display: transaction_time, vm_settlement_time and
        // data_ins_log.
        p.gridColumns = gridColumnsFor(p.statements->viewFields, {{"id", 50},
                                                                  {"transaction_time", 110, Editor},
                                                                  {"external_collateral_account", 171},
                                                                  {"collateral_account", 125},
                                                                  {"transaction_type", 108},
                                                                  {"member_id", 77},
                                                                  {"default_fund_id", 100},
                                                                  {"amount", 100},
                                                                  {"status", 52},
                                                                  {"vm_settlement_time", 120, Editor},
                                                                  {"market", 52},
                                                                  {"debit_account", 115},
                                                                  {"credit_account", 115},
                                                                  {"conts_db", 65},
                                                                  {"conta_db", 65},
                                                                  {"conts_cr", 65},
                                                                  {"conta_cr", 65},
                                                                  {"data_nota_c", 80},
                                                                  {"data_ins_log", 110, Editor}});
        p.layout = &engine::vmSettlementStatusPLayout();
        // The gate is on, as on the payment and cash-call screens.
        p.gate = true;
        p.cautaButtonName = "ButtonCauta";
        // The grid's right margin is 1284 - 8 - 1268 = 8. The spreadsheet's bottom margin in
        // Panel2 is 242 - 38 - 198 = 6.
        p.sizes = {QSize(1284, 711),        242,
                   QRect(8, 35, 75, 25),    QRect(96, 35, 169, 25),
                   QRect(8, 66, 1268, 397), QRect(8, 6, 75, 26),
                   QRect(8, 38, 1268, 198)};
        return p;
    }();
    return params;
}

}  // namespace worvanta::import
