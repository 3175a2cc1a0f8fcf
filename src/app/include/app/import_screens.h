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

// Each screen's grid keeps its layout from now on in the file of this
// company's user (in the user's application data folder), and takes the
// layout that file holds.
void keepLayoutsOf(const std::array<QWidget*, 5>& screens, const QString& company, const QString& user);

// An owned window of the dialog type: on X11 only such a window carries its
// owner hint (WM_TRANSIENT_FOR), and the window manager keeps it above its
// owner as Windows keeps an owned window. The hints give it a plain window's
// title-bar buttons.
inline constexpr Qt::WindowFlags kOwnedWindowFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

}  // namespace worvanta::app
