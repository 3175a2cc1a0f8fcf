/*
 * Reads the kernel's count of bytes the peer has acknowledged on a TCP socket, used for upload
 * progress; it is 0 off Linux or when the count cannot be read.
 */
#include "pg/socket_bytes.h"

#include <cstddef>

#ifdef __linux__
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace worvanta::pg {

std::uint64_t socketBytesAcknowledged(int socket) {
#ifdef __linux__
    tcp_info info{};
    socklen_t size = sizeof info;
    // If the kernel filled fewer bytes than reach the end of tcpi_bytes_acked, the field holds no
    // data and 0 is returned.
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 &&
        size >= offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked) {
        return info.tcpi_bytes_acked;
    }
#else
    (void)socket;
#endif
    return 0;
}

}  // namespace worvanta::pg
