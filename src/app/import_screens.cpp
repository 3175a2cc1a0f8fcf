#include "app/import_screens.h"

#include "import/import_screen.h"
#include "import/screen_params.h"
#include "login/dm_con.h"

namespace worvanta::app {

std::array<QWidget*, 5> createImportScreens(login::DmCon& dmCon, QWidget* owner)
{
    return {new import::ImportScreen(import::cashCallClientScreen(), dmCon, owner),
            new import::ImportScreen(import::cashCallDefEfsScreen(), dmCon, owner),
            new import::ImportScreen(import::allPaymentsScreen(), dmCon, owner),
            new import::ImportScreen(import::vmsPerformanceAgregatScreen(), dmCon, owner),
            new import::ImportScreen(import::vmSettlementStatusPScreen(), dmCon, owner)};
}

}  // namespace worvanta::app
