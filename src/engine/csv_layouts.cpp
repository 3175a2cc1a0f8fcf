/*
 * Defines the fixed column layouts of five CSV file kinds and finds a layout by its name. Each
 * layout is built on its first use from ordered pairs of header title and member name. The
 * position of a pair sets its column letter and its error message, so reordering the entries
 * changes both. The layouts live as function-local statics, so every pointer and reference handed
 * out stays valid until the program ends.
 */
#include <initializer_list>
#include <utility>

#include "common/ascii_case.h"
#include "common/column_letters.h"
#include "engine/csv_layout.h"

namespace worvanta::engine {

namespace {

// Every message names the letter of the column whose header is compared, so
// the user is sent to the column that is actually wrong.
CsvLayout makeLayout(std::string name, std::initializer_list<std::pair<const char*, const char*>> titleAndMember) {
    // The layout starts with no columns, so each column's size() before its push is its zero-based
    // index. The first column gets index 0 and the 25th gets index 24.
    CsvLayout layout{std::move(name), {}};
    for (const auto& [title, member] : titleAndMember) {
        CsvColumn column;
        column.letter = columnLetters(layout.columns.size());
        column.title = title;
        // The title is kept exactly as written for messages, and a lowercased copy is kept as the
        // header. This copy is the form meant for comparing.
        column.header = asciiLowered(title);
        // The message text starts with a space, so it can be added directly after other text.
        column.message = " Coloana " + column.letter + " din fisier trebuie sa se numeasca \"" + title + "\"";
        // Names the member that the column's value is stored under.
        column.member = member;
        layout.columns.push_back(std::move(column));
    }
    return layout;
}

}  // namespace

const CsvLayout& allPaymentsLayout() {
    // Built once, in a thread-safe way, on the first call. It has 25 columns, so the last one has
    // index 24.
    static const CsvLayout layout =
        makeLayout("all-payments", {
                                       {"ID", "id"},
                                       {"Settle Date", "settleDate"},
                                       {"UETR", "uetr"},
                                       {"Payment Reference", "paymentReference"},
                                       {"Payment ID", "paymentId"},
                                       {"Initiator", "initiator"},
                                       {"Direction", "direction"},
                                       {"Credit BIC", "creditBic"},
                                       {"Debit BIC", "debitBic"},
                                       {"TTC", "ttc"},
                                       {"RMTI", "rmti"},
                                       {"Amount", "amount"},
                                       {"Currency", "currency"},
                                       {"Settlement Status", "settlementStatus"},
                                       {"Creditor IBAN", "creditorIban"},
                                       {"Text", "text"},
                                       {"Processing Status", "processingStatus"},
                                       {"Update Type", "updateType"},
                                       {"Time", "time"},
                                       {"Market", "market"},
                                       {"Default Fund", "defaultFund"},
                                       {"Member ID", "memberId"},
                                       {"Bank", "bank"},
                                       {"External Collateral Account", "externalCollateralAccount"},
                                       {"Type", "type"},
                                   });
    // Every caller gets the same object, so taking its address is stable.
    return layout;
}

const CsvLayout& cashCallClientLayout() {
    // Its 13 columns include one whose whole expected header is the literal title "Account =
    // External Collateral Account", stored under externalCollateralAccount.
    static const CsvLayout layout =
        makeLayout("cash-call-client", {
                                           {"ID", "id"},
                                           {"Transaction Time", "transactionTime"},
                                           {"Type", "type"},
                                           {"Account = External Collateral Account", "externalCollateralAccount"},
                                           {"Collateral Account", "collateralAccount"},
                                           {"Member ID", "memberId"},
                                           {"DFund ID", "dfundId"},
                                           {"Margin Requirement", "marginRequirement"},
                                           {"Collateral Balance", "collateralBalance"},
                                           {"Cash Call Amount", "cashCallAmount"},
                                           {"Cash Excess Amount", "cashExcessAmount"},
                                           {"Status", "status"},
                                           {"Market", "market"},
                                       });
    return layout;
}

// Eleven columns, and the titles must match as spelled.
const CsvLayout& cashCallDefEfsLayout() {
    static const CsvLayout layout = makeLayout("cash-call-def-efs", {
                                                                        {"ID", "id"},
                                                                        {"Transaction Time", "transactionTime"},
                                                                        {"Account", "account"},
                                                                        {"BIC", "bic"},
                                                                        {"Type", "type"},
                                                                        {"Member ID", "memberId"},
                                                                        {"Amount", "amount"},
                                                                        {"Status", "status"},
                                                                        {"Reference", "reference"},
                                                                        {"Default Founds", "defaultFounds"},
                                                                        {"Market", "market"},
                                                                    });
    return layout;
}

const CsvLayout& vmsPerformanceAgregatLayout() {
    // Only six columns, and this kind has no ID column first.
    static const CsvLayout layout = makeLayout("vms-performance-agregat", {
                                                                              {"Call Date", "callDate"},
                                                                              {"Type", "type"},
                                                                              {"DFund ID", "dfundId"},
                                                                              {"Amount", "amount"},
                                                                              {"Time", "time"},
                                                                              {"Market", "market"},
                                                                          });
    return layout;
}

const CsvLayout& vmSettlementStatusPLayout() {
    // Thirteen columns. The literal "Account = ..." title appears here too, at index 2 rather than
    // index 3 as in the cash-call-client layout.
    static const CsvLayout layout =
        makeLayout("vm-settlement-status-p", {
                                                 {"ID", "id"},
                                                 {"Transaction Time", "transactionTime"},
                                                 {"Account = External Collateral Account", "externalCollateralAccount"},
                                                 {"Collateral Account", "collateralAccount"},
                                                 {"Type", "type"},
                                                 {"Member ID", "memberId"},
                                                 {"DFund ID", "dfundId"},
                                                 {"Amount", "amount"},
                                                 {"Status", "status"},
                                                 {"Time", "time"},
                                                 {"Market", "market"},
                                                 {"Debit Account", "debitAccount"},
                                                 {"Credit Account", "creditAccount"},
                                             });
    return layout;
}

const std::vector<const CsvLayout*>& allLayouts() {
    // The first call builds all five layouts. The order of this list is the order in which
    // layoutByName searches.
    static const std::vector<const CsvLayout*> layouts = {
        &allPaymentsLayout(),           &cashCallClientLayout(),      &cashCallDefEfsLayout(),
        &vmsPerformanceAgregatLayout(), &vmSettlementStatusPLayout(),
    };
    return layouts;
}

const CsvLayout* layoutByName(std::string_view name) {
    // A linear scan with an exact, case-sensitive comparison of names. If two names were the same,
    // the first one listed would win.
    for (const CsvLayout* layout : allLayouts())
        if (layout->name == name) return layout;
    // An unknown name, including an empty one, gives a null pointer, which the caller must check.
    return nullptr;
}

}  // namespace worvanta::engine
