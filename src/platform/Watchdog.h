#pragma once
#include <atomic>
#include <thread>

// Ends the process with a message when the main loop stops reaching the end of its frames:
// a frame that never ends cannot report itself. Used by soak runs.
class Watchdog {
  public:
    Watchdog() = default;
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() { stop(); }

    // Starts watching; a frame that has not ended after limitSeconds ends the process with
    // exit code 1.
    void start(int limitSeconds);
    // Called at the end of every frame with its number.
    void frameDone(int frame) { lastFrame_.store(frame, std::memory_order_relaxed); }
    void stop();

  private:
    void watch(int limitSeconds);

    std::atomic<int> lastFrame_{-1};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
