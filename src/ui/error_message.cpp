/*
 * Chooses the text a user reads for a caught exception: an AppError's own message, then the fixed
 * out-of-memory text for std::bad_alloc, else the unexpected-error prefix followed by what().
 */
#include "ui/error_message.h"

#include <new>

#include "common/app_error.h"

namespace worvanta::ui {

std::string userMessage(const std::exception& error) {
    if (const auto* own = dynamic_cast<const AppError*>(&error)) return own->message();
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return kOutOfMemoryMessage;
    return std::string(kUnexpectedErrorPrefix) + error.what();
}

}  // namespace worvanta::ui
