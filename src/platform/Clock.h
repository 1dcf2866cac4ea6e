#pragma once

// The game's millisecond clock: monotonic, starts near 0 at program start.
namespace Clock {
int milliseconds();
// The same clock in microseconds, for pacing.
long long microseconds();
// Processor time the calling thread has used: the work of a frame, whatever else the machine does.
long long threadCpuMicroseconds();
void sleepMilliseconds(int ms);
void sleepMicroseconds(long long us);
} // namespace Clock
