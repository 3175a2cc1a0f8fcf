#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace worvanta::engine {

// How many threads the engine uses for one large file: one per core.
std::size_t engineThreadCount();

// A large file is cut into this many pieces per thread, so that the pieces
// spread evenly over threads that do not all run at the same speed.
constexpr std::size_t kPiecesPerThread = 4;

// How many pieces a text of `size` bytes is cut into for `threads` threads
// when no piece should be smaller than `minPiece`: 1 for a single thread.
std::size_t pieceCount(std::size_t size, std::size_t threads, std::size_t minPiece);

// Cuts a CSV text into `count` stretches of about equal size that each
// begin at the start of a row: every cut follows a line end that stands
// outside any quoted section (a quote opens a section and the next quote
// that is not doubled closes it, so a position lies inside a section exactly
// when an odd number of quotes precedes it), and never falls between the
// carriage return and the line feed of one line end. Stretches are returned
// as their end positions, in order; the last ends at the text's end. A
// stretch may be empty when a quoted section runs past its share.
// The quotes are counted on up to `threads` threads.
std::vector<std::size_t> cutAtRowStarts(std::string_view text, std::size_t count, std::size_t threads = 1);

// Runs work(0) .. work(count - 1) on up to `threads` threads (the caller's
// among them), each taking the next piece not yet taken, so that a thread
// slowed by other work on its core takes fewer pieces; waits for all. When
// some throw, rethrows the exception of the lowest index, which is what a
// run in index order would have met first.
void runInParallel(std::size_t count, const std::function<void(std::size_t)>& work);
void runInParallel(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work);

}  // namespace worvanta::engine
