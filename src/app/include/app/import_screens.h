#pragma once
#include <QWidget>
#include <array>

namespace worvanta::login {
class DmCon;
}

namespace worvanta::app {

// The five import screens, hidden, in their order of creation:
// fCashCallClient, fCashCallDefEfs, fAllPayments, fVmsPerformanceAgregat,
// fVmSettlementStatusP. Each is a window of its own owned by `owner` (the main
// window), so that the main window keeps the one task-bar button. The caller
// deletes them before the owner.
std::array<QWidget*, 5> createImportScreens(login::DmCon& dmCon, QWidget* owner);

}  // namespace worvanta::app
