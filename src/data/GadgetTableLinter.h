#pragma once
#include "data/GadgetTable.h"

#include <string>
#include <string_view>
#include <vector>

class FileStore;
class LineReader;

// One finding of the linter: a file, a line number (0 for the file as a whole) and what is wrong.
struct GadgetLintIssue {
    std::string file;
    int line = 0;
    std::string message;

    // "file:line: message", the way compilers report, so editors can jump to it.
    std::string toString() const;
};

// Checks the table files against their layouts: every line that the loader ignores, cuts or reads
// differently from how it looks (index out of range or not a number, too few fields, over-long
// line, an index given twice), non-zero values in columns the game fills at run time, and text
// that is not valid Shift-JIS (code page 932). It reads the lines exactly as GadgetTableLoader does.
class GadgetTableLinter {
  public:
    // All tables from "Data\gadget\" under the data root; a missing file is reported too.
    static std::vector<GadgetLintIssue> lintAll(const FileStore& data);
    // One table file; fileLabel names it in the issues.
    static void lintFile(const GadgetTable& table, LineReader& file, const std::string& fileLabel,
                         std::vector<GadgetLintIssue>& issues);
    static bool isValidCp932(std::string_view text);
};
