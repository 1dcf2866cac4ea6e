#pragma once
#include "event/ManagerEventDetail.h"

#include <functional>
#include <string_view>

class LineReader;

// Reads event script files: TAB-separated lines of 13 columns, the first naming the event.
// Only the first 255 bytes of a line count; the rest of an over-long line is dropped rather
// than read as a line of its own.
class EventScriptReader {
  public:
    static constexpr int kColumns = 13;
    static constexpr size_t kLineBuffer = 256; // with its terminating NUL

    // One line split into its record; false for comments and lines of too few columns.
    static bool parseLine(std::string_view text, ManagerEventDetail& line, int& event);
    // Every line of a file, in order, with lineTag counting the lines that are not comments.
    static void readAll(LineReader& file,
                        const std::function<void(int event, ManagerEventDetail&& line)>& take);
    // The C library's atoi without its undefined overflow: blanks, a sign, then digits.
    static int parseNumber(std::string_view text);
};
