#include "platform/Clock.h"

#include <cerrno>
#include <ctime>

namespace {

long long monotonicMilliseconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

const long long g_start = monotonicMilliseconds();

} // namespace

namespace Clock {

int milliseconds() { return static_cast<int>(monotonicMilliseconds() - g_start); }

void sleepMilliseconds(int ms) {
    if (ms <= 0) return;
    timespec request{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    timespec remaining{};
    while (::nanosleep(&request, &remaining) != 0 && errno == EINTR) request = remaining;
}

} // namespace Clock
