#pragma once
#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>

namespace worvanta::grid {

// One piece of background work at a time, the latest asked for: starting a
// new one stops the one that runs (it sees stopped() and leaves within a
// few thousand cells) and waits for it. A result is posted back to the
// user-interface thread and used only while its ticket is still the latest,
// so a selection or a search that changed meanwhile never shows an old
// answer. The work reads rows that the grid's source owns: the grid stops
// the job before its rows change.
class LatestJob {
public:
    class Ticket {
    public:
        bool stopped() const { return job_->generation_.load(std::memory_order_relaxed) != generation_; }

    private:
        friend class LatestJob;
        Ticket(const LatestJob* job, std::uint64_t generation) : job_(job), generation_(generation) {}
        const LatestJob* job_;
        std::uint64_t generation_;
    };

    LatestJob() = default;
    LatestJob(const LatestJob&) = delete;
    LatestJob& operator=(const LatestJob&) = delete;
    ~LatestJob() { stop(); }

    // `work(ticket)` runs on a thread of its own.
    template <class Work>
    void start(Work work) {
        stop();
        const Ticket ticket(this, generation_.load());
        worker_ = std::thread([ticket, work = std::move(work)]() mutable { work(ticket); });
    }

    // Called on the user-interface thread: the ticket's result is wanted.
    bool isLatest(const Ticket& ticket) const { return !ticket.stopped(); }

    void stop() {
        ++generation_;
        if (worker_.joinable()) worker_.join();
    }

private:
    std::atomic<std::uint64_t> generation_{0};
    std::thread worker_;
};

}  // namespace worvanta::grid
