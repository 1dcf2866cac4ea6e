#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs the save files' writes one after another on a thread of their own, so that the frame
// that asks for a save never waits on the disk. Jobs run in the order they were handed in
// (the automatic ring's renames before the newest slot's write, a slot before the system save
// that marks it). Until start() is called, and after stop(), a job runs at once on the
// caller's thread.
//
// What each job returned is kept until the game thread takes it with takeFinished(); nothing
// here calls back into the game from the worker.
class SaveWriter {
  public:
    using Job = std::function<bool()>;
    struct Finished {
        uint64_t ticket = 0;
        bool ok = false;
    };

    SaveWriter() = default;
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    // Finishes every job handed in before the thread ends: quitting never drops a save.
    ~SaveWriter();

    void start();
    // Waits for the jobs handed in so far, then ends the thread.
    void stop();
    bool inBackground() const { return worker_.joinable(); }

    // Hands a job in and returns its ticket (counted from 1).
    uint64_t submit(Job job);
    // Jobs handed in whose result has not been taken yet are not counted; only those still
    // waiting or running.
    size_t pending() const;
    // Blocks until every job handed in so far has run. For quitting and for tests only.
    void waitIdle();
    // The results of the jobs that ran since the last call, in the order they ran.
    std::vector<Finished> takeFinished();

  private:
    void runJobs();

    struct Waiting {
        uint64_t ticket;
        Job job;
    };
    mutable std::mutex mutex_;
    std::condition_variable wake_; // a job came in, or the thread should end
    std::condition_variable idle_; // the queue ran dry
    std::deque<Waiting> queue_;
    std::vector<Finished> finished_;
    uint64_t lastTicket_ = 0;
    bool running_ = false; // the worker is inside a job
    bool stopping_ = false;
    std::thread worker_;
};
