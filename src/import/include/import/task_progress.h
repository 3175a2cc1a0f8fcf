#pragma once
#include <QString>

#include "pg/operation_progress.h"
#include "ui/background_task.h"

namespace worvanta::import {

// Passes what the access layer reports on to the progress window, and the
// window's cancel back to the access layer. `workingPhase` is the phase
// shown once the statement is sent (empty: none).
class TaskProgress : public pg::OperationProgress {
public:
    TaskProgress(ui::TaskContext& task, QString workingPhase) : task_(task), workingPhase_(std::move(workingPhase)) {}

    bool cancelRequested() const override { return task_.cancelRequested(); }
    // A statement without a working phase is a read: its few bytes sent say nothing.
    void bytesSent(std::size_t sent, std::size_t total) override {
        if (!workingPhase_.isEmpty()) task_.setBytesSent(sent, total);
    }
    void serverWorking() override {
        if (!workingPhase_.isEmpty()) task_.setPhase(workingPhase_);
    }
    void rowsRead(std::size_t rows) override { task_.setRowsRead(rows); }

private:
    ui::TaskContext& task_;
    QString workingPhase_;
};

}  // namespace worvanta::import
