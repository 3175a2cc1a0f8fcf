/*
 * Runs the guarded steps. When any error other than a cancel leaves them, it calls showPanel and
 * rethrows the error as an AppError made of kWrapPrefix and the user's message.
 */
#include "import/guarded_block.h"

#include <exception>
#include <string>

#include "common/app_error.h"
#include "common/operation_cancelled.h"
#include "ui/error_message.h"

namespace worvanta::import {
namespace {
const char* const kWrapPrefix = "Err - ";
}

void runGuardedBlock(const std::function<void()>& showPanel, const std::function<void()>& steps) {
    std::string message;
    try {
        steps();
        return;
    } catch (const OperationCancelled&) {
        // A cancel skips the panel.
        throw;
    } catch (const std::exception& error) {
        message = ui::userMessage(error);
    } catch (...) {
        message = ui::kUnknownErrorMessage;
    }
    showPanel();
    throw AppError(kWrapPrefix + message);
}

}  // namespace worvanta::import
