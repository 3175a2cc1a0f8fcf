// On a real X server (a virtual one in the tests): what the window manager
// reads of the import screens, the owner hint, and that the menu's buttons
// stay uncovered.
#include <gtest/gtest.h>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <array>

#include "app/start_up.h"
#include "recording_prompter.h"

namespace {

// Runs the xprop tool at the path WORVANTA_XPROP with -id and the decimal window id, waits up to
// 10 s, and returns trimmed stdout. A tool that fails to run yields empty text, which fails the
// comparison.
QString xprop(WId window, const QString& property) {
    QProcess process;
    process.start(QStringLiteral(WORVANTA_XPROP), {QStringLiteral("-id"), QString::number(window), property});
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

TEST(X11Owner, EveryScreenNamesTheMenuAsItsOwnerAndLeavesItsButtonsFree) {
    // The owner hint and frame positions exist only on the xcb platform.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server";
    worvanta::testing::RecordingPrompter prompter;
    const auto windows = worvanta::app::createWindows();
    auto* menu = windows->fMenuOrvanta.get();
    // The menu is placed at 0,0 and exposed first, so mapToGlobal below gives real screen
    // positions.
    menu->move(0, 0);
    menu->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // xprop prints window ids in hexadecimal after 0x, hence base 16.
    const QString owner = QStringLiteral("window id # 0x") + QString::number(menu->winId(), 16);
    const std::array<QPushButton*, 5> buttons = {menu->ButtonCashCallClient, menu->ButtonCashCallDefEfs,
                                                 menu->ButtonAllPayments, menu->ButtonVmsPerformanceAgregat,
                                                 menu->ButtonVmSettlementStatusP};
    QRect menuButtons;
    for (const QPushButton* button : buttons)
        menuButtons |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QWidget* screen = windows->screens[i].get();
        SCOPED_TRACE(screen->objectName().toStdString());
        // Button i opens screens[i]; the two arrays must stay in the same order.
        buttons[i]->click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
        EXPECT_EQ(xprop(screen->winId(), QStringLiteral("WM_TRANSIENT_FOR")),
                  QStringLiteral("WM_TRANSIENT_FOR(WINDOW): ") + owner);
        // frameGeometry includes the window manager's frame, so the title bar must also keep clear
        // of the buttons.
        EXPECT_FALSE(screen->frameGeometry().intersects(menuButtons));
    }
    EXPECT_TRUE(prompter.errors.empty());
}

}  // namespace
