/*
 * Implements the watcher. Construction saves the progress-window delay, sets it to zero so each
 * window shows before its work, and filters every event of the application; destruction undoes
 * both in reverse order.
 */
#include "progress_watcher.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>

#include "ui/background_task.h"
#include "ui/progress_window.h"

namespace worvanta::testing {

ProgressWatcher::ProgressWatcher() : delayBefore_(ui::progressWindowDelay()) {
    ui::setProgressWindowDelay(std::chrono::milliseconds(0));
    qApp->installEventFilter(this);
}

ProgressWatcher::~ProgressWatcher() {
    qApp->removeEventFilter(this);
    ui::setProgressWindowDelay(delayBefore_);
}

void ProgressWatcher::pressCancel(ui::ProgressWindow& window) {
    window.findChild<QPushButton*>(QStringLiteral("ButtonAnuleaza"))->click();
}

// Only ProgressWindow objects are handled. On Show, the window's title and modality are recorded
// and its phase signal is connected, so phases arrive in order; Hide counts as a close. Returning
// false lets every event go on to its target.
bool ProgressWatcher::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<ui::ProgressWindow*>(watched);
    if (window == nullptr) return false;
    if (event->type() == QEvent::Show) {
        shown.push_back({window->windowTitle(), window->windowModality()});
        connect(window, &ui::ProgressWindow::phaseShown, this, [this, window](const QString& phase) {
            phases.push_back(phase);
            if (onPhase) onPhase(*window, phase);
        });
        if (onShown) onShown(*window);
    } else if (event->type() == QEvent::Hide) {
        ++closed;
    }
    return false;
}

}  // namespace worvanta::testing
