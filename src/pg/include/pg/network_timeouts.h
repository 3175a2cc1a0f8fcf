#pragma once

namespace worvanta::pg {

// How long a connection waits on a silent network. TCP keepalives notice a
// dead peer while the program waits for an answer (idle + count * interval);
// the user timeout bounds data that stays unacknowledged while sending,
// since keepalive probes only start once nothing is left to send. The
// defaults notice a dead network within about a minute.
struct NetworkTimeouts {
    int connectSeconds = 10;
    int keepalivesIdleSeconds = 30;
    int keepalivesIntervalSeconds = 10;
    int keepalivesCount = 3;
    int userTimeoutMilliseconds = 60000;

    bool operator==(const NetworkTimeouts&) const = default;
};

}  // namespace worvanta::pg
