/*
 * A process-wide flag gates write. While the flag is set, text is converted from code page 932 to
 * UTF-8 and sent to standard error.
 */
#include "platform/DebugOutput.h"

#include "platform/TextCodec.h"

#include <cstdio>

namespace {
bool g_enabled = false;
}

namespace DebugOutput {
void enable(bool on) {
    g_enabled = on;
}
bool enabled() {
    return g_enabled;
}
void write(std::string_view text) {
    if (!g_enabled) return;
    std::string utf8 = TextCodec::cp932ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}
} // namespace DebugOutput
