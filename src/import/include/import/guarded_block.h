#pragma once
#include <functional>

namespace worvanta::import {

// Runs the steps of the import's guarded block (header check, payload, the
// call). Whatever error leaves them, the program's own or not (out of
// memory, say), calls `showPanel` and comes back as an AppError whose message
// is "Err - " followed by the error's message in the user's words. A user's
// cancel is no fault of the file: it passes through as it is.
void runGuardedBlock(const std::function<void()>& showPanel, const std::function<void()>& steps);

}  // namespace worvanta::import
