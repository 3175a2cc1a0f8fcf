// The all-payments and cash-call screens.
#include "import/screen_params.h"

namespace worvanta::import {
namespace {
// Columns marked Editor are the timestamp columns shown through the date-time editor display; all
// others use the default display for their kind.
constexpr auto Editor = grid::ColumnDisplay::DateTimeEditor;
}

// Each screen's parameters are built once, on the first call, by the lambda that initialises a
// function-local static. The returned reference stays valid for the rest of the program. If
// gridColumnsFor throws, the static is left unset and the next call builds it again.
const ScreenParams& allPaymentsScreen() {
    static const ScreenParams params = [] {
        ScreenParams p;
        p.instanceName = "fAllPayments";
        p.caption = "All payments";
        p.titleText = "All payments - extras bancar BNR";
        // Must be set before the grid columns, because gridColumnsFor reads the view fields
        // through this pointer.
        p.statements = &db::allPaymentsStatements();
        // The grid shows the columns in this order, so reordering the list reorders the grid.
        // Every name must match a field in viewFields, or gridColumnsFor throws std::logic_error
        // on the first call.
        p.gridColumns = gridColumnsFor(p.statements->viewFields, {{"id", 50},
                                                                  {"settle_date", 78},
                                                                  {"uetr", 168},
                                                                  {"payment_reference", 119},
                                                                  {"payment_id", 144},
                                                                  {"initiator", 100},
                                                                  {"direction", 63},
                                                                  {"credit_bic", 95},
                                                                  {"debit_bic", 95},
                                                                  {"ttc", 30},
                                                                  {"rmti", 169},
                                                                  {"amount", 100},
                                                                  {"currency", 63},
                                                                  {"settlement_status", 113},
                                                                  {"creditor_iban", 146},
                                                                  {"py_text", 157},
                                                                  {"processing_status", 115},
                                                                  {"update_type", 85},
                                                                  {"py_time", 110, Editor},
                                                                  {"market", 54},
                                                                  {"default_fund_id", 100},
                                                                  {"member_id", 78},
                                                                  {"bank", 57},
                                                                  {"external_collateral_account", 167},
                                                                  {"transaction_type", 106},
                                                                  {"conts_db", 65},
                                                                  {"conta_db", 65},
                                                                  {"conts_cr", 65},
                                                                  {"conta_cr", 65},
                                                                  {"data_nota_c", 80},
                                                                  {"data_ins_log", 110, Editor}});
        // The layout is kept as a pointer, so the object allocatesLayout returns must outlive the
        // parameters, which are static.
        p.layout = &engine::allPaymentsLayout();
        // With the gate on, the view must be open before an import can start.
        p.gate = true;
        // Names the search button control; this screen calls it ButtonCauta.
        p.cautaButtonName = "ButtonCauta";
        // Fields in DesignSizes order: client area, Panel2 height, then the Cauta, Preluare, grid,
        // Inchide and spreadsheet rectangles. The grid's right margin is 1284 - 8 - 1268 = 8. The
        // spreadsheet's bottom margin in Panel2 is 279 - 35 - 237 = 7. These distances are what
        // stay fixed when the window is resized.
        p.sizes = {QSize(1284, 711),        279,
                   QRect(8, 35, 75, 25),    QRect(92, 35, 169, 25),
                   QRect(8, 70, 1268, 360), QRect(8, 4, 75, 26),
                   QRect(8, 35, 1268, 237)};
        return p;
    }();
    return params;
}

// Built the same way as allPaymentsScreen, over the client cash-call statements and layout.
const ScreenParams& cashCallClientScreen() {
    static const ScreenParams params = [] {
        ScreenParams p;
        p.instanceName = "fCashCallClient";
        p.caption = "Cash Call Client";
        p.titleText = "Cash Call pentru client";
        p.statements = &db::cashCallClientStatements();
        // Two columns use the editor display: transaction_time and data_ins_log.
        p.gridColumns = gridColumnsFor(p.statements->viewFields, {{"id", 50},
                                                                  {"transaction_time", 110, Editor},
                                                                  {"transaction_type", 109},
                                                                  {"external_collateral_account", 166},
                                                                  {"collateral_account", 120},
                                                                  {"member_id", 74},
                                                                  {"default_fund_id", 100},
                                                                  {"margin_requirement", 122},
                                                                  {"collateral_balance", 122},
                                                                  {"cash_call_amount", 115},
                                                                  {"cash_excess_amount", 134},
                                                                  {"status", 47},
                                                                  {"market", 54},
                                                                  {"conts_db", 65},
                                                                  {"conta_db", 65},
                                                                  {"conts_cr", 65},
                                                                  {"conta_cr", 65},
                                                                  {"data_nota_c", 85},
                                                                  {"data_ins_log", 110, Editor}});
        // Like the statements, this layout must match the screen; the grid and the import read
        // different objects.
        p.layout = &engine::cashCallClientLayout();
        p.gate = true;
        p.cautaButtonName = "ButtonCauta";
        // The client area is wider than on the all-payments screen. The grid's right margin is
        // 1316 - 8 - 1300 = 8. The spreadsheet's bottom margin in Panel2 is 280 - 35 - 243 = 2.
        p.sizes = {QSize(1316, 711),        280,
                   QRect(8, 35, 75, 25),    QRect(96, 35, 161, 25),
                   QRect(8, 67, 1300, 358), QRect(8, 3, 75, 26),
                   QRect(8, 35, 1300, 243)};
        return p;
    }();
    return params;
}

// Built the same way as the other screens, over the DEF/EFS cash-call statements and layout.
const ScreenParams& cashCallDefEfsScreen() {
    static const ScreenParams params = [] {
        ScreenParams p;
        p.instanceName = "fCashCallDefEfs";
        // The caption also names this screen's exports, so it keeps the comma and spaces exactly
        // as the menu shows it.
        p.caption = "Cash Call - DEF, EFS";
        p.titleText =
            "Cash Call pentru fondurile de garantare ( tip tranzactie DEF) si Final Settlement (tip tranzactie EFS)";
        p.statements = &db::cashCallDefEfsStatements();
        // This view has account and bic columns where the client screen has the two collateral
        // accounts, and one amount where that screen has four.
        p.gridColumns = gridColumnsFor(p.statements->viewFields, {{"id", 50},
                                                                  {"transaction_time", 110, Editor},
                                                                  {"account", 87},
                                                                  {"bic", 90},
                                                                  {"transaction_type", 108},
                                                                  {"member_id", 75},
                                                                  {"amount", 100},
                                                                  {"status", 48},
                                                                  {"transaction_reference", 142},
                                                                  {"default_fund_id", 100},
                                                                  {"market", 51},
                                                                  {"conts_db", 65},
                                                                  {"conta_db", 65},
                                                                  {"conts_cr", 65},
                                                                  {"conta_cr", 65},
                                                                  {"data_nota_c", 80},
                                                                  {"data_ins_log", 110, Editor}});
        p.layout = &engine::cashCallDefEfsLayout();
        p.gate = true;
        // This screen's search control is named Button1, not ButtonCauta, so it is found under
        // that name.
        p.cautaButtonName = "Button1";
        // The grid's right margin is 1243 - 8 - 1227 = 8. The spreadsheet starts one pixel higher
        // than on the other screens, at y 34, which leaves 280 - 34 - 243 = 3 below it in Panel2.
        p.sizes = {QSize(1243, 711),        280,
                   QRect(8, 35, 75, 25),    QRect(96, 35, 161, 25),
                   QRect(8, 66, 1227, 359), QRect(8, 3, 75, 26),
                   QRect(8, 34, 1227, 243)};
        return p;
    }();
    return params;
}

}  // namespace worvanta::import
