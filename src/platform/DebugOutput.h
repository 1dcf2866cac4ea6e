#pragma once
#include <string_view>

// The debugger output of the timing lines. Silent unless switched on (--log-startup), then
// written to standard error.
namespace DebugOutput {
void enable(bool on);
bool enabled();
void write(std::string_view text);
} // namespace DebugOutput
