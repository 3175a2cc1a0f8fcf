/*
 * Carries out the import below the screen: checkChosenFile runs on the user-interface thread, then
 * readFile and send run on the worker, with throwIfCancelled checking the user's cancel between
 * steps. send checks the header, builds and measures the payload, and asks DateOrderCheck on the
 * same leased session. It then sets the payload as the insert command's parameter and runs it.
 * ParameterRelease clears that parameter however send leaves, and the summary joins the rows
 * counted in the sheet with the count the function returned.
 */
#include "import/import_steps.h"

#include "common/app_error.h"
#include "common/operation_cancelled.h"
#include "engine/buffer_reuse.h"
#include "engine/import_engine.h"
#include "import/date_order_check.h"
#include "import/file_extension.h"
#include "import/import_messages.h"
#include "import/import_summary.h"
#include "import/task_progress.h"
#include "pg/command.h"
#include "pg/connection.h"
#include "pg/db_error.h"
#include "ui/background_task.h"

namespace worvanta::import {
namespace {

const char* const kMessageExtension = "Extensia fisier trebuie sa fie \"csv\"";

// Clears the insert command's parameter when the call is over, so the
// payload (up to a gigabyte) is not kept until the next import.
class ParameterRelease {
public:
    ParameterRelease(pg::Command& command, std::string name) : command_(command), name_(std::move(name)) {}
    ~ParameterRelease() {
        try {
            // An empty value replaces the payload, so the command no longer holds it.
            command_.setParam(name_, std::string());
        } catch (const std::exception&) {
            // an unknown parameter holds no payload
        }
    }
    ParameterRelease(const ParameterRelease&) = delete;
    ParameterRelease& operator=(const ParameterRelease&) = delete;

private:
    pg::Command& command_;
    std::string name_;
};

void throwIfCancelled(const ui::TaskContext& task) {
    // Every checkpoint comes before the insert runs, so the message can say nothing was sent.
    if (task.cancelRequested()) throw OperationCancelled(kMessageCancelledNothingSent);
}

}  // namespace

ImportSteps::ImportSteps(const ScreenParams& params, pg::Connection& connection)
    : params_(params),
      connection_(connection),
      insertCommand_(std::make_unique<pg::Command>(params.statements->functionName, connection,
                                                   params.statements->insertStatement)),
      dateOrder_(std::make_unique<DateOrderCheck>(connection)) {}

ImportSteps::~ImportSteps() = default;

void ImportSteps::checkChosenFile(const std::string& path) const {
    if (!hasCsvExtension(path)) throw AppError(kMessageExtension);
    // The extension is judged first, without touching the file.
    checkFileSize(path, payloadLimit_);
}

std::shared_ptr<const engine::Sheet> ImportSteps::readFile(const std::string& path,
                                                           const engine::RegionalSettings& settings,
                                                           ui::TaskContext& task) const {
    throwIfCancelled(task);
    task.setPhase(QString::fromUtf8(kPhaseReadingFile));
    engine::FileReading reading;
    reading.limit = payloadLimit_;
    // Throwing from this callback stops the read between blocks when the user cancels.
    reading.betweenBlocks = [&task] { throwIfCancelled(task); };
    std::string bytes;
    try {
        bytes = engine::readFileBytes(path, reading);
    } catch (const engine::FileOverLimit& over) {
        // The file grew past the limit after checkChosenFile measured it.
        throw AppError(fileOverLimitMessage(over.limit()));
    }
    // The engine takes the file's bytes over and frees them once the sheet holds the cells.
    return std::make_shared<const engine::Sheet>(engine::loadCsv(std::move(bytes), settings));
}

QString ImportSteps::send(const engine::Sheet& sheet, const engine::RegionalSettings& settings,
                          ui::TaskContext& task) {
    throwIfCancelled(task);
    task.setPhase(QString::fromUtf8(kPhaseCheckingHeader));
    if (std::optional<std::string> message = engine::checkHeader(sheet, *params_.layout)) throw AppError(*message);
    throwIfCancelled(task);
    task.setPhase(QString::fromUtf8(kPhasePreparingData));
    // Counted from the sheet before the payload is built, for the summary.
    const std::size_t rowsInPayload = rowsSent(sheet, *params_.layout);
    std::string payload = engine::buildPayload(sheet, *params_.layout);
    // Measured again after building, since member names and quotes make the payload larger than
    // the file.
    checkPayloadSize(payload.size(), payloadLimit_);
    throwIfCancelled(task);
    // One session serves the date order's question and the call.
    const pg::Connection::Lease session(connection_);
    dateOrder_->check(settings);
    throwIfCancelled(task);
    // Closing the previous call's result leaves rowsStored reading only this call's.
    if (insertCommand_->isOpen()) insertCommand_->close();
    // Declared before setParam, so any exit from send, thrown or not, clears the payload.
    const ParameterRelease release(*insertCommand_, params_.statements->parameterLookedUp);
    insertCommand_->setParam(params_.statements->parameterLookedUp, std::move(payload));
    task.setPhase(QString::fromUtf8(kPhaseSending));
    TaskProgress progress(task, QString::fromUtf8(kPhaseServerSaving));
    try {
        // The payload is let go as soon as the client library holds its
        // copy; its memory is kept for the next import's payload.
        insertCommand_->execute(&progress, true, [](std::string&& sent) {
            engine::keepForReuse(engine::ReusedText::Payload, std::move(sent));
        });
    } catch (const pg::StatementCancelled& cancelled) {
        // reachedServer picks between the message for nothing sent and the one for nothing stored.
        throw OperationCancelled(cancelled.reachedServer() ? kMessageCancelledNothingStored
                                                           : kMessageCancelledNothingSent);
    } catch (const pg::ConnectionLost&) {
        // The outcome is unknown after a lost connection; runGuardedBlock adds the error prefix.
        throw AppError(kMessageOutcomeUnknown);
    }
    return importSummaryText(rowsInPayload, rowsStored(*insertCommand_));
}

}  // namespace worvanta::import
