/*
 * Reads the POSIX monotonic clock in microseconds and subtracts the reading taken at static
 * initialisation. milliseconds truncates that value, and thread CPU time is read without the
 * offset. Sleeps resume with the remaining time after a signal interrupts them.
 */
#include "platform/Clock.h"

#include <cerrno>
#include <ctime>

namespace {

long long monotonicMicroseconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

const long long g_start = monotonicMicroseconds();

} // namespace

namespace Clock {

long long microseconds() {
    return monotonicMicroseconds() - g_start;
}

long long threadCpuMicroseconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

int milliseconds() {
    return static_cast<int>(microseconds() / 1000);
}

void sleepMilliseconds(int ms) {
    sleepMicroseconds(static_cast<long long>(ms) * 1000);
}

void sleepMicroseconds(long long us) {
    if (us <= 0) return;
    // For example, 1,500,000 µs splits into 1 s and 500,000,000 ns.
    timespec request{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000L};
    timespec remaining{};
    while (::nanosleep(&request, &remaining) != 0 && errno == EINTR) request = remaining;
}

} // namespace Clock
