#pragma once
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace worvanta::testing {

// Calls `start` from the event loop, runs the loop for `runMilliseconds`
// more and returns the longest time, in milliseconds, between two ticks of a
// 10 ms timer: the longest the window could not answer the user.
inline qint64 longestEventLoopGap(const std::function<void()>& start, int runMilliseconds) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start(10);
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        start();
        QTimer::singleShot(runMilliseconds, &loop, &QEventLoop::quit);
    });
    loop.exec();
    return std::max(longest, clock.elapsed() - last);
}

}  // namespace worvanta::testing
