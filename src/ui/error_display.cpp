/*
 * Turns whatever a button handler throws into one error box titled with the application title, its
 * text passed through errorDisplayText.
 */
#include "ui/error_display.h"

#include <exception>

#include "ui/application_title.h"
#include "ui/error_message.h"
#include "ui/prompter.h"

namespace worvanta::ui {

QString errorDisplayText(const QString& message) {
    // The test is on character codes: "Done" becomes "Done." and "5" becomes "5.", while "Done."
    // and "Done!" stay as they are because '.' and '!' do not sort after '.'; an empty message
    // stays empty.
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

bool runHandler(QWidget* parent, const std::function<void()>& handler) {
    QString message;
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        message = QString::fromStdString(userMessage(error));
    } catch (...) {
        message = QString::fromUtf8(kUnknownErrorMessage);
    }
    prompter().showError(parent, applicationTitle(), errorDisplayText(message));
    return false;
}

}  // namespace worvanta::ui
