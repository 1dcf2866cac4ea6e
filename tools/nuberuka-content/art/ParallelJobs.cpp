/*
 * Runs queued jobs on a small pool: each thread, the caller included, takes the next index from a
 * shared counter until the list runs out.
 */
#include "ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

int ParallelJobs::threadCount() {
    if (const char* text = std::getenv("NUBERUKA_JOBS")) {
        int n = std::atoi(text);
        if (n >= 1 && n <= 16) return n;
    }
    unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 4u));
}

bool ParallelJobs::runAll(std::string& error) {
    std::vector<std::string> errors(jobs_.size());
    // Stored as char, not bool, because vector<bool> packs bits and threads writing neighbouring
    // entries would race.
    std::vector<char> ok(jobs_.size(), 1);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs_.size(); i = next++) ok[i] = jobs_[i](errors[i]) ? 1 : 0;
    };
    // With no jobs this is 0, so no thread starts and the call returns true.
    int threads = std::min<int>(threadCount(), static_cast<int>(jobs_.size()));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    jobs_.clear();
    for (size_t i = 0; i < ok.size(); ++i) {
        if (!ok[i]) {
            error = errors[i];
            return false;
        }
    }
    return true;
}
