#pragma once

namespace worvanta::os {

// What a socket is ready for. A socket in error or closed by the peer reads
// as readable, so that the reader meets the error.
struct SocketReady {
    bool readable = false;
    bool writable = false;
};

// Waits at most `milliseconds` until the socket can be read or, when asked,
// written (poll, or WSAPoll on Windows).
SocketReady waitForSocket(int socket, bool wantWrite, int milliseconds);

}  // namespace worvanta::os
