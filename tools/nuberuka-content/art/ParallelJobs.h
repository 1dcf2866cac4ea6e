#pragma once
#include <functional>
#include <string>
#include <vector>

// Runs independent jobs (each makes its own files) on a few threads. Each job's output depends only
// on its inputs, so the result is the same whatever the order; the first failing job in list order
// gives the error.
class ParallelJobs {
  public:
    using Job = std::function<bool(std::string& error)>;

    void add(Job job) { jobs_.push_back(std::move(job)); }
    bool runAll(std::string& error);
    // Threads used: NUBERUKA_JOBS when set (1 … 16), else the processor count, at most 4.
    static int threadCount();

  private:
    std::vector<Job> jobs_;
};
