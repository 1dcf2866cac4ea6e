#pragma once
#include "data/GadgetTableLinter.h"

#include <string>
#include <string_view>
#include <vector>

class FileStore;
class GadgetTableSet;

// Checks a data tree as a whole, beyond the layout of each table file: references to records that
// do not exist or lie outside the table they point into, event numbers without a script, characters
// without a glyph in the FontCache catalogue, pictures outside the image group of the scene that
// draws them, texts used as printf formats that hold other conversions than the game passes, script
// lines the game cuts or skips, and sounds whose volume is 0.
class ContentLinter {
  public:
    // The tables must be loaded from the same data root.
    static std::vector<GadgetLintIssue> lint(const GadgetTableSet& tables, const FileStore& data);

    // The printf conversions of a Shift-JIS text, such as "d" or "s" ("%%" is none); a "%" that
    // starts no complete conversion is returned as "%".
    static std::vector<std::string> formatConversions(std::string_view text);
};
