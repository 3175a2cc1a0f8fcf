/*
 * Runs work on a worker thread while the UI thread spins a local event loop, and shows a
 * ProgressWindow once a settable delay has passed. The worker reports through TaskContext: setters
 * store plain values and a Detail tag, and a 100 ms timer on the UI thread reads them into the
 * window. Phases and runOnUi calls go to the window's thread as queued calls. Until the window
 * appears, user input is excluded and a wait cursor shows. Any exception from the work is rethrown
 * on the caller's thread after the worker is joined.
 */
#include "ui/background_task.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <memory>
#include <thread>

#include "ui/progress_window.h"
#include "ui/wait_cursor.h"

namespace worvanta::ui {

namespace {
constexpr int kRefreshMilliseconds = 100;

std::atomic<std::chrono::milliseconds::rep>& delaySetting() {
    // Atomic so that the delay can be set and read from any thread.
    static std::atomic<std::chrono::milliseconds::rep> delay{kProgressWindowDelay.count()};
    return delay;
}
}  // namespace

std::chrono::milliseconds progressWindowDelay() { return std::chrono::milliseconds(delaySetting().load()); }

void setProgressWindowDelay(std::chrono::milliseconds delay) { delaySetting() = delay.count(); }

void TaskContext::setPhase(const QString& phase) {
    // Clears the detail so that counts from an earlier phase do not show under the new one.
    // window_ is null for a context not run by runWithProgress.
    detail_ = int(Detail::None);
    ProgressWindow* window = window_;
    if (!window) return;
    QMetaObject::invokeMethod(
        window, [window, phase] { window->showPhase(phase); }, Qt::QueuedConnection);
}

void TaskContext::setBytesSent(std::size_t sent, std::size_t total) {
    sent_ = sent;
    total_ = total;
    detail_ = int(Detail::Bytes);
}

void TaskContext::setRowsRead(std::size_t rows) {
    rows_ = rows;
    detail_ = int(Detail::Rows);
}

void TaskContext::setRowsWritten(std::size_t rows) {
    rows_ = rows;
    detail_ = int(Detail::RowsWritten);
}

// Swapped under the mutex that the timer holds while it calls the function; an empty function
// resets the detail to None.
void TaskContext::setPolledDetail(std::function<QString()> detail) {
    const bool any = bool(detail);
    {
        const std::lock_guard<std::mutex> lock(polledMutex_);
        polled_ = std::move(detail);
    }
    detail_ = int(any ? Detail::Polled : Detail::None);
}

// Blocks the worker until the action has run on the window's thread, and rethrows its exception
// there. Calling it on the UI thread while a window exists would deadlock under
// BlockingQueuedConnection.
void TaskContext::runOnUi(const std::function<void()>& action) {
    if (!window_) {  // a context of its own, on the caller's thread
        action();
        return;
    }
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        window_,
        [&action, &error] {
            try {
                action();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error) std::rethrow_exception(error);
}

void runWithProgress(QWidget* parent, const std::function<void(TaskContext&)>& work) {
    TaskContext context;
    auto window = std::make_unique<ProgressWindow>(parent);
    context.window_ = window.get();
    QObject::connect(window.get(), &ProgressWindow::cancelRequested, [&context] { context.cancel_ = true; });

    QEventLoop loop;
    bool over = false;
    QElapsedTimer clock;
    clock.start();
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, window.get(), [&] {
        // When the delay is reached, the window is shown and the first, input-excluding loop
        // quits, which lets runWithProgress go on to the second loop.
        if (window->isHidden() && clock.elapsed() >= progressWindowDelay().count()) {
            window->show();
            loop.quit();  // from here on the loop handles input; the modal window guards it
        }
        window->showElapsed(clock.elapsed());
        switch (TaskContext::Detail(context.detail_.load())) {
            case TaskContext::Detail::Bytes:
                window->showBytesSent(context.sent_, context.total_);
                break;
            case TaskContext::Detail::Rows:
                window->showRowsRead(context.rows_);
                break;
            case TaskContext::Detail::RowsWritten:
                window->showRowsWritten(context.rows_);
                break;
            case TaskContext::Detail::Polled: {
                const std::lock_guard<std::mutex> lock(context.polledMutex_);
                if (context.polled_) window->showDetail(context.polled_());
                break;
            }
            case TaskContext::Detail::None:
                break;
        }
    });
    refresh.start(kRefreshMilliseconds);
    // Without a delay, shown before the worker starts: a cancel pressed at
    // once is seen by the work before it does anything.
    if (progressWindowDelay().count() <= 0) window->show();

    std::exception_ptr error;
    // Captures locals by reference; the join below keeps them alive until the worker ends.
    std::thread worker([&] {
        try {
            work(context);
        } catch (...) {
            error = std::current_exception();
        }
        // Queued after every phase the work showed, so the window shows them all.
        QMetaObject::invokeMethod(
            &loop,
            [&loop, &over] {
                over = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    // The first loop ends when the window is shown or the work ends, whichever comes first.
    if (window->isHidden()) {
        const WaitCursor waiting;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // When the work ended before the window showed, over is set and the second loop is skipped;
    // otherwise it runs until the worker's queued quit.
    if (!over) loop.exec();
    worker.join();
    refresh.stop();
    window->hide();
    // The window is destroyed before any rethrow, so no progress window is left on screen.
    window.reset();
    if (error) std::rethrow_exception(error);
}

}  // namespace worvanta::ui
