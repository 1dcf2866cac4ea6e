#pragma once
#include "data/GadgetTable.h"

#include <string>
#include <string_view>

// Prints what the loader read, for content authors and tests: one line per valid record in
// index order, the index and then every column in file order, TAB-separated, in UTF-8.
class GadgetTableDumper {
  public:
    static std::string dump(const GadgetTable& table, const GadgetTableSet& tables);
    // One column's value: integers in decimal, flags 0 or 1, reals in the shortest form that
    // reads back to the same double, texts as escaped UTF-8, text lines joined by "<br>".
    // A column without a field of its own shows the field it was read into.
    static std::string formatValue(const GadgetColumn& column, const GadgetRecord& record);
    // Shift-JIS text to UTF-8 with \ TAB CR LF written as \\ \t \r \n.
    static std::string escapeText(std::string_view text);
};
