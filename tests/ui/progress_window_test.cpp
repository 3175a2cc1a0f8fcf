/*
 * Tests the progress window and runWithProgress, which runs work on another thread while the
 * caller waits. The work can name phases, run actions on the user-interface thread and see cancel
 * requests, and its exceptions come back to the caller. Most tests keep a ProgressWatcher alive,
 * so the window shows at once and its showing, phases and closing are recorded. The fixture
 * switches to the Romanian locale for the texts and back to C afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "progress_watcher.h"
#include "ui/background_task.h"
#include "ui/error_display.h"
#include "ui/progress_window.h"

namespace worvanta::ui {
namespace {

using worvanta::testing::ProgressWatcher;

class ProgressWindowTest : public ::testing::Test {
protected:
    ProgressWindowTest() { QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania)); }
    ~ProgressWindowTest() override { QLocale::setDefault(QLocale::c()); }
};

// The progress window of the running work, shown or not (on the user-interface thread).
ProgressWindow* runningWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<ProgressWindow*>(window)) return progress;
    return nullptr;
}

bool waitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

TEST_F(ProgressWindowTest, TextsUseTheWorkstationNumberFormat) {
    // 3 << 19 bytes is 1.5 × 2^20 and 713 << 20 is 713 × 2^20, so a megabyte here is 2^20 bytes
    // shown with one decimal and a comma; thousands are grouped with dots. 65,999 ms shows as
    // 1:05, so the leftover part of a second is dropped.
    EXPECT_EQ(ProgressWindow::bytesSentText(std::size_t{3} << 19, std::size_t{713} << 20), "1,5 MB din 713,0 MB");
    EXPECT_EQ(ProgressWindow::rowsReadText(1234567), "1.234.567 randuri citite");
    EXPECT_EQ(ProgressWindow::elapsedText(0), "Timp scurs: 0:00");
    EXPECT_EQ(ProgressWindow::elapsedText(65'999), "Timp scurs: 1:05");
}

// The button, Esc and the title bar's close all ask to cancel, once; the
// window stays until the work is over.
TEST_F(ProgressWindowTest, CancelIsAskedOnceWhicheverWay) {
    ProgressWindow window;
    window.show();
    QSignalSpy cancels(&window, &ProgressWindow::cancelRequested);
    // reject is the path Esc and the title bar's close take. The click after it must not ask a
    // second time, and neither step may close the window.
    window.reject();
    window.findChild<QPushButton*>(QStringLiteral("ButtonAnuleaza"))->click();
    EXPECT_EQ(cancels.count(), 1);
    EXPECT_TRUE(window.cancelPressed());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("ButtonAnuleaza"))->isEnabled());
}

TEST_F(ProgressWindowTest, WorkRunsOnAnotherThreadAndUiActionsOnThisOne) {
    ProgressWatcher watcher;
    const std::thread::id uiThread = std::this_thread::get_id();
    std::thread::id workThread;
    std::thread::id actionThread;
    // runWithProgress returns only once the work is over, so the thread ids and phases are read
    // after it.
    runWithProgress(nullptr, [&](TaskContext& task) {
        workThread = std::this_thread::get_id();
        task.setPhase(QStringLiteral("unu"));
        task.runOnUi([&] { actionThread = std::this_thread::get_id(); });
        task.setPhase(QStringLiteral("doi"));
    });
    EXPECT_NE(workThread, uiThread);
    EXPECT_EQ(actionThread, uiThread);
    EXPECT_EQ(watcher.phases, (std::vector<QString>{"unu", "doi"}));
    ASSERT_EQ(watcher.shown.size(), 1u);
    EXPECT_EQ(watcher.shown[0].title, applicationTitle());
    EXPECT_EQ(watcher.shown[0].modality, Qt::ApplicationModal);
    EXPECT_EQ(watcher.closed, 1);
}

TEST_F(ProgressWindowTest, ErrorsOfTheWorkAndOfUiActionsComeBackToTheCaller) {
    EXPECT_THROW(runWithProgress(nullptr, [](TaskContext&) { throw std::invalid_argument("work"); }),
                 std::invalid_argument);
    bool afterAction = false;
    // The exception thrown by the action on the user-interface thread comes out of the work's
    // runOnUi call, so the line after that call never runs.
    EXPECT_THROW(runWithProgress(nullptr,
                                 [&](TaskContext& task) {
                                     task.runOnUi([] { throw std::out_of_range("action"); });
                                     afterAction = true;
                                 }),
                 std::out_of_range);
    EXPECT_FALSE(afterAction);
}

// Started from a control of a screen, the window is titled with the
// screen's caption; its bar shows busy (an empty range) for as long as it is up.
TEST_F(ProgressWindowTest, TitleNamesTheScreenAndTheBarShowsBusy) {
    ProgressWatcher watcher;
    QWidget screen;
    screen.setWindowTitle(QStringLiteral("fAllPayments"));
    // The button belongs to the screen, which deletes it; the window takes its title from the
    // button's top-level window.
    auto* button = new QPushButton(&screen);
    bool barShown = false;
    int minimum = -1;
    int maximum = -1;
    runWithProgress(button, [&](TaskContext& task) {
        task.setPhase(QStringLiteral("Serverul salveaza randurile"));
        task.runOnUi([&] {
            // runOnUi runs this on the user-interface thread, where the window may be looked up;
            // an ASSERT here leaves only the lambda.
            const auto* bar = runningWindow()->findChild<QProgressBar*>(QStringLiteral("ProgressBusy"));
            ASSERT_NE(bar, nullptr);
            barShown = bar->isVisible();
            minimum = bar->minimum();
            maximum = bar->maximum();
        });
    });
    ASSERT_EQ(watcher.shown.size(), 1u);
    EXPECT_EQ(watcher.shown[0].title, QStringLiteral("fAllPayments"));
    EXPECT_TRUE(barShown);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0);
}

// Work shorter than the delay never shows the window; longer work shows it
// once the delay has passed, with the phase it reached. Meanwhile the wait
// cursor shows. The test moves the delay instead of waiting on a clock.
TEST_F(ProgressWindowTest, TheWindowAppearsOnlyOnceTheDelayHasPassed) {
    ProgressWatcher watcher;
    // The watcher saved the delay before this line, so its destructor restores the delay that held
    // before the test, not the hour set here.
    setProgressWindowDelay(std::chrono::hours(1));
    bool ran = false;
    runWithProgress(nullptr, [&](TaskContext& task) {
        task.setPhase(QStringLiteral("unu"));
        ran = true;
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(watcher.shown.empty());
    EXPECT_EQ(watcher.closed, 0);
    EXPECT_FALSE(waitCursorShown());

    bool hiddenAtFirst = false;
    bool waitingCursor = false;
    bool shownLater = false;
    QString phaseWhenShown;
    runWithProgress(nullptr, [&](TaskContext& task) {
        task.setPhase(QStringLiteral("doi"));
        task.runOnUi([&] {
            hiddenAtFirst = runningWindow()->isHidden();
            waitingCursor = waitCursorShown();
            setProgressWindowDelay(std::chrono::milliseconds(0));  // the delay has passed
        });
        // Up to 3000 polls 10 ms apart allow about 30 seconds for the window to appear once the
        // delay is zero.
        for (int tries = 0; tries < 3000 && !shownLater; ++tries) {
            task.runOnUi([&] {
                shownLater = runningWindow()->isVisible();
                phaseWhenShown = runningWindow()->phase();
            });
            if (!shownLater) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    EXPECT_TRUE(hiddenAtFirst);
    EXPECT_TRUE(waitingCursor);
    EXPECT_TRUE(shownLater);
    EXPECT_EQ(phaseWhenShown, QStringLiteral("doi"));
    ASSERT_EQ(watcher.shown.size(), 1u);
    EXPECT_EQ(watcher.shown[0].modality, Qt::ApplicationModal);
    EXPECT_EQ(watcher.closed, 1);
    EXPECT_FALSE(waitCursorShown());
}

TEST_F(ProgressWindowTest, CancelPressedAtOnceIsSeenByTheWork) {
    ProgressWatcher watcher;
    // onShown runs before the work starts, so the cancel flag is already set when the work first
    // reads it.
    watcher.onShown = [](ProgressWindow& window) { ProgressWatcher::pressCancel(window); };
    bool seen = false;
    runWithProgress(nullptr, [&](TaskContext& task) { seen = task.cancelRequested(); });
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace worvanta::ui
