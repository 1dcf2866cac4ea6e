/*
 * Pins down the text helpers through table-driven cases. splitText cuts at every non-overlapping
 * occurrence of a delimiter but drops a single empty trailing piece. splitTextLines fills a fixed
 * number of slots from <br>-separated text and puts "-" in slots with no line. replaceAllText
 * replaces left to right without rescanning what it inserted. The pick helpers take the position
 * Random::R gives, optionally removing it, and the pick tests reseed Random so a draw can be
 * predicted by replaying the same seed.
 */
#include "data/TextHelpers.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

// One input, its delimiter and the exact pieces expected, in order.
struct SplitCase {
    std::string text;
    std::string delimiter;
    Pieces pieces;
};

// Only one empty piece at the end is dropped: "a\tb\t" gives {"a", "b"}, but "\t\t" still gives
// {"", ""} and "\t" gives {""}. The result is never empty, even for empty text.
TEST(SplitText, SplitsAtEveryOccurrenceButMakesNoEmptyLastPiece) {
    const SplitCase cases[] = {
        {"a\t\tb", "\t", {"a", "", "b"}},
        {"\tx", "\t", {"", "x"}},
        {"a\tb\t", "\t", {"a", "b"}},
        {"\t\t", "\t", {"", ""}},
        {"\t", "\t", {""}},
        {"abc", "\t", {"abc"}},
        {"", "\t", {""}},
        {"ab", "<br>", {"ab"}},     // shorter than the delimiter
        {"x<br", "<br>", {"x<br"}}, // a partial delimiter at the end is ordinary text
        {"A<br>B<br>C", "<br>", {"A", "B", "C"}},
        {"<br><br>", "<br>", {"", ""}},
        {"aaa", "aa", {"", "a"}}, // occurrences do not overlap
        {"a\tb", "", {"a\tb"}},   // an empty delimiter splits nothing
    };
    // The failure message prints the text so a failing row can be found among the cases.
    for (const SplitCase& c : cases) EXPECT_EQ(splitText(c.text, c.delimiter), c.pieces) << "text " << c.text;
}

// The literal is written as two adjacent strings because a hex escape keeps consuming hex digits:
// "\x5Ca" would be one escape, not a backslash followed by a.
TEST(SplitText, ComparesBytesSoAShiftJisTrailByteCanMatch) {
    // 表 is 0x95 0x5C: its second byte is a backslash, and the split is byte by byte.
    EXPECT_EQ(splitText("\x95\x5C"
                        "a",
                        "\\"),
              Pieces({"\x95", "a"}));
}

// The three slot values expected after the call, "-" standing for a missing line.
struct LinesCase {
    std::string text;
    Pieces slots;
};

// Every slot starts as "old", so each case proves that all three are rewritten. Lines past the
// third are dropped, and an empty line between two <br> stays "" rather than becoming "-".
TEST(SplitTextLines, FillsThreeSlotsWithMinusForMissingLines) {
    const LinesCase cases[] = {
        {"A", {"A", "-", "-"}}, {"A<br>B", {"A", "B", "-"}}, {"A<br>B<br>C<br>D", {"A", "B", "C"}},
        {"", {"", "-", "-"}},   {"A<br>", {"A", "", "-"}},   {"A<br><br>C", {"A", "", "C"}},
        {"-", {"-", "-", "-"}},
    };
    for (const LinesCase& c : cases) {
        std::string slots[3] = {"old", "old", "old"};
        splitTextLines(c.text, slots, 3);
        EXPECT_EQ(Pieces(slots, slots + 3), c.slots) << "text " << c.text;
    }
}

TEST(SplitTextLines, WorksWithTwoSlots) {
    // The same two slots are reused for both calls, which shows that the second call overwrites
    // both of them.
    std::string slots[2];
    splitTextLines("A<br>B<br>C", slots, 2);
    EXPECT_EQ(Pieces(slots, slots + 2), Pieces({"A", "B"}));
    splitTextLines("", slots, 2);
    EXPECT_EQ(Pieces(slots, slots + 2), Pieces({"", "-"}));
}

struct ReplaceCase {
    std::string text;
    std::string pattern;
    std::string replacement;
    std::string result;
};

// In "aXa" with a -> aa, the scan resumes after each inserted "aa", giving "aaXaa" instead of
// growing forever.
TEST(ReplaceAllText, ReplacesEveryOccurrenceWithoutRescanningTheReplacement) {
    const ReplaceCase cases[] = {
        {"%s and %s", "%s", "X", "X and X"},
        {"aXa", "a", "aa", "aaXaa"}, // the replacement holds the pattern: no loop
        {"aaa", "aa", "b", "ba"},    // left to right, no overlap
        {"none here", "zz", "y", "none here"},
        {"<br>", "<br>", "", ""},
        {"abc", "", "x", "abc"}, // an empty pattern changes nothing
    };
    for (const ReplaceCase& c : cases) {
        std::string text = c.text;
        replaceAllText(text, c.pattern, c.replacement);
        EXPECT_EQ(text, c.result) << "text " << c.text << " pattern " << c.pattern;
    }
}

// Reseeding with the same value replays the draw, so the pick with remove false must land on the
// position that Random::R(4) returned for this five-element list, and the list keeps its size.
TEST(PickRandom, PicksThePositionThatRandomRGives) {
    std::vector<int> numbers = {10, 20, 30, 40, 50};
    for (int round = 0; round < 20; ++round) {
        Random::seed(1000 + round);
        int expectedPosition = Random::R(4);
        Random::seed(1000 + round);
        EXPECT_EQ(pickRandomNumber(numbers, false), numbers[static_cast<size_t>(expectedPosition)]);
    }
    EXPECT_EQ(numbers.size(), 5u);
}

// Sorting the draws makes the check independent of the order the seed gives: removing each drawn
// element means every element comes out exactly once.
TEST(PickRandom, RemovingDrawsEveryElementOnce) {
    Random::seed(7);
    std::vector<std::string> texts = {"a", "b", "c", "d"};
    std::vector<std::string> drawn;
    while (!texts.empty()) drawn.push_back(pickRandomText(texts, true));
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, Pieces({"a", "b", "c", "d"}));

    std::vector<int> numbers = {3, 1, 2};
    std::vector<int> picked;
    while (!numbers.empty()) picked.push_back(pickRandomNumber(numbers, true));
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, std::vector<int>({1, 2, 3}));
}

// An empty list yields 0 or "" instead of drawing, and removal leaves it empty.
TEST(PickRandom, AnEmptyListGivesNothingAndStaysEmpty) {
    std::vector<int> numbers;
    std::vector<std::string> texts;
    EXPECT_EQ(pickRandomNumber(numbers, true), 0);
    EXPECT_EQ(pickRandomText(texts, true), "");
    EXPECT_TRUE(numbers.empty());
    EXPECT_TRUE(texts.empty());
}

} // namespace
