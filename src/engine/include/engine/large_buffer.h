#pragma once
#include <cstddef>

namespace worvanta::engine {

// Asks the system to back a large, freshly reserved buffer with huge pages
// where it can: filling hundreds of megabytes page by page otherwise costs
// more in page faults than the work itself. Does nothing elsewhere.
void adviseLargeBuffer(const void* data, std::size_t size);

// Has the system back a large, freshly reserved buffer with memory now,
// the pages of each of `parts` equal stretches on a thread of its own, so
// that clearing the fresh pages is shared between the cores instead of
// falling on the first thread that writes. The contents stay as they were.
// Does nothing elsewhere or for small buffers.
void populateLargeBuffer(const void* data, std::size_t size, std::size_t parts);

// Gives the whole pages between begin and end back to the system, which
// reads them as zeros from then on: for stretches of a large buffer that
// hold nothing any more. Does nothing elsewhere or for small stretches.
void releaseUnusedPages(char* begin, char* end);

// Tells the system that the whole pages of a buffer kept for later hold
// nothing needed: it may take them back when memory runs short, and then
// gives fresh pages on the next write. Until then they are written again
// without a fault. Does nothing elsewhere.
void releaseContentsLazily(char* data, std::size_t size);

}  // namespace worvanta::engine
