/*
 * Polls a single socket once, for input and, when asked, output, and reports what it is ready for.
 */
#include "os/socket_wait.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

namespace worvanta::os {

SocketReady waitForSocket(int socket, bool wantWrite, int milliseconds) {
    const short events = static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0));
#ifdef _WIN32
    WSAPOLLFD descriptor{static_cast<SOCKET>(socket), events, 0};
    const int ready = ::WSAPoll(&descriptor, 1, milliseconds);
#else
    pollfd descriptor{socket, events, 0};
    const int ready = ::poll(&descriptor, 1, milliseconds);
#endif
    SocketReady result;
    // A timeout (0) or a failed poll (-1) reports neither readable nor writable.
    if (ready <= 0) return result;
    if ((descriptor.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        result.readable = true;
        // Writable is reported only when the caller asked for it.
        result.writable = wantWrite;
        return result;
    }
    result.readable = (descriptor.revents & POLLIN) != 0;
    result.writable = (descriptor.revents & POLLOUT) != 0;
    return result;
}

}  // namespace worvanta::os
