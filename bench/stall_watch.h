#pragma once
// How late a 5 ms timer fires at most while work runs on this thread's
// event loop, and the sum of the waits over 20 ms. The wait still running
// when the watch stops counts too (work done after the last event served).
// Beside the wall time, the thread's own processor time in the longest
// such wait: what the thread did, without the time it waited for a core on
// a loaded machine.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <ctime>

namespace worvanta::bench {

class StallWatch {
public:
    StallWatch() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { record(clock_.restart()); });
    }
    void start() {
        longest_ = 0;
        total_ = 0;
        longestBusy_ = 0;
        clock_.start();
        busySince_ = threadMilliseconds();
        timer_.start();
    }
    void stop() {
        record(clock_.elapsed());
        timer_.stop();
    }
    qint64 longest() const { return longest_; }
    qint64 total() const { return total_; }
    // The thread's processor time between two servings of the timer, at most.
    double longestBusy() const { return longestBusy_; }

private:
    static double threadMilliseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }
    void record(qint64 wait) {
        longest_ = std::max(longest_, wait);
        if (wait > 20) total_ += wait;
        const double now = threadMilliseconds();
        longestBusy_ = std::max(longestBusy_, now - busySince_);
        busySince_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
    qint64 total_ = 0;
    double busySince_ = 0;
    double longestBusy_ = 0;
};

}  // namespace worvanta::bench
