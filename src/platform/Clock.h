#pragma once

// The game's millisecond clock: monotonic, starts near 0 at program start.
namespace Clock {
int milliseconds();
void sleepMilliseconds(int ms);
} // namespace Clock
