// Benchmark driver: one CSV import through the all-payments import screen,
// the way the program runs it, with the file dialog and the message boxes
// answered by a recorder.
//
//   worvanta-screen-bench PORT DATABASE PASSWORD CSVFILE
//
// Connects as the program does (role varnok, 127.0.0.1:PORT, SSL preferred),
// presses "Cauta" so the view is open, then times the press of
// ButtonPreluareFisierCsv from the click to the painted grid. The phases are
// read from the spreadsheet model's reset (the file is loaded), the progress
// window's phases (the view's rows are being read: payload built and function
// called) and the grid model's reset (the refreshed view is shown). A second
// "Cauta" then times a refresh on its own.
//
// The work runs on a worker thread behind the progress window; a timer on the
// user-interface thread measures how late the event loop serves it, and the
// longest such stall during the import and during the second "Cauta" is
// printed (ui_stall_*_ms; the window repaints within that), with the longest
// stall of an idle event loop over 10 s before the import as the machine's
// floor.
//
// Prints key=value pairs on stdout, one line per measurement, and each message
// the screen showed. Exits 1 unless the screen said only that the file was
// taken in.
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "grid/data_grid.h"
#include "grid/grid_model.h"
#include "import/import_screen.h"
#include "import/screen_params.h"
#include "import/sheet_model.h"
#include "import/spreadsheet_view.h"
#include "login/dm_con.h"
#include "pg/libpq_environment.h"
#include "pg/ssl_mode.h"
#include "ui/background_task.h"
#include "ui/progress_window.h"
#include "ui/prompter.h"

namespace {

using Clock = std::chrono::steady_clock;
using worvanta::import::ImportScreen;

const char* const kSuccess = "Fisierul Excel a fost preluat.";

// A figure with a decimal point whatever the C library's locale, which
// QApplication sets from the environment (printf's %f would follow it).
std::string fixed(double value, int decimals) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Peak resident memory of this process in KiB (VmHWM), or -1 when unreadable.
long peakResidentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

long fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<long>(in.tellg()) : -1;
}

// Hands over the benchmark file and keeps every message box's text.
class RecordingPrompter : public worvanta::ui::Prompter {
public:
    explicit RecordingPrompter(QString file) : file_(std::move(file)) { worvanta::ui::installPrompter(this); }
    ~RecordingPrompter() override { worvanta::ui::installPrompter(nullptr); }
    RecordingPrompter(const RecordingPrompter&) = delete;
    RecordingPrompter& operator=(const RecordingPrompter&) = delete;

    std::optional<QString> chooseFile(QWidget*, const QString&) override { return file_; }
    std::optional<QString> chooseSaveFile(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    void showError(QWidget*, const QString&, const QString& text) override { record("error", text); }
    void showInfo(QWidget*, const QString&, const QString& text) override { record("info", text); }
    void showWarning(QWidget*, const QString&, const QString& text) override { record("warning", text); }
    void openFolder(const QString& folder) override { record("folder", folder); }

    struct Message {
        std::string kind;
        std::string text;
        Clock::time_point shownAt;
    };
    std::vector<Message> messages;

private:
    void record(const char* kind, const QString& text) { messages.push_back({kind, text.toStdString(), Clock::now()}); }
    QString file_;
};

// When the models were last reset during one button press, and when the
// progress window began to name the reading of the view.
struct PhaseMarks {
    Clock::time_point sheetLoaded;
    Clock::time_point readingView;
    Clock::time_point gridReleased;
    Clock::time_point gridShown;
};

// Marks the moment the progress window names a phase.
class PhaseClock : public QObject {
public:
    PhaseClock(const char* phase, Clock::time_point& mark) : phase_(QString::fromUtf8(phase)), mark_(mark) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<worvanta::ui::ProgressWindow*>(watched);
        if (window != nullptr && event->type() == QEvent::Show) {
            connect(window, &worvanta::ui::ProgressWindow::phaseShown, this, [this](const QString& phase) {
                if (phase == phase_) mark_ = Clock::now();
            });
        }
        return false;
    }

private:
    QString phase_;
    Clock::time_point& mark_;
};

// The longest time the user-interface thread's event loop kept a short
// timer waiting beyond its interval.
class StallMeter {
public:
    StallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            if (now - last_ - kInterval > longest_) {
                longest_ = now - last_ - kInterval;
                worstEnded_ = now;
            }
            last_ = now;
        });
    }
    void start() {
        longest_ = Clock::duration::zero();
        last_ = Clock::now();
        started_ = last_;
        worstEnded_ = last_;
        timer_.start(kInterval);
    }
    double stopMilliseconds() {
        timer_.stop();
        return std::chrono::duration<double, std::milli>(longest_).count();
    }
    // When the longest stall ended, in seconds from the start.
    double worstEndedSeconds() const { return std::chrono::duration<double>(worstEnded_ - started_).count(); }

private:
    static constexpr std::chrono::milliseconds kInterval{5};
    QTimer timer_;
    Clock::time_point last_;
    Clock::time_point started_;
    Clock::time_point worstEnded_;
    Clock::duration longest_{};
};

void clickAndSettle(ImportScreen& screen, const std::string& button) {
    screen.findChild<QPushButton*>(QString::fromStdString(button))->click();
    QApplication::processEvents();  // the window paints the new rows
}

}  // namespace

int main(int argc, char** argv) {
    worvanta::pg::clearLibpqEnvironment();
    if (argc != 5) {
        std::fprintf(stderr, "usage: worvanta-screen-bench PORT DATABASE PASSWORD CSVFILE\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const char* csvPath = argv[4];
    const long csvBytes = fileBytes(csvPath);
    if (port <= 0 || csvBytes < 0) {
        std::fprintf(stderr, "worvanta-screen-bench: bad port \"%s\" or unreadable file \"%s\"\n", argv[1], csvPath);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The phases are marked from the window's first one on: it shows at once.
    worvanta::ui::setProgressWindowDelay(std::chrono::milliseconds(0));

    worvanta::login::DmCon dmCon;
    dmCon.conVarnok.setServer("127.0.0.1");
    dmCon.conVarnok.setPort(port);
    dmCon.conVarnok.setDatabase(argv[2]);
    dmCon.conVarnok.setPassword(argv[3]);
    dmCon.conVarnok.setSslMode(worvanta::pg::SslMode::Prefer);

    const worvanta::import::ScreenParams& params = worvanta::import::allPaymentsScreen();
    ImportScreen screen(params, dmCon.conVarnok, dmCon.GridTableViewStyleSheetDevExpress);
    screen.show();
    QApplication::processEvents();

    RecordingPrompter prompter(QString::fromLocal8Bit(csvPath));
    clickAndSettle(screen, params.cautaButtonName);
    if (!prompter.messages.empty()) {
        std::printf("message: %s %s\n", prompter.messages.front().kind.c_str(), prompter.messages.front().text.c_str());
        return 1;
    }
    const long baselineKib = peakResidentKib();

    PhaseMarks marks;
    QObject::connect(screen.spreadsheet().sheetModel(), &QAbstractItemModel::modelReset,
                     [&marks] { marks.sheetLoaded = Clock::now(); });
    PhaseClock readingView("Se citesc randurile", marks.readingView);
    QObject::connect(screen.dataGrid().model(), &QAbstractItemModel::modelAboutToBeReset,
                     [&marks] { marks.gridReleased = Clock::now(); });
    QObject::connect(screen.dataGrid().model(), &QAbstractItemModel::modelReset,
                     [&marks] { marks.gridShown = Clock::now(); });

    // The floor: the same timer on an idle event loop for 10 s, which shows
    // what other work on the machine alone costs the thread.
    StallMeter stalls;
    stalls.start();
    QEventLoop idle;
    QTimer::singleShot(10000, &idle, &QEventLoop::quit);
    idle.exec();
    const double idleStallMs = stalls.stopMilliseconds();

    const Clock::time_point start = Clock::now();
    stalls.start();
    clickAndSettle(screen, "ButtonPreluareFisierCsv");
    const double importStallMs = stalls.stopMilliseconds();
    const double importStallAt = stalls.worstEndedSeconds();
    const PhaseMarks importMarks = marks;
    const Clock::time_point painted = Clock::now();
    const long peakKib = peakResidentKib();
    const int rows = screen.dataGrid().model()->rowCount();

    const bool succeeded = prompter.messages.size() == 1 && prompter.messages[0].text == kSuccess;
    const double fileMib = double(csvBytes) / (1024.0 * 1024.0);
    std::printf(
        "import_seconds=%s load_seconds=%s send_seconds=%s refresh_seconds=%s message_seconds=%s rows=%d\n",
        fixed(secondsBetween(start, painted), 3).c_str(), fixed(secondsBetween(start, marks.sheetLoaded), 3).c_str(),
        fixed(secondsBetween(marks.sheetLoaded, marks.readingView), 3).c_str(),
        fixed(secondsBetween(marks.readingView, marks.gridShown), 3).c_str(),
        fixed(prompter.messages.empty() ? -1.0 : secondsBetween(start, prompter.messages[0].shownAt), 3).c_str(), rows);
    // The growth over the peak before the import leaves out Qt's own memory.
    std::printf("peak_mib=%s peak_x_file=%s file_mib=%s before_import_peak_mib=%s growth_x_file=%s\n",
                fixed(peakKib / 1024.0, 1).c_str(), fixed(double(peakKib) / 1024.0 / fileMib, 2).c_str(),
                fixed(fileMib, 1).c_str(), fixed(baselineKib / 1024.0, 1).c_str(),
                fixed(double(peakKib - baselineKib) / 1024.0 / fileMib, 2).c_str());
    for (const RecordingPrompter::Message& message : prompter.messages) {
        std::printf("message: %s %s\n", message.kind.c_str(), message.text.c_str());
    }
    if (!succeeded) return 1;

    // The view refreshed on its own, as a second "Cauta" does it.
    const Clock::time_point again = Clock::now();
    stalls.start();
    clickAndSettle(screen, params.cautaButtonName);
    const double cautaStallMs = stalls.stopMilliseconds();
    const double cautaStallAt = stalls.worstEndedSeconds();
    std::printf("cauta_again_seconds=%s rows=%d\n", fixed(secondsBetween(again, Clock::now()), 3).c_str(),
                screen.dataGrid().model()->rowCount());
    // How long the user-interface thread spent putting the imported rows in the grid.
    std::printf("grid_reset_ms=%s reset_to_message_ms=%s\n",
                fixed(1000 * secondsBetween(importMarks.gridReleased, importMarks.gridShown), 1).c_str(),
                fixed(1000 * secondsBetween(importMarks.gridShown, prompter.messages[0].shownAt), 1).c_str());
    std::printf(
        "ui_stall_import_ms=%s ui_stall_import_at_s=%s ui_stall_cauta_ms=%s ui_stall_cauta_at_s=%s "
        "ui_stall_idle_ms=%s\n",
        fixed(importStallMs, 1).c_str(), fixed(importStallAt, 3).c_str(), fixed(cautaStallMs, 1).c_str(),
        fixed(cautaStallAt, 3).c_str(), fixed(idleStallMs, 1).c_str());
    return prompter.messages.size() == 1 ? 0 : 1;
}
