#include "import/guarded_block.h"

#include <QWidget>
#include <exception>
#include <string>

#include "common/app_error.h"
#include "ui/error_message.h"

namespace worvanta::import {
namespace {
const char* const kWrapPrefix = "Err - ";
}

void runGuardedBlock(QWidget& panel, const std::function<void()>& steps)
{
    std::string message;
    try {
        steps();
        return;
    } catch (const std::exception& error) {
        message = ui::userMessage(error);
    } catch (...) {
        message = ui::kUnknownErrorMessage;
    }
    panel.show();
    throw AppError(kWrapPrefix + message);
}

}  // namespace worvanta::import
