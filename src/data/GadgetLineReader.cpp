#include "data/GadgetLineReader.h"

#include "platform/FileStore.h"

bool GadgetLineReader::next() {
    if (file_.atEnd()) return false;
    length_ = file_.readLine(buffer_, kBufferSize);
    cut_ = file_.lastWasCut();
    ++lineNumber_;
    // Drop the rest of an over-long line: read on its own it could pass for a record.
    char rest[kBufferSize];
    while (file_.lastWasCut()) file_.readLine(rest, kBufferSize);
    return true;
}
