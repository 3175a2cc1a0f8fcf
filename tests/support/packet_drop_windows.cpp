// Windows has no nftables: the tests that cut a connection skip themselves.
#include "support/packet_drop.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace worvanta::testdb {

// The non-empty reason is what tells the tests to skip themselves before they build a PacketDrop.
std::string PacketDrop::unavailableReason() {
    return "cutting one connection needs the nftables of a Linux host";
}

PacketDrop::PacketDrop(int, int) {}
PacketDrop::~PacketDrop() = default;

int localPort(int socket) {
    sockaddr_storage address{};
    int size = sizeof address;
    if (socket < 0 || ::getsockname(static_cast<SOCKET>(socket), reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return -1;
    // Both families keep the port in network byte order, so ntohs gives the plain number that
    // callers compare.
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    return -1;
}

}  // namespace worvanta::testdb
