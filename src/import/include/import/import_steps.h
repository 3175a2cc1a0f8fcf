#pragma once
#include <QString>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/regional_settings.h"
#include "engine/sheet.h"
#include "import/payload_limit.h"
#include "import/screen_params.h"

namespace worvanta::pg {
class Command;
class Connection;
}  // namespace worvanta::pg
namespace worvanta::ui {
class TaskContext;
}

namespace worvanta::import {

class DateOrderCheck;

// The import's steps below its screen: check the chosen file, read it into a
// sheet, check the header, build the payload, send it through the screen's
// insert function and say what was stored. The screen drives them on its
// worker thread and shows their results; tests drive them without a window.
// Every step raises AppError with the user's message, or OperationCancelled
// when the user's cancel reached it.
class ImportSteps {
public:
    ImportSteps(const ScreenParams& params, pg::Connection& connection);
    ~ImportSteps();
    ImportSteps(const ImportSteps&) = delete;
    ImportSteps& operator=(const ImportSteps&) = delete;

    // Before any work, on the user-interface thread: the extension, then
    // the size (a file over the payload limit is refused unread).
    void checkChosenFile(const std::string& path) const;
    // Reads and decodes the file into a sheet, cancellable between blocks.
    std::shared_ptr<const engine::Sheet> readFile(const std::string& path, const engine::RegionalSettings& settings,
                                                  ui::TaskContext& task) const;
    // Header, payload, the date order, the call; returns the summary line
    // of what was sent and stored.
    QString send(const engine::Sheet& sheet, const engine::RegionalSettings& settings, ui::TaskContext& task);

    pg::Command& insertCommand() const { return *insertCommand_; }
    // Tests shrink it; the program keeps the server's limit.
    void setPayloadLimit(std::size_t bytes) { payloadLimit_ = bytes; }

private:
    const ScreenParams& params_;
    pg::Connection& connection_;
    std::unique_ptr<pg::Command> insertCommand_;
    std::unique_ptr<DateOrderCheck> dateOrder_;
    std::size_t payloadLimit_ = kMaxPayloadBytes;
};

}  // namespace worvanta::import
