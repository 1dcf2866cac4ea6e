#pragma once

// The game's millisecond clock: monotonic, starts near 0 at program start.
namespace Clock {
int milliseconds();
// The same clock in microseconds, for pacing.
long long microseconds();
void sleepMilliseconds(int ms);
void sleepMicroseconds(long long us);
} // namespace Clock
