#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace worvanta::grid {

// One piece of background work at a time, the latest asked for. Starting a
// new one, or cancel(), tells the one that runs to stop (it sees stopped()
// and leaves within a few thousand cells) without waiting for it, so that a
// keystroke never waits for a worker that a loaded machine has not yet
// given a core; threads that have left are joined at the next start, the
// rest by stop(), which waits for every one. A result is posted back to the user-interface
// thread and used only while its ticket is still the latest, so a selection
// or a search that changed meanwhile never shows an old answer. The work
// reads rows that the grid's source owns: the grid calls stop() before its
// rows change.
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
        cancel();
        const Ticket ticket(this, generation_.load());
        auto left = std::make_shared<std::atomic<bool>>(false);
        running_ = Worker{std::thread([ticket, left, work = std::move(work)]() mutable {
                              work(ticket);
                              left->store(true, std::memory_order_release);
                          }),
                          left};
    }

    // Called on the user-interface thread: the ticket's result is wanted.
    bool isLatest(const Ticket& ticket) const { return !ticket.stopped(); }

    // Tells the running work to stop, without waiting; its result is dropped.
    void cancel() {
        ++generation_;
        if (running_.thread.joinable()) leaving_.push_back(std::move(running_));
        running_ = Worker{};
        std::erase_if(leaving_, [](Worker& worker) {
            if (!worker.left->load(std::memory_order_acquire)) return false;
            worker.thread.join();
            return true;
        });
    }

    // Stops the work and waits until every worker has left.
    void stop() {
        cancel();
        for (Worker& worker : leaving_) worker.thread.join();
        leaving_.clear();
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> left;
    };

    std::atomic<std::uint64_t> generation_{0};
    Worker running_;
    std::vector<Worker> leaving_;
};

}  // namespace worvanta::grid
