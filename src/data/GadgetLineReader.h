#pragma once
#include <cstddef>
#include <string_view>

class LineReader;

// The lines of one table file as the loader sees them, numbered from 1. A line holds at most
// 1023 bytes; a longer one is cut there (never inside a double-byte character) and the rest of
// it is dropped, so no fragment of a line is ever read as a line of its own.
class GadgetLineReader {
  public:
    static constexpr size_t kBufferSize = 1024;

    explicit GadgetLineReader(LineReader& file) : file_(file) {}

    // Reads the next line; false at the end of the file.
    bool next();
    int lineNumber() const { return lineNumber_; }
    std::string_view text() const { return {buffer_, length_}; }
    // The line went on past 1023 bytes and only text() of it is used.
    bool wasCut() const { return cut_; }
    // TAB-led lines are comments; an empty line carries nothing either.
    bool isComment() const { return length_ == 0 || buffer_[0] == '\t'; }

  private:
    LineReader& file_;
    char buffer_[kBufferSize] = {};
    size_t length_ = 0;
    int lineNumber_ = 0;
    bool cut_ = false;
};
