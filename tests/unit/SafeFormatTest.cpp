#include "data/SafeFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* format;
    std::string expected;
};

TEST(SafeFormat, FillsKnownConversionsOfMatchingKinds) {
    // One integer and one text argument are offered to every format.
    const Case cases[] = {
        {"plain", "plain"},
        {"%d point", "42 point"},
        {"[%5d|%-6s]", "[   42|name  ]"},
        {"%d%% and %s", "42% and name"},
        {"%d then %s then nothing more", "42 then name then nothing more"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeFormat::toString(c.format, {42, "name"}), c.expected) << c.format;
    }
    EXPECT_EQ(SafeFormat::toString("%x %X %+d %i [%-4d|%04d]", {42, 42, 42, -3, 42, 42}),
              "2a 2A +42 -3 [42  |0042]");
    EXPECT_EQ(SafeFormat::toString("%s and %s", {"a", "b"}), "a and b");
    EXPECT_EQ(SafeFormat::toString("[%-6s|%3s|%.2s]", {"ab", "abcd", "xyz"}), "[ab    |abcd|xy]");
    EXPECT_EQ(SafeFormat::toString("no conversions", {"extra", 1}), "no conversions");
}

TEST(SafeFormat, AFormatThatDoesNotFitItsArgumentsIsShownAsItStands) {
    const char* broken[] = {
        "%s",        // text wanted, integer given
        "%d and %d", // a second integer that is not there
        "%n",        // never filled
        "%f",        // not a conversion the game uses
        "%*d",       // width from an argument
        "%999d",     // absurd width
        "%",         // cut short
        "100%",      // a lone percent sign at the end
        "%ld",       // length modifiers are not taken
    };
    for (const char* format : broken) {
        EXPECT_FALSE(SafeFormat::matches(format, {7})) << format;
        EXPECT_EQ(SafeFormat::toString(format, {7}), format) << format;
    }
}

TEST(SafeFormat, OutputIsCutAtAWholeShiftJisCharacter) {
    char out[6];
    // "表" is the two bytes 95 5C; five bytes of room leave two whole characters and one byte.
    size_t n = SafeFormat::format(out, sizeof out, "a表表表", {});
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(std::string(out, n), std::string("a表表"));
    n = SafeFormat::format(out, sizeof out, "ab表表", {});
    EXPECT_EQ(n, 4u) << "the last lead byte would lose its trail byte";
    EXPECT_EQ(out[n], '\0');
    EXPECT_EQ(SafeFormat::format(out, 0, "x", {}), 0u);
}

} // namespace
