#pragma once
#include <initializer_list>
#include <string>

// Helpers for the table rows the generators produce (UTF-8, TAB-separated, every column present).
class TableRow {
  public:
    static std::string join(std::initializer_list<std::string> columns);
    // A text column: never empty (an empty last column would shorten the line), never a TAB.
    static std::string text(const std::string& value);
    // An ImageStillDetail row (37 columns) whose first text slot is the picture's path.
    static std::string still(int number, const std::string& path);
};
