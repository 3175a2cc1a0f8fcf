/*
 * Checks the program's start-up. createWindows builds the menu fMenuOrvanta, the login dialog
 * frmLogin, dmCon with its two connections, and five screens. runApplication runs the message loop
 * over the windows that a factory callback returns, and turns how the run ended into an exit code.
 * Each test makes a RecordingPrompter before anything else and reads its errors list at the end. A
 * normal close must give 0 with no message. A throw from the factory, a throw from inside the
 * loop, and out-of-memory must each give kFatalExitCode after exactly one message.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <new>

#include "app/start_up.h"
#include "common/app_error.h"
#include "recording_prompter.h"

namespace {

using worvanta::app::AppWindows;
using worvanta::app::kFatalExitCode;

TEST(StartUp, CreatesEveryWindowOnceAndOpensNoConnection) {
    worvanta::testing::RecordingPrompter prompter;
    const auto windows = worvanta::app::createWindows();
    // Servers that can't be reached must make no difference before a login.
    windows->dmCon->conVarnokMob.setServer("192.0.2.1");
    windows->dmCon->conVarnok.setServer("192.0.2.2");
    windows->fMenuOrvanta->show();
    // Lets the events queued by showing the menu run before the checks, so work deferred to the
    // event loop is seen as well.
    QApplication::processEvents();

    EXPECT_EQ(windows->dmCon->objectName(), QStringLiteral("dmCon"));
    EXPECT_EQ(windows->frmLogin->objectName(), QStringLiteral("frmLogin"));
    // The names follow the order of windows->screens, because the loop below matches them by
    // position.
    const QStringList screenNames = {"fCashCallClient", "fCashCallDefEfs", "fAllPayments", "fVmsPerformanceAgregat",
                                     "fVmSettlementStatusP"};
    for (std::size_t i = 0; i < windows->screens.size(); ++i) {
        EXPECT_EQ(windows->screens[i]->objectName(), screenNames[static_cast<qsizetype>(i)]);
        EXPECT_FALSE(windows->screens[i]->isVisible());
    }
    EXPECT_FALSE(windows->frmLogin->isVisible());
    EXPECT_TRUE(windows->fMenuOrvanta->isVisible());

    for (const worvanta::pg::Connection* connection : {&windows->dmCon->conVarnokMob, &windows->dmCon->conVarnok}) {
        EXPECT_FALSE(connection->isConnected()) << connection->name();
        // A count of 0 shows that no attempt was made at all, not merely that an attempt against
        // the unreachable addresses failed.
        EXPECT_EQ(connection->connectCount(), 0) << connection->name();
    }
    EXPECT_TRUE(prompter.errors.empty());
    // An empty firm name and a closed dsEu show that no login state was loaded.
    EXPECT_TRUE(windows->dmCon->loginState().glNumeFirma.empty());
    EXPECT_FALSE(windows->dmCon->dsEu.isOpen());
}

TEST(StartUp, ClosingTheMainWindowEndsTheRunWithScreensOpen) {
    worvanta::testing::RecordingPrompter prompter;
    // The run must end with 0 once the menu closes, even though screens 2 and 4 are still shown.
    const int code = worvanta::app::runApplication([] {
        auto windows = worvanta::app::createWindows();
        windows->screens[2]->show();
        windows->screens[4]->show();
        // A zero-delay single shot fires only after the loop has started; with the menu as context
        // object, Qt drops the call if the menu is destroyed first.
        QTimer::singleShot(0, windows->fMenuOrvanta.get(), [menu = windows->fMenuOrvanta.get()] { menu->close(); });
        return windows;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(prompter.errors.empty());
}

TEST(StartUp, FatalErrorWhileCreatingTheWindowsEndsWith217AfterAMessage) {
    worvanta::testing::RecordingPrompter prompter;
    const int code = worvanta::app::runApplication(
        []() -> std::unique_ptr<AppWindows> { throw worvanta::AppError("Nu se poate crea fereastra"); });
    EXPECT_EQ(code, kFatalExitCode);
    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(prompter.errors[0].text, QStringLiteral("Nu se poate crea fereastra."));
}

TEST(StartUp, ErrorEscapingTheMessageLoopEndsWith217AfterAMessage) {
    worvanta::testing::RecordingPrompter prompter;
    const int code = worvanta::app::runApplication([] {
        auto windows = worvanta::app::createWindows();
        // This throw comes from a timer callback inside the running loop. The expected message is
        // a fixed prefix, then what(), then a full stop.
        QTimer::singleShot(0, windows->fMenuOrvanta.get(), [] { throw std::runtime_error("scapat din bucla"); });
        return windows;
    });
    EXPECT_EQ(code, kFatalExitCode);
    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(prompter.errors[0].text, QStringLiteral("Eroare neasteptata: scapat din bucla."));
}

TEST(StartUp, OutOfMemoryEscapingTheMessageLoopIsReportedInRomanian) {
    worvanta::testing::RecordingPrompter prompter;
    const int code = worvanta::app::runApplication([] {
        auto windows = worvanta::app::createWindows();
        // what() of std::bad_alloc is implementation-defined, so this case gets its own fixed
        // message instead of the prefix-and-what() form.
        QTimer::singleShot(0, windows->fMenuOrvanta.get(), [] { throw std::bad_alloc(); });
        return windows;
    });
    EXPECT_EQ(code, kFatalExitCode);
    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(prompter.errors[0].text,
              QStringLiteral("Memoria disponibila nu ajunge pentru aceasta operatie; inchideti alte programe sau "
                             "folositi un fisier mai mic."));
}

// The application object of the program (the tests' own is one) puts Qt's
// texts in Romanian as it starts.
TEST(StartUp, QtsOwnButtonsAreRomanian) {
    QMessageBox box(QMessageBox::Question, "wOrvanta", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Yes and No keep an ampersand, so their first letter remains the keyboard mnemonic; Cancel is
    // expected without one.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Da");
    EXPECT_EQ(box.button(QMessageBox::No)->text(), "&Nu");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Anuleaza");
}

}  // namespace
