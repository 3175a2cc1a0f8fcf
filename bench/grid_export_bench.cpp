// Copy and export of a million rows through the grid, as the user starts
// them: "Selecteaza tot" + "Copiaza cu antetul", then "Exporta..." to CSV
// and to a workbook, each behind the progress window. Prints the wall time,
// the rate of the bytes written, and the stalls of the user-interface thread
// (a 5 ms timer measures how late the event loop serves it). After the copy,
// a paste: served in place, and under X11 (QT_QPA_PLATFORM=xcb) also asked
// by another program, this bench started again with --paste.
//
//   worvanta-grid-export-bench [ROWS] [FOLDER] [copy]   (defaults: 1000000, /tmp;
//                                                         "copy": no export)
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "grid/clipboard_text.h"
#include "grid/data_grid.h"
#include "grid/grid_table_view.h"
#include "grid/table_export.h"
#include "payment_rows.h"
#include "stall_watch.h"
#include "ui/prompter.h"

namespace {

using worvanta::bench::PaymentRows;
using worvanta::bench::StallWatch;

class FixedPrompter final : public worvanta::ui::Prompter {
public:
    QString file;
    std::optional<QString> chooseFile(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(QWidget*, const QString&, const QString&) override { return file; }
    void showError(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
    }
    void showInfo(QWidget*, const QString&, const QString&) override {}
    void showWarning(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "warning: %s\n", qPrintable(text));
    }
    void openFolder(const QString&) override {}
};

void report(const char* what, qint64 ms, double megabytes, const StallWatch* watch = nullptr) {
    std::printf("%-34s %8.2f s  %8.1f MB  %7.1f MB/s", what, double(ms) / 1000.0, megabytes,
                ms > 0 ? megabytes * 1000.0 / double(ms) : 0.0);
    if (watch)
        std::printf("  longest stall %lld ms, stalls over 20 ms %lld ms", static_cast<long long>(watch->longest()),
                    static_cast<long long>(watch->total()));
    std::printf("\n");
    std::fflush(stdout);
}

// What one paste asks of the program that holds the clipboard: both forms.
double clipboardMegabytes() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) return 0;
    return double(data->data(QStringLiteral("text/plain")).size() + data->data(QStringLiteral("text/html")).size()) /
           1e6;
}

// A paste from another program (under X11 the data travel only then, served
// by this program's event loop): this bench started again with --paste.
void pasteFromAnotherProgram(const char* self) {
    QProcess paster;
    paster.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop loop;
    QObject::connect(&paster, &QProcess::finished, &loop, &QEventLoop::quit);
    paster.start(QString::fromLocal8Bit(self), {QStringLiteral("--paste")});
    loop.exec();
    std::printf("  the other program read: %s", paster.readAllStandardOutput().constData());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--paste") {
        QElapsedTimer clock;
        clock.start();
        const double megabytes = clipboardMegabytes();
        std::printf("%.1f MB in %.2f s\n", megabytes, double(clock.elapsed()) / 1000.0);
        return 0;
    }
    const int rows = argc > 1 ? std::stoi(argv[1]) : 1'000'000;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/tmp");
    const PaymentRows source(rows);

    worvanta::grid::DataGrid grid;
    grid.setColumns(PaymentRows::columns());
    grid.resize(1000, 600);
    grid.setSource(&source);
    grid.show();
    QApplication::processEvents();
    FixedPrompter prompter;
    worvanta::ui::installPrompter(&prompter);
    StallWatch watch;
    QElapsedTimer clock;

    std::printf("%d rows, platform %s\n", rows, qPrintable(QGuiApplication::platformName()));
    // "Selecteaza tot" with the grid repainted; the copy's text alone (no
    // window), then through the grid: twice, as the second copy also drops
    // the first from the clipboard.
    watch.start();
    clock.start();
    grid.contextMenu()->findChild<QAction*>("actionSelectAll")->trigger();
    QApplication::processEvents();
    watch.stop();
    report("select all", clock.elapsed(), 0, &watch);
    clock.start();
    {
        const worvanta::grid::ClipboardText text = worvanta::grid::clipboardText(grid.selectedTable(), true);
        report("copy text + HTML, alone", clock.elapsed(), double(text.text.size() + text.html.size()) / 1e6);
    }
    QAction* copy = grid.contextMenu()->findChild<QAction*>("actionCopyWithHeader");
    for (const char* what : {"copy through the grid", "copy again (drops the first)"}) {
        watch.start();
        clock.start();
        copy->trigger();
        QApplication::processEvents();
        watch.stop();
        report(what, clock.elapsed(), 0, &watch);
    }
    // A paste served in this program, as the X11 clipboard serves one (both forms as bytes).
    watch.start();
    clock.start();
    const double pasted = clipboardMegabytes();
    watch.stop();
    report("a paste: both forms as bytes", clock.elapsed(), pasted, &watch);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        watch.start();
        clock.start();
        pasteFromAnotherProgram(argv[0]);
        watch.stop();
        report("a paste by another program", clock.elapsed(), 0, &watch);
    }

    if (argc <= 3 || std::string(argv[3]) != "copy") {
        for (const char* name : {"export.csv", "export.xlsx"}) {
            prompter.file = folder + "/" + QString::fromLatin1(name);
            watch.start();
            clock.start();
            grid.exportShownRows();
            const qint64 ms = clock.elapsed();
            watch.stop();
            report(name, ms, double(QFileInfo(prompter.file).size()) / 1e6, &watch);
        }
        clock.start();
        worvanta::grid::writeCsv(grid.shownTable(), folder + "/alone.csv");
        report("export.csv alone (no window)", clock.elapsed(), double(QFileInfo(folder + "/alone.csv").size()) / 1e6);
    }
    worvanta::ui::installPrompter(nullptr);
    return 0;
}
