#pragma once
// The pacing and the CPU clock shared by the windowed benchmark programs: a frame every 17 ms as
// the game paces itself (sleeping until shortly before the frame is due, then spinning), and the
// process's CPU time over all its threads. Plain POSIX, so the floor program stays free of the
// game's code.
#include <sys/resource.h>
#include <time.h>

namespace FramePacing {

inline constexpr long long kFrameMicroseconds = 17000;
inline constexpr long long kSpinMicroseconds = 300;

inline long long nowMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

inline double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline void sleepUntil(long long deadline) {
    for (;;) {
        const long long remaining = deadline - nowMicroseconds();
        if (remaining <= 0) return;
        if (remaining > kSpinMicroseconds) {
            const long long sleep = remaining - kSpinMicroseconds;
            timespec ts{static_cast<time_t>(sleep / 1000000), static_cast<long>(sleep % 1000000) * 1000};
            nanosleep(&ts, nullptr);
        }
    }
}

} // namespace FramePacing
