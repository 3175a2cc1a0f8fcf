#pragma once
#include <cstddef>
#include <string>

namespace worvanta::import {

// The largest payload one import sends. The server takes at most 1 GB in
// one parameter value and needs room besides to read it as JSON; a larger
// payload would fail there with an allocation error after a long upload.
inline constexpr std::size_t kMaxPayloadBytes = std::size_t{960} * 1024 * 1024;

// The message for a payload of `size` bytes over `limit`.
std::string payloadTooLargeMessage(std::size_t size, std::size_t limit);

// The message for a file that passed `limit` bytes only while it was read
// (its size was under the limit when it was measured).
std::string fileOverLimitMessage(std::size_t limit);

// Throws AppError with that message when size > limit.
void checkPayloadSize(std::size_t size, std::size_t limit);

// Refuses, before it is read, a file whose size alone is over the limit:
// every value of a file in a screen's layout reaches the payload with its
// member's name and quotes around it, so such a file's payload is larger
// still. A file that can't be measured is left to the read to report.
void checkFileSize(const std::string& path, std::size_t limit);

}  // namespace worvanta::import
