#pragma once
#include <QString>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>

class QWidget;

namespace worvanta::ui {

class ProgressWindow;

// What the work of a button press sees while it runs on its worker thread.
class TaskContext {
public:
    // A context made by hand, without a progress window (steps tested on
    // their own thread), shows nothing and runs runOnUi's actions in place.

    // Shows a phase; every phase is shown, in the order given.
    void setPhase(const QString& phase);
    void setBytesSent(std::size_t sent, std::size_t total);
    void setRowsRead(std::size_t rows);
    void setRowsWritten(std::size_t rows);
    // A measure the window asks for at each refresh, on the user-interface
    // thread, while the work itself cannot report (a library call that runs
    // long); an empty function ends it.
    void setPolledDetail(std::function<QString()> detail);
    bool cancelRequested() const { return cancel_.load(); }
    // Runs an action on the user-interface thread (the only thread that
    // touches widgets and models) and waits for it; its error comes back here.
    void runOnUi(const std::function<void()>& action);

private:
    friend void runWithProgress(QWidget*, const std::function<void(TaskContext&)>&);
    enum class Detail { None, Bytes, Rows, RowsWritten, Polled };

    ProgressWindow* window_ = nullptr;
    std::atomic<bool> cancel_{false};
    std::atomic<int> detail_{int(Detail::None)};
    std::atomic<std::size_t> sent_{0};
    std::atomic<std::size_t> total_{0};
    std::atomic<std::size_t> rows_{0};
    std::mutex polledMutex_;
    std::function<QString()> polled_;
};

// Runs `work` on a worker thread while this thread shows a ProgressWindow
// and keeps handling events (windows repaint; the modal window keeps the
// user from starting anything else). Returns when the work is over and the
// window is closed, rethrowing the work's error here, so the caller goes on
// as if the work had run in place.
// The window appears only once the work has run for progressWindowDelay(),
// so that a short operation does not flash it; until then the wait cursor
// shows and the user's input waits unhandled, as the modal window would keep it.
void runWithProgress(QWidget* parent, const std::function<void(TaskContext&)>& work);

inline constexpr std::chrono::milliseconds kProgressWindowDelay{500};
std::chrono::milliseconds progressWindowDelay();
// Tests change the delay (0: the window appears before the work starts); it
// is read again at every refresh of a window not yet shown.
void setProgressWindowDelay(std::chrono::milliseconds delay);

}  // namespace worvanta::ui
