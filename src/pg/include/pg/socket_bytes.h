#pragma once
#include <cstdint>

namespace worvanta::pg {

// Bytes of a TCP socket's output that the peer acknowledged so far; 0 where
// the system does not say (the caller then reports progress only at the end).
std::uint64_t socketBytesAcknowledged(int socket);

}  // namespace worvanta::pg
