/*
 * Builds TAB-separated table rows. join puts a TAB between columns, text makes a value fit into
 * one column, and still fills the fixed ImageStillDetail layout.
 */
#include "TableRow.h"

#include <algorithm>

std::string TableRow::join(std::initializer_list<std::string> columns) {
    std::string out;
    bool first = true;
    for (const std::string& column : columns) {
        if (!first) out += '\t';
        out += column;
        first = false;
    }
    return out;
}

std::string TableRow::text(const std::string& value) {
    std::string out = value;
    std::replace(out.begin(), out.end(), '\t', ' ');
    std::replace(out.begin(), out.end(), '\n', ' ');
    // TABs and newlines become spaces, carriage returns are removed, and an empty result becomes
    // "-".
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    return out.empty() ? "-" : out;
}

// The number, seven zeros, the path and 28 dashes make 37 columns.
std::string TableRow::still(int number, const std::string& path) {
    std::string out = std::to_string(number);
    for (int column = 1; column <= 7; ++column) out += "\t0";
    out += '\t' + text(path);
    for (int column = 9; column <= 36; ++column) out += "\t-";
    return out;
}
