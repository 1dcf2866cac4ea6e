/*
 * A single worker thread drains a first-in, first-out queue of jobs under one mutex. submit gives
 * each job a ticket and queues it; runJobs pops each job and runs it with the lock released, and
 * every result goes into finished_ until takeFinished swaps it out. Without a worker, submit runs
 * the job inline and records its result the same way, so callers collect results identically in
 * both modes.
 */
#include "save/SaveWriter.h"

#include <utility>

SaveWriter::~SaveWriter() {
    stop();
}

void SaveWriter::start() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (worker_.joinable()) return;
    stopping_ = false;
    worker_ = std::thread(&SaveWriter::runJobs, this);
}

void SaveWriter::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With no thread running there is nothing to stop, which makes a second stop, or the
        // destructor after stop, do nothing.
        if (!worker_.joinable()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join(); // the worker empties the queue before it ends
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
}

uint64_t SaveWriter::submit(Job job) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The ticket is taken under the lock before either path, so tickets rise strictly across
    // inline and queued jobs alike.
    const uint64_t ticket = ++lastTicket_;
    if (!worker_.joinable()) {
        // The inline job runs unlocked, so it can call submit or pending without blocking on
        // mutex_.
        lock.unlock();
        const bool ok = job();
        lock.lock();
        finished_.push_back({ticket, ok});
        return ticket;
    }
    queue_.push_back({ticket, std::move(job)});
    lock.unlock();
    wake_.notify_one();
    return ticket;
}

size_t SaveWriter::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A running job is already out of the queue, so it is counted on its own: two queued plus one
    // running gives 3.
    return queue_.size() + (running_ ? 1 : 0);
}

void SaveWriter::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

std::vector<SaveWriter::Finished> SaveWriter::takeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Finished> done;
    done.swap(finished_);
    return done;
}

void SaveWriter::runJobs() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Being woken for stopping still lets the loop keep draining jobs; it ends only once the
        // queue is empty.
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) break; // stopping, and nothing left to write
        Waiting next = std::move(queue_.front());
        queue_.pop_front();
        // Set while the lock is still held, so pending() and waitIdle() never see an empty queue
        // with nothing running while this job is in flight.
        running_ = true;
        lock.unlock();
        const bool ok = next.job();
        next.job = nullptr; // its snapshot goes before the lock is taken again
        lock.lock();
        running_ = false;
        finished_.push_back({next.ticket, ok});
        // Notified only after the result is recorded, so a waitIdle caller that wakes finds this
        // job's result in finished_.
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}
