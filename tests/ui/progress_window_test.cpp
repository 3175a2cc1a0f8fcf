#include <gtest/gtest.h>

#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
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

TEST_F(ProgressWindowTest, TextsUseTheWorkstationNumberFormat) {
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
    EXPECT_THROW(runWithProgress(nullptr,
                                 [&](TaskContext& task) {
                                     task.runOnUi([] { throw std::out_of_range("action"); });
                                     afterAction = true;
                                 }),
                 std::out_of_range);
    EXPECT_FALSE(afterAction);
}

TEST_F(ProgressWindowTest, CancelPressedAtOnceIsSeenByTheWork) {
    ProgressWatcher watcher;
    watcher.onShown = [](ProgressWindow& window) { ProgressWatcher::pressCancel(window); };
    bool seen = false;
    runWithProgress(nullptr, [&](TaskContext& task) { seen = task.cancelRequested(); });
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace worvanta::ui
