#include "data/ContentLinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FormatCase {
    std::string text; // Shift-JIS, as the tables hold it
    std::vector<std::string> conversions;
};

// Texts the game passes to printf: what the linter sees as conversions decides whether a data file
// can make the game read arguments that are not there.
TEST(ContentLinterFormats, FindsEveryConversionAndOnlyThem) {
    const FormatCase cases[] = {
        {"", {}},
        {"攻撃力が%d上がる", {"d"}},
        {"【%s】部門", {"s"}},
        {"100%%の力", {}},                      // an escaped percent sign
        {"１００％", {}},                       // the full-width sign is text
        {"%5d点 %-3ld %+.2f", {"d", "d", "f"}}, // flags, width, precision and length
        {"%*d", {"*", "d"}},                    // a star takes an argument of its own
        {"残り50%", {"%"}},                     // a lone sign at the end starts no conversion
        {"50% off", {"o"}},                     // "% o" is an octal conversion with the space flag
        {"%s%s", {"s", "s"}},
        {"%n", {"n"}},
    };
    int row = 0;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE("case " + std::to_string(row++)); // the texts are Shift-JIS: not printed
        EXPECT_EQ(ContentLinter::formatConversions(c.text), c.conversions);
    }
}

} // namespace
