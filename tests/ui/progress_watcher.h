#pragma once
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <vector>

namespace worvanta::ui {
class ProgressWindow;
}

namespace worvanta::testing {

// Watches every progress window of the application while it lives: records
// how each was shown, the phases it named in order and that it closed, and
// lets a test act at a given moment (press "Anuleaza", cut the network).
// Meanwhile every window appears before its work starts, however short.
class ProgressWatcher : public QObject {
public:
    ProgressWatcher();
    ~ProgressWatcher() override;

    struct Shown {
        QString title;
        Qt::WindowModality modality;
    };
    std::vector<Shown> shown;
    std::vector<QString> phases;
    int closed = 0;

    // Called when a window appears, before the work starts.
    std::function<void(ui::ProgressWindow&)> onShown;
    // Called on the user-interface thread each time a phase is shown.
    std::function<void(ui::ProgressWindow&, const QString&)> onPhase;

    static void pressCancel(ui::ProgressWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::chrono::milliseconds delayBefore_;
};

}  // namespace worvanta::testing
