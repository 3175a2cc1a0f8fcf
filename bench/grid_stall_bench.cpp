// The window while a million-row grid is filtered, added up and searched,
// as the user does it: filter expressions typed into the real entries (one
// key every 120 ms, and pasted at once), a sorted grid filtered and cleared,
// the totals of a whole column and of "Selecteaza tot", and Ctrl+F with a
// text at the far end and one found nowhere. Prints, for each step, the
// time until the grid shows the result and how late a 5 ms timer on the
// user-interface thread was served at most (aim: under 100 ms).
//
//   worvanta-grid-stall-bench [ROWS]   (default 1000000)
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/regional_settings.h"
#include "grid/data_grid.h"
#include "grid/filter_row.h"
#include "grid/grid_model.h"
#include "grid/grid_table_view.h"
#include "grid/selection_totals_label.h"
#include "payment_rows.h"
#include "stall_watch.h"

namespace {

using worvanta::bench::PaymentRows;
using worvanta::bench::StallWatch;
using worvanta::grid::DataGrid;

enum Column { kId, kAccount, kAmount, kDay, kPayTime, kBic, kOk, kNote };

constexpr int kKeyIntervalMs = 120;  // a quick typist
constexpr qint64 kGiveUpMs = 120'000;

// Runs the event loop until `done` holds, asking every 2 ms.
bool runUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done() || clock.elapsed() > kGiveUpMs) loop.quit();
    });
    poll.start(2);
    if (!done()) loop.exec();
    return done();
}

// Runs the event loop for `ms` milliseconds.
void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class Bench {
public:
    explicit Bench(const PaymentRows& source) {
        grid_.setColumns(PaymentRows::columns());
        grid_.model()->setRegionalSettings(worvanta::engine::RegionalSettings::romanian());
        grid_.resize(1200, 600);
        grid_.setSource(&source);
        grid_.show();
        QApplication::processEvents();
    }

    // Types `text` into a column's filter entry (over what it holds), one
    // key at a time or all at once, and waits for the rows.
    void filter(const char* what, int column, const QString& text, bool keyByKey) {
        QLineEdit* entry = grid_.filterRow()->editor(column);
        entry->setFocus();
        watch_.start();
        QElapsedTimer clock;
        clock.start();
        qint64 lastKey = 0;
        if (keyByKey) {
            for (qsizetype typed = 1; typed <= text.size(); ++typed) {
                if (typed > 1) runFor(kKeyIntervalMs);
                lastKey = clock.elapsed();
                entry->setText(text.left(typed));
            }
        } else {
            entry->setText(text);
        }
        const bool settled = runUntil([this] { return !grid_.model()->rowsPending(); });
        report(what, clock.elapsed() - lastKey, settled);
        std::printf("      %s -> %s%s\n", qPrintable(text), qPrintable(grid_.recordCounterText()),
                    grid_.filterRow()->errorOf(column).isEmpty() ? "" : "  (not understood)");
    }

    void clearFilters(const char* what) {
        watch_.start();
        QElapsedTimer clock;
        clock.start();
        grid_.clearFilters();
        report(what, clock.elapsed(), runUntil([this] { return !grid_.model()->rowsPending(); }));
    }

    void sort(const char* what, int column) {
        watch_.start();
        QElapsedTimer clock;
        clock.start();
        grid_.sortByColumn(column, Qt::AscendingOrder);
        report(what, clock.elapsed(), runUntil([this] { return !grid_.model()->rowsPending(); }));
    }

    void totals(const char* what, const std::function<void()>& select) {
        watch_.start();
        QElapsedTimer clock;
        clock.start();
        select();
        const bool settled = runUntil([this] { return !grid_.totalsLabel()->busy(); });
        report(what, clock.elapsed(), settled);
        std::printf("      %s\n", qPrintable(grid_.totalsLabel()->text()));
    }

    void search(const char* what, const QString& text) {
        auto* edit = grid_.findChild<QLineEdit*>(QStringLiteral("searchEdit"));
        auto* status = grid_.findChild<QLabel*>(QStringLiteral("searchStatus"));
        grid_.tableView()->setCurrentIndex(grid_.model()->index(0, 0));
        grid_.findChild<QAction*>(QStringLiteral("actionFind"))->trigger();
        watch_.start();
        QElapsedTimer clock;
        clock.start();
        edit->setText(text);
        emit edit->textEdited(text);  // as a paste into the entry
        const bool settled = runUntil([status] { return status->text() != QStringLiteral("Se cauta..."); });
        report(what, clock.elapsed(), settled);
        const QModelIndex current = grid_.tableView()->currentIndex();
        std::printf("      \"%s\" -> row %d, column %d %s\n", qPrintable(text), current.row() + 1, current.column(),
                    qPrintable(status->text()));
    }

    // The machine's floor: the same timer on an idle event loop.
    void idle(int ms) {
        watch_.start();
        runFor(ms);
        report("idle event loop (the floor)", ms, true);
    }

    DataGrid& grid() { return grid_; }

private:
    void report(const char* what, qint64 ms, bool settled) {
        watch_.stop();
        std::printf("%-50s %7.3f s  longest stall %4lld ms, busy %5.1f ms CPU (stalls over 20 ms: %lld ms)%s\n", what,
                    double(ms) / 1000.0, static_cast<long long>(watch_.longest()), watch_.longestBusy(),
                    static_cast<long long>(watch_.total()), settled ? "" : "  NOT SETTLED");
        std::fflush(stdout);
    }

    DataGrid grid_;
    StallWatch watch_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::stoi(argv[1]) : 1'000'000;
    const PaymentRows source(rows);
    Bench bench(source);
    std::printf("%d rows, 8 columns, platform %s; times from the last key to the rows shown\n", rows,
                qPrintable(QGuiApplication::platformName()));
    runFor(500);  // the first paint of the grid
    bench.idle(3000);

    bench.filter("number: amount >50000, typed", kAmount, QStringLiteral(">50000"), true);
    bench.filter("number: amount >=99990,5, pasted", kAmount, QStringLiteral(">=99990,5"), false);
    bench.filter("number range: id, typed", kId, QStringLiteral("1000100000..1000199999"), true);
    bench.clearFilters("\"Sterge filtrele\"");
    bench.filter("date: day >=01.05.2024, typed", kDay, QStringLiteral(">=01.05.2024"), true);
    bench.filter("date-time range: py_time, pasted", kPayTime, QStringLiteral("2023-09-22 08:30..2023-09-22 08:39"),
                 false);
    bench.clearFilters("\"Sterge filtrele\"");
    bench.filter("text exact: bic =BUCUROBUXXX, pasted", kBic, QStringLiteral("=BUCUROBUXXX"), false);
    bench.filter("text contains: note, typed", kNote, QStringLiteral("settlement 99"), true);
    bench.clearFilters("\"Sterge filtrele\"");
    bench.sort("sort by note (text)", kNote);
    bench.filter("number on the sorted grid: amount >50000, typed", kAmount, QStringLiteral(">50000"), true);
    bench.clearFilters("\"Sterge filtrele\" on the sorted grid");
    bench.sort("sort by id", kId);

    bench.totals("totals of a whole column (amount)", [&bench] { bench.grid().tableView()->selectColumn(kAmount); });
    bench.totals("totals of \"Selecteaza tot\" (8 columns)",
                 [&bench] { bench.grid().contextMenu()->findChild<QAction*>("actionSelectAll")->trigger(); });
    bench.totals("one cell again",
                 [&bench] { bench.grid().tableView()->setCurrentIndex(bench.grid().model()->index(0, 0)); });

    bench.search("search: a text in the last row", QStringLiteral("Settlement %1").arg(rows - 1));
    bench.search("search: a text found nowhere", QStringLiteral("no such text"));
    bench.idle(3000);
    return 0;
}
