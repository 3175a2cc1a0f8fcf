#pragma once
#include <cstddef>

namespace worvanta::pg {

// What a caller learns while one statement runs, and how it asks to stop.
// Every call comes on the thread that runs the statement.
class OperationProgress {
public:
    virtual ~OperationProgress() = default;
    // Polled every few tens of milliseconds while the statement runs.
    virtual bool cancelRequested() const = 0;
    // Bytes of the statement's message that left for the server, of `total`.
    virtual void bytesSent(std::size_t sent, std::size_t total) { (void)sent, (void)total; }
    // Everything is sent; the server works on the statement.
    virtual void serverWorking() {}
    // Rows of a streamed result received so far.
    virtual void rowsRead(std::size_t rows) { (void)rows; }
};

}  // namespace worvanta::pg
