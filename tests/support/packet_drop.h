#pragma once
#include <string>

namespace worvanta::testdb {

// Cuts one TCP connection on the loopback interface the way a dead network
// does: an nftables table of this test's own drops every packet between
// 127.0.0.1:serverPort and 127.0.0.1:clientPort, both ways, and nothing
// else, so other tests using the same server go on. The table goes when the
// object goes, and also when the process ends on a signal or exits early.
class PacketDrop {
public:
    // Why no drop can be made on this machine (not root, no nft, no rights
    // to change the rules); empty when it can.
    static std::string unavailableReason();

    PacketDrop(int serverPort, int clientPort);
    ~PacketDrop();
    PacketDrop(const PacketDrop&) = delete;
    PacketDrop& operator=(const PacketDrop&) = delete;

private:
    std::string table_;
};

// The local port of a connected socket (-1 when unknown).
int localPort(int socket);

}  // namespace worvanta::testdb
