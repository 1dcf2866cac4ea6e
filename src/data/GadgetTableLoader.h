#pragma once
#include "data/GadgetTable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LineReader;

// A record line split at its TABs; fields[0] is the index.
struct GadgetRecordLine {
    std::vector<std::string> fields;
    int32_t index = 0;
    bool indexInRange = false; // 0 … capacity − 1: otherwise the line is ignored
};

// How the lines of a table file become records. Shared by GadgetTableSet and the linter, so
// what the linter reports is what the loader does.
class GadgetTableLoader {
  public:
    // C atoi rules: leading white space, an optional sign, decimal digits up to the first other
    // character; no digits gives 0. Values beyond int32 stop at its limits.
    static int32_t parseInteger(std::string_view text);
    // True exactly when the integer value is 1 ("1", "01", " 1", "1x").
    static bool parseFlag(std::string_view text);
    // C atof rules; no number gives 0.0.
    static double parseReal(std::string_view text);

    static GadgetRecordLine splitRecordLine(std::string_view text, int capacity);
    // Reads one field into its column of a record, by the column's kind.
    static void readField(const GadgetColumn& column, GadgetRecord& record, const std::string& text);
    // Puts a record line into its record: the whole record back to its default state (the last
    // line with an index wins every column), then valid, index and each column in file order.
    // Columns the line has no field for keep their defaults.
    static void fillRecord(const GadgetTable& table, GadgetRecord& record, const GadgetRecordLine& line);
    // Resets the table and reads every line of the file into it.
    static void load(const GadgetTable& table, GadgetTableSet& tables, LineReader& file);
};
