/*
 * Runs a background thread that checks every 50 ms whether the frame number last passed to
 * frameDone has changed, and ends the process with exit code 1 once it has stayed the same for
 * longer than the limit. start replaces any earlier watcher thread, and stop sets stopping_ and
 * joins it.
 */
#include "platform/Watchdog.h"

#include "platform/Clock.h"

#include <cstdio>
#include <cstdlib>

void Watchdog::start(int limitSeconds) {
    // The earlier watcher is joined first, because assigning to a std::thread that is still
    // joinable calls std::terminate.
    stop();
    stopping_ = false;
    thread_ = std::thread([this, limitSeconds] { watch(limitSeconds); });
}

void Watchdog::stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
}

void Watchdog::watch(int limitSeconds) {
    int seenFrame = lastFrame_.load(std::memory_order_relaxed);
    int seenAt = Clock::milliseconds();
    while (!stopping_) {
        Clock::sleepMilliseconds(50);
        int frame = lastFrame_.load(std::memory_order_relaxed);
        int now = Clock::milliseconds();
        // Any change of the number counts as progress, not only an increase, so the clock restarts
        // whenever it moves.
        if (frame != seenFrame) {
            seenFrame = frame;
            seenAt = now;
        } else if (now - seenAt > limitSeconds * 1000) {
            std::fprintf(stderr,
                         "nuberuka: FAIL: the frame after loop frame %d has not ended after %d s (hang)\n",
                         seenFrame, limitSeconds);
            std::fflush(stderr);
            // std::_Exit runs no destructors or atexit handlers, so no cleanup code can stall the
            // exit.
            std::_Exit(1);
        }
    }
}
