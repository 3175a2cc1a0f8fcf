#pragma once
#include <functional>

class QWidget;

namespace worvanta::import {

// Runs the steps of the import's guarded block (header check, payload, the
// call). Whatever error leaves them, the program's own or not (out of
// memory, say), shows `panel` and comes back as an AppError whose message is
// "Err - " followed by the error's message in the user's words.
void runGuardedBlock(QWidget& panel, const std::function<void()>& steps);

}  // namespace worvanta::import
