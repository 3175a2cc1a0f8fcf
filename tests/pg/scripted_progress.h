#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "pg/operation_progress.h"

namespace worvanta::pg::testing {

// Records what a statement reports and asks to cancel at a chosen moment.
// Its calls come on the thread that runs the statement, so the cancel lands
// exactly there.
class ScriptedProgress : public OperationProgress {
public:
    enum class CancelAt { Never, Start, WhileSending, ServerWorking, FirstRows };

    explicit ScriptedProgress(CancelAt at = CancelAt::Never) : at_(at), cancel_(at == CancelAt::Start) {}

    bool cancelRequested() const override { return cancel_; }
    void bytesSent(std::size_t sent, std::size_t total) override {
        sends.emplace_back(sent, total);
        if (at_ == CancelAt::WhileSending && sent < total && !cancel_) {
            cancel_ = true;
            cancelledWhileSending = true;
        }
    }
    void serverWorking() override {
        serverWorked = true;
        if (at_ == CancelAt::ServerWorking) cancel_ = true;
        if (onServerWorking) onServerWorking();
    }
    void rowsRead(std::size_t rows) override {
        rowReports.push_back(rows);
        if (at_ == CancelAt::FirstRows) cancel_ = true;
    }

    std::vector<std::pair<std::size_t, std::size_t>> sends;
    std::vector<std::size_t> rowReports;
    bool serverWorked = false;
    bool cancelledWhileSending = false;
    std::function<void()> onServerWorking;

private:
    CancelAt at_;
    bool cancel_;
};

}  // namespace worvanta::pg::testing
