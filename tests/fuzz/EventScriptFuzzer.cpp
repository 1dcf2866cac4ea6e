// Feeds arbitrary bytes to the event script reader as a whole file, and each line of it to the
// line parser, checking what every parsed line must hold whatever the input.
#include "event/EventScriptReader.h"
#include "platform/FileStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkLine(const ManagerEventDetail& line) {
    // Display lines are split at every "<br>"; none of them holds one.
    for (const std::string& text : line.textLines) {
        check(text.size() < EventScriptReader::kLineBuffer);
        check(text.find("<br>") == std::string::npos);
    }
    check(line.command.size() < EventScriptReader::kLineBuffer);
    check(line.argument.size() < EventScriptReader::kLineBuffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LineReader file;
    file.openBytes(std::vector<uint8_t>(data, data + size));
    int lastTag = -1;
    EventScriptReader::readAll(file, [&](int, ManagerEventDetail&& line) {
        check(line.lineTag > lastTag);
        lastTag = line.lineTag;
        checkLine(line);
    });

    ManagerEventDetail line;
    int event = 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (EventScriptReader::parseLine(text, line, event)) {
        for (const std::string& piece : line.textLines) check(piece.find("<br>") == std::string::npos);
        check(line.command.size() <= size && line.argument.size() <= size);
    }
    return 0;
}
