/*
 * Builds the five import screens on one shared connection and grid style sheet, each parented to
 * the owner and turned into an owned window. After a login, keepLayoutsOf points each screen's
 * grid at a layout file chosen from the company, the user and the screen's object name.
 */
#include "app/import_screens.h"

#include "grid/data_grid.h"
#include "grid/layout_file.h"
#include "import/import_screen.h"
#include "import/screen_params.h"
#include "login/dm_con.h"

namespace worvanta::app {

std::array<QWidget*, 5> createImportScreens(login::DmCon& dmCon, QWidget* owner) {
    pg::Connection& connection = dmCon.conVarnok;
    const ui::GridStyleSheet& styles = dmCon.GridTableViewStyleSheetDevExpress;
    const std::array<QWidget*, 5> screens = {
        new import::ImportScreen(import::cashCallClientScreen(), connection, styles, owner),
        new import::ImportScreen(import::cashCallDefEfsScreen(), connection, styles, owner),
        new import::ImportScreen(import::allPaymentsScreen(), connection, styles, owner),
        new import::ImportScreen(import::vmsPerformanceAgregatScreen(), connection, styles, owner),
        new import::ImportScreen(import::vmSettlementStatusPScreen(), connection, styles, owner)};
    // The flags are set after construction, so each screen stays a child of owner but shows as a
    // separate dialog-type window.
    for (QWidget* screen : screens) screen->setWindowFlags(kOwnedWindowFlags);
    return screens;
}

void keepLayoutsOf(const std::array<QWidget*, 5>& screens, const QString& company, const QString& user) {
    for (QWidget* screen : screens) {
        // Entries that are not ImportScreen are skipped; screens sharing an object name would
        // share one layout file.
        if (auto* importScreen = qobject_cast<import::ImportScreen*>(screen))
            importScreen->dataGrid().setLayoutFile(grid::layoutFilePath(company, user, screen->objectName()));
    }
}

}  // namespace worvanta::app
