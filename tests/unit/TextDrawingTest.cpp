/*
 * Drives Graphics05Number against a RecordingPlatform that logs image loads, cuts and draw calls.
 * SetUp fills a GadgetTableSet with font 3 (advances 20 and 10, size 24), a glyph catalogue in
 * fontCache and number font 1. The helpers read the recorded draws back: glyphOf maps a drawn
 * image's cut position to a catalogue character, digitOf to a digit, and box and lefts turn calls
 * into rectangles and pen positions. The tests cover font loading and release, the glyph map,
 * advances, budgets, highlight and ruby markup, maxX, right alignment, easing and scales, and
 * number drawing. Graphics02Font::textPrefix and TextLineList are tested at the end.
 */
#include "data/GadgetTableSet.h"
#include "gfx/Graphics05Number.h"
#include "gfx/TextLineList.h"
#include "platform/RecordingPlatform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using DrawCall = RecordingPlatform::DrawCall;

constexpr int kFont = 3;
constexpr int kFull = 20; // full-width advance
constexpr int kHalf = 10; // half-width advance
constexpr int kSize = 24;
// Glyph cells are the font size plus 10, here 34 pixels square.
constexpr int kCell = kSize + 10;
// The glyph catalogue of the tests, in record order; record 0 is what unknown characters draw.
constexpr std::u16string_view kCatalogue = u"？あいう重要漢字かんa b/　";

struct Box {
    int x1, y1, x2, y2;
    bool operator==(const Box&) const = default;
};

// Lets googletest print a Box as two corners when a comparison fails.
void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")";
}

class TextDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tables = std::make_unique<GadgetTableSet>();
        FontRecord& font = tables->font[kFont];
        font.valid = true;
        font.index = kFont;
        font.fullWidthAdvance = kFull;
        font.halfWidthAdvance = kHalf;
        font.size = kSize;
        // Record k holds the k-th catalogue character, its UTF-16 code split into bytes: あ
        // (U+3042) gives codeLow 0x42 and codeHigh 0x30.
        for (size_t k = 0; k < kCatalogue.size(); ++k) {
            FontCacheRecord& glyph = tables->fontCache[k];
            glyph.valid = true;
            glyph.index = static_cast<int>(k);
            glyph.codeLow = kCatalogue[k] & 0xFF;
            glyph.codeHigh = kCatalogue[k] >> 8;
        }
        FontNumberRecord& digits = tables->fontNumber[1];
        digits.valid = true;
        digits.index = 1;
        digits.digitHeight = 28;  // height
        digits.digitWidth = 20;   // width
        digits.digitAdvance = 17; // advance
        // The platform is attached before initialise, which already fills glyphMap
        // (GlyphMapTakesTheLastRecord reads it without building).
        gfx.attachPlatform(&platform);
        gfx.initialise(tables.get());
        // Clearing here leaves each test only the loads and draws it made itself.
        platform.clearRecords();
    }

    // The catalogue character a glyph draw shows, found from the cell it was cut from.
    char16_t glyphOf(const DrawCall& call) const {
        // An image with source 0 was not cut from a sheet and maps to no character. Otherwise the
        // record is column plus row times 100: a cut at x 102 with width 34 is column 3, which is
        // う.
        const RecordingPlatform::ImageInfo* info = platform.image(call.handle);
        if (!info || info->source == 0) return u'\0';
        size_t record = static_cast<size_t>(info->x / info->width + info->y / info->height * 100);
        return record < kCatalogue.size() ? kCatalogue[record] : u'\0';
    }
    std::u16string drawnText() const {
        std::u16string text;
        for (const DrawCall& call : platform.draws) text += glyphOf(call);
        return text;
    }
    // The digit a number draw shows.
    int digitOf(const DrawCall& call) const {
        const RecordingPlatform::ImageInfo* info = platform.image(call.handle);
        // Digits sit side by side on the number sheet, so a cut at x 140 with width 20 is digit 7.
        return info ? info->x / info->width : -1;
    }
    static Box box(const DrawCall& call) { return {call.x1, call.y1, call.x2, call.y2}; }
    // A glyph at pen (x, y) covers its cell moved 5 left and up, spanning x − 5 to x + 29; lefts
    // adds the 5 back.
    static Box glyphBox(int x, int y) { return {x - 5, y - 5, x + kCell - 5, y + kCell - 5}; }
    static std::vector<int> lefts(const std::vector<DrawCall>& calls) {
        std::vector<int> result;
        for (const DrawCall& call : calls) result.push_back(call.x1 + 5);
        return result;
    }

    std::unique_ptr<GadgetTableSet> tables;
    RecordingPlatform platform;
    Graphics05Number gfx;
};

TEST_F(TextDrawingTest, FontsAreCutOnFirstUseAndReleasedExceptFontZero) {
    tables->font[0].valid = true;
    tables->font[0].size = kSize;
    // The sheet name carries the font number in two digits, and a font already loaded is not
    // loaded again.
    gfx.loadFont(kFont);
    gfx.loadFont(0);
    gfx.loadFont(kFont); // already loaded: nothing more
    ASSERT_EQ(platform.imageLoads,
              (std::vector<std::string>{"font\\image_font03_0.png", "font\\image_font00_0.png"}));
    EXPECT_TRUE(tables->font[kFont].loaded);
    const RecordingPlatform::ImageInfo* fourth = platform.image(tables->font[kFont].glyphHandles[3]);
    ASSERT_NE(fourth, nullptr);
    // Glyph k is cut from the sheet at k × 34 in the first row.
    EXPECT_EQ(fourth->x, 3 * kCell);
    EXPECT_EQ(fourth->y, 0);
    EXPECT_EQ(fourth->width, kCell);
    EXPECT_EQ(tables->font[kFont].glyphHandles[kCatalogue.size()], 0) << "no record, no glyph";
    int sheet = fourth->source;
    EXPECT_TRUE(platform.image(sheet)->deleted) << "the glyphs keep the sheet alive on their own";

    // -1 releases every loaded font except font 0, clearing the glyph handles of the released
    // ones.
    gfx.releaseFonts(-1);
    EXPECT_FALSE(tables->font[kFont].loaded);
    EXPECT_EQ(tables->font[kFont].glyphHandles[3], 0);
    EXPECT_TRUE(tables->font[0].loaded) << "font 0 is never released";

    gfx.loadFont(-1);
    gfx.loadFont(Graphics02Font::kFontCount);
    gfx.loadFont(5); // not valid
    // An index below 0, one at kFontCount and a font record that is not valid all load nothing, so
    // the count stays at two.
    EXPECT_EQ(platform.imageLoads.size(), 2u);
}

TEST_F(TextDrawingTest, GlyphMapTakesTheLastRecordAndSkipsBytesOutOfRange) {
    // The map key is low byte × 256 + high byte.
    EXPECT_EQ(gfx.glyphMap[0x42 * 256 + 0x30], 1) << "あ is U+3042";
    tables->fontCache[2000] = tables->fontCache[1];
    tables->fontCache[2001].valid = true;
    tables->fontCache[2001].codeLow = 300;
    tables->fontCache[2001].codeHigh = -4;
    // Record 2000 repeats あ and wins over record 1. Record 2001's codes 300 and -4 are outside a
    // byte, so it is skipped rather than masked into a key.
    gfx.buildGlyphMap();
    EXPECT_EQ(gfx.glyphMap[0x42 * 256 + 0x30], 2000);
    EXPECT_NE(gfx.glyphMap[(300 & 0xFF) * 256 + (-4 & 0xFF)], 2001) << "no wrapped-around key either";
}

TEST_F(TextDrawingTest, NothingToDrawGivesWidthZero) {
    int budget = 5;
    for (const char* text : {"", "-"}) {
        // "" and "-" both count as no text: width 0, nothing drawn and the budget untouched.
        EXPECT_EQ(gfx.drawText(kFont, text, &budget), 0) << text;
        EXPECT_EQ(budget, 5);
    }
    // Font indexes out of range give 0 without loading a sheet.
    EXPECT_EQ(gfx.drawText(-1, "あい"), 0);
    EXPECT_EQ(gfx.drawText(Graphics02Font::kFontCount, "あい"), 0);
    EXPECT_TRUE(platform.draws.empty());
    EXPECT_TRUE(platform.imageLoads.empty());
}

TEST_F(TextDrawingTest, GlyphsStandInTheirCellsInTextColourAndBrightnessEndsWhite) {
    gfx.x1 = 100;
    gfx.y1 = 50;
    gfx.originX = 7;
    gfx.originY = 3;
    gfx.textColor = 0x102030;
    // The pen starts at x1 + originX, y1 + originY = (107, 53). Each glyph is tinted with
    // textColor split into bytes, and the brightness is set back to white after the text.
    EXPECT_EQ(gfx.drawText(kFont, "あい"), 2 * kFull);
    ASSERT_EQ(platform.draws.size(), 2u);
    EXPECT_EQ(drawnText(), u"あい");
    EXPECT_EQ(box(platform.draws[0]), glyphBox(107, 53));
    EXPECT_EQ(box(platform.draws[1]), glyphBox(127, 53));
    EXPECT_TRUE(platform.draws[0].transparent);
    EXPECT_EQ(platform.draws[1].red, 0x10);
    EXPECT_EQ(platform.draws[1].green, 0x20);
    EXPECT_EQ(platform.draws[1].blue, 0x30);
    platform.drawBox(0, 0, 1, 1, 0, false);
    EXPECT_EQ(platform.draws.back().red, 255) << "brightness is white again";
    EXPECT_EQ(platform.draws.back().blue, 255);
}

// The ASCII space advances kHalf / 3 = 3 and draws nothing. "/" advances 7 (0.75 × 10, cut to an
// integer). Square brackets neither draw nor advance, and a character with no record draws record
// 0 at full width.
TEST_F(TextDrawingTest, AdvancesOfSpacesSlashBracketsAndUnknownCharacters) {
    struct Case {
        const char* text;
        int width;
        std::u16string drawn;
    } cases[] = {
        {"a b", kHalf + kHalf / 3 + kHalf, u"ab"},
        {"a　b", kHalf + kFull + kHalf, u"a　b"}, // a full-width space is an ordinary glyph
        {"a/b", kHalf + 7 + kHalf, u"a/b"},       // "/" advances 0.75 of a half-width character
        {"[a]b", 2 * kHalf, u"ab"},
        {"あ\x81\x48い", 3 * kFull, u"あ？い"}, // ？ (81 48) has record 0: unknown characters draw it
        {"猫", kFull, u"？"},
    };
    for (const Case& c : cases) {
        platform.clearRecords();
        EXPECT_EQ(gfx.drawText(kFont, c.text), c.width) << c.width;
        EXPECT_EQ(drawnText(), c.drawn) << c.width;
    }
    platform.clearRecords();
    gfx.drawText(kFont, "a b/あ");
    // a at 0, the space moves the pen 10 to 13 where b starts, "/" starts at 23 and あ at 23 + 7 =
    // 30.
    EXPECT_EQ(lefts(platform.draws), (std::vector<int>{0, 13, 23, 30}));
}

TEST_F(TextDrawingTest, BudgetDrawsOnlyThatManyButLaysOutTheWholeText) {
    int budget = 1;
    // The budget limits how many characters are drawn, but the width still covers the whole text.
    EXPECT_EQ(gfx.drawText(kFont, "あい", &budget), 2 * kFull);
    EXPECT_EQ(drawnText(), u"あ");
    EXPECT_EQ(budget, 0);

    platform.clearRecords();
    budget = 3;
    // With drawing off nothing appears, yet each character still takes one from the budget: 3
    // becomes 1.
    gfx.drawText(kFont, "あい", &budget, false);
    EXPECT_TRUE(platform.draws.empty());
    EXPECT_EQ(budget, 1) << "a measuring call counts the characters too";
}

TEST_F(TextDrawingTest, HighlightSpanIsDrawnInHighlightColourWithoutItsBrackets) {
    // 【 and 】 neither draw nor advance; the glyphs between them are tinted (155, 255, 144) and the
    // rest stay white.
    EXPECT_EQ(gfx.drawText(kFont, "あ【重要】い"), 4 * kFull);
    ASSERT_EQ(drawnText(), u"あ重要い");
    EXPECT_EQ(lefts(platform.draws), (std::vector<int>{0, 20, 40, 60}));
    const int expected[4][3] = {{255, 255, 255}, {155, 255, 144}, {155, 255, 144}, {255, 255, 255}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(platform.draws[i].red, expected[i][0]) << i;
        EXPECT_EQ(platform.draws[i].green, expected[i][1]) << i;
        EXPECT_EQ(platform.draws[i].blue, expected[i][2]) << i;
    }
    platform.clearRecords();
    // The span is never closed, so the highlight ends with the text and the brightness is white
    // again.
    gfx.drawText(kFont, "【重要");
    platform.drawBox(0, 0, 1, 1, 0, false);
    EXPECT_EQ(platform.draws.back().red, 255) << "an open span ends with the text";
}

TEST_F(TextDrawingTest, RubyIsCentredOverItsBaseInTwoPasses) {
    // Base 漢 is 20 wide, the ruby かん 2 × 11 = 22: the base moves 1 px right, the ruby starts at
    // the group start, and the text goes on 22 px after it.
    EXPECT_EQ(gfx.drawText(kFont, "｜漢《かん》あ"), 22 + kFull);
    ASSERT_EQ(drawnText(), u"漢かんあ");
    EXPECT_EQ(box(platform.draws[0]), glyphBox(1, 0));
    // trunc(−0.55 × 34) = trunc(−18.7) = −18; the ruby cell is 18 wide and 15 high, drawn above
    // the base line.
    const int rubyY = -18 + 14; // trunc(0 − 0.55 × 34) + 14
    EXPECT_EQ(box(platform.draws[1]), (Box{-5, rubyY - 5, 13, rubyY + 10}));
    EXPECT_EQ(box(platform.draws[2]), (Box{6, rubyY - 5, 24, rubyY + 10}));
    EXPECT_EQ(box(platform.draws[3]), glyphBox(22, 0)) << "back on the line";

    // A wide base spreads a short ruby: base 40, ruby 11, gap (40 − 11) / 2 = 14.
    platform.clearRecords();
    // The ruby starts at (40 − 11) / 2 = 14.5, cut to 14, and the width is the base's 40.
    EXPECT_EQ(gfx.drawText(kFont, "｜漢字《か》"), 2 * kFull);
    EXPECT_EQ(drawnText(), u"漢字か");
    EXPECT_EQ(lefts(platform.draws), (std::vector<int>{0, 20, 14}));
}

TEST_F(TextDrawingTest, RubyBudgetComesFromTheBaseCharacters) {
    int budget = 2;
    // The base 漢 uses one unit and its ruby is drawn whole without cost; あ takes the second unit,
    // so い is not drawn.
    gfx.drawText(kFont, "｜漢《かん》あい", &budget);
    EXPECT_EQ(drawnText(), u"漢かんあ") << "the ruby of a drawn base is drawn whole";
    EXPECT_EQ(budget, 0);
    platform.clearRecords();
    budget = 0;
    gfx.drawText(kFont, "｜漢《かん》", &budget);
    EXPECT_TRUE(platform.draws.empty());
}

TEST_F(TextDrawingTest, RubyMarkupThatIsNotWellFormedIsHiddenAndNeverLoops) {
    struct Case {
        const char* text;
        std::u16string drawn;
        std::vector<int> lefts;
        int width;
    } cases[] = {
        {"《か》あ", u"かあ", {0, 20}, 2 * kFull},                    // no "｜": plain text
        {"漢》か", u"漢か", {0, 20}, 2 * kFull},                      // a lone "》"
        {"あ｜漢か", u"あ漢か", {0, 20, 40}, 3 * kFull},              // never closed
        {"あ｜漢《か", u"あ漢か", {0, 20, 40}, 3 * kFull},            // ruby never closed
        {"｜漢｜字《かん》", u"漢字かん", {0, 20, 6, 23}, 2 * kFull}, // nested "｜" is ignored
        {"｜漢《か《ん》", u"漢かん", {1, 0, 11}, 22},                // second "《" ignored
        {"｜", u"", {}, 0},
        {"｜《》", u"", {}, 0},
        {"｜漢》《かん》あ", u"漢かんあ", {1, 0, 11, 22}, 22 + kFull}, // "》" before "《" ignored
    };
    // The ruby cases that do close still centre the base: with かん wider than 漢 the base starts at
    // 1 and the width is 22.
    for (const Case& c : cases) {
        platform.clearRecords();
        EXPECT_EQ(gfx.drawText(kFont, c.text), c.width) << c.width;
        EXPECT_EQ(drawnText(), c.drawn) << c.width;
        EXPECT_EQ(lefts(platform.draws), c.lefts) << c.width;
    }
}

// Markup in any order, with stray bytes among it: every call ends, stays inside the text and draws
// only glyphs of the font.
TEST_F(TextDrawingTest, AnyMixOfMarkupAndBytesIsLaidOutSafely) {
    const char* const pieces[] = {"｜", "《", "》", "【", "】",   "あ",   "漢", "a",
                                  " ",  "/",  "[",  "]",  "\x82", "\xFF", "-"};
    // A fixed seed gives the same texts on every run. Each of the 2000 rounds joins up to 11
    // pieces, has a budget from 0 to 5, is right-aligned in a quarter of the rounds and has maxX
    // 30 in about a third.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        int length = static_cast<int>(next() % 12);
        for (int i = 0; i < length; ++i) text += pieces[next() % std::size(pieces)];
        platform.clearRecords();
        int budget = static_cast<int>(next() % 6);
        const bool rightAlign = next() % 4 == 0;
        const int maxX = next() % 3 == 0 ? 30 : -1;
        int width = gfx.drawText(kFont, text, &budget, true, rightAlign, maxX);
        // The width is checked by its size only, against one full-width advance per piece.
        EXPECT_LE(std::abs(width), length * kFull) << round;
        EXPECT_GE(budget, 0) << round;
        for (const DrawCall& call : platform.draws) {
            const RecordingPlatform::ImageInfo* info = platform.image(call.handle);
            ASSERT_NE(info, nullptr) << round;
            EXPECT_NE(info->source, 0) << "a glyph cut from the font sheet, round " << round;
        }
    }
}

TEST_F(TextDrawingTest, MaxXHoldsThePenBackBetweenCharacters) {
    // Eight characters would reach 160: from the sixth on the pen stays at 100, and only the last
    // character carries it past.
    EXPECT_EQ(gfx.drawText(kFont, "ああああああああ", nullptr, true, false, 100), 100 + kFull);
    EXPECT_EQ(lefts(platform.draws), (std::vector<int>{0, 20, 40, 60, 80, 100, 100, 100}));
}

TEST_F(TextDrawingTest, RightAlignedTextEndsAtX1AndKeepsItsBudget) {
    gfx.x1 = 200;
    // The text is measured first (3 × 20 = 60), so with x1 at 200 it starts at 140.
    gfx.drawText(kFont, "あいう", nullptr, true, true);
    EXPECT_EQ(lefts(platform.draws), (std::vector<int>{140, 160, 180}));

    platform.clearRecords();
    int budget = 2;
    // The measuring pass does not spend the budget, so two characters are drawn and the budget
    // ends at 0.
    gfx.drawText(kFont, "あいう", &budget, true, true);
    EXPECT_EQ(drawnText(), u"あい") << "measuring does not use up the budget";
    EXPECT_EQ(budget, 0);
}

TEST_F(TextDrawingTest, EasingMovesDrawnTextOnlyAndScalesChangeCellsAndAdvances) {
    gfx.edgeOffset = {-100, 40, 0, 0};
    gfx.easeStep = 2; // fast curve: half the offsets
    // easeStep 2 halves edgeOffset's first two entries to (−50, 20), and the returned width
    // includes the eased start: −50 + 20.
    EXPECT_EQ(gfx.drawText(kFont, "あ"), -50 + kFull);
    EXPECT_EQ(box(platform.draws[0]), glyphBox(-50, 20));
    EXPECT_EQ(gfx.drawText(kFont, "あ", nullptr, false), kFull) << "measuring ignores the easing";

    gfx.edgeOffset = {};
    gfx.drawScale = 2.0;
    gfx.textScale = 0.5;
    platform.clearRecords();
    // The advances stay at 20 and 10; the first cell's right edge is 0 + 0.5 × (34 × 2 − 5) =
    // 31.5, cut to 31, and its bottom is 68 − 5 = 63.
    EXPECT_EQ(gfx.drawText(kFont, "あa"), kFull + kHalf);
    // Right edge x + textScale × (cell × drawScale − 5), bottom y + cell × drawScale − 5.
    EXPECT_EQ(box(platform.draws[0]), (Box{-5, -5, 31, 63}));
}

TEST_F(TextDrawingTest, AMissingSheetDrawsNothingButStillLaysOut) {
    platform.missingFiles.insert("font\\image_font03_0.png");
    // With no sheet nothing is drawn, but the width is still laid out as 40.
    EXPECT_EQ(gfx.drawText(kFont, "あい"), 2 * kFull);
    EXPECT_TRUE(platform.draws.empty());
}

TEST_F(TextDrawingTest, TextLongerThanTheBufferIsCutAtACharacter) {
    std::string text;
    // 50 characters past kTextUnitCapacity: only the first kTextUnitCapacity are laid out and
    // drawn.
    for (size_t i = 0; i < Graphics02Font::kTextUnitCapacity + 50; ++i) text += "あ";
    EXPECT_EQ(gfx.drawText(kFont, text), static_cast<int>(Graphics02Font::kTextUnitCapacity) * kFull);
    EXPECT_EQ(platform.draws.size(), Graphics02Font::kTextUnitCapacity);
    EXPECT_EQ(gfx.drawText(kFont, "\x82"), kFull) << "a lone lead byte is one unknown character";
}

TEST_F(TextDrawingTest, NumbersArePaddedWithDimmedZerosOrRightAligned) {
    gfx.x1 = 10;
    gfx.y1 = 5;
    // Digits are drawn units first, right to left, each 17 apart: with x1 10 and five places the
    // units land at 10 + 4 × 17 = 78. The three padding zeros are tinted (102, 122) in red and
    // blue.
    gfx.drawNumber(1, 42, 5, true);
    ASSERT_EQ(platform.draws.size(), 5u);
    const int expectedDigit[5] = {2, 4, 0, 0, 0};
    const int expectedLeft[5] = {78, 61, 44, 27, 10};
    for (size_t i = 0; i < 5; ++i) {
        const DrawCall& call = platform.draws[i];
        EXPECT_EQ(digitOf(call), expectedDigit[i]) << i;
        EXPECT_EQ(box(call), (Box{expectedLeft[i], 5, expectedLeft[i] + 20, 33})) << i;
        bool dimmed = i >= 2;
        EXPECT_EQ(call.red, dimmed ? 102 : 255) << i;
        EXPECT_EQ(call.blue, dimmed ? 122 : 255) << i;
    }
    EXPECT_EQ(gfx.x1, 10);
    EXPECT_EQ(gfx.y1, 5);

    platform.clearRecords();
    // Without zero padding only the two digits are drawn, still right-aligned in the five-place
    // field.
    gfx.drawNumber(1, 42, 5, false);
    ASSERT_EQ(platform.draws.size(), 2u);
    EXPECT_EQ(platform.draws[0].x1, 78);
    EXPECT_EQ(platform.draws[1].x1, 61);
    EXPECT_EQ(platform.draws[1].red, 255);

    platform.clearRecords();
    // A field below zero sets no width, so the leftmost of the four digits lands at x1.
    gfx.drawNumber(1, 1234);
    EXPECT_EQ(platform.draws.size(), 4u);
    EXPECT_EQ(platform.draws.back().x1, 10) << "without a field the number starts at x1";
}

TEST_F(TextDrawingTest, ChangedDigitsRollOverSplitAtTheProgress) {
    // 19 → 20 at a quarter: both digits changed, the old ones take the top 7 of 28 pixels.
    gfx.drawNumber(1, 20, -1, false, 19, 1, 4);
    ASSERT_EQ(platform.draws.size(), 4u);
    const int digit[4] = {9, 1, 0, 2};
    const Box boxes[4] = {{17, 0, 37, 7}, {0, 0, 20, 7}, {17, 7, 37, 28}, {0, 7, 20, 28}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(digitOf(platform.draws[i]), digit[i]) << i;
        EXPECT_EQ(box(platform.draws[i]), boxes[i]) << i;
    }
    // 15 → 16: the tens stay whole.
    platform.clearRecords();
    // At 2 of 4 only the units change: the tens 1 is drawn whole, and the new units fill rows 14
    // to 28.
    gfx.drawNumber(1, 16, -1, false, 15, 2, 4);
    ASSERT_EQ(platform.draws.size(), 4u);
    EXPECT_EQ(box(platform.draws[1]), (Box{0, 0, 20, 28}));
    EXPECT_EQ(box(platform.draws[2]), (Box{17, 14, 37, 28}));
}

TEST_F(TextDrawingTest, NumbersOutOfRangeAreDrawnSafely) {
    gfx.drawNumber(-1, 5);
    gfx.drawNumber(Graphics05Number::kNumberFontCount, 5);
    EXPECT_TRUE(platform.draws.empty());

    // A negative value draws its magnitude, units first: 2, then 4.
    gfx.drawNumber(1, -42);
    ASSERT_EQ(platform.draws.size(), 2u) << "a negative value shows its magnitude";
    EXPECT_EQ(digitOf(platform.draws[0]), 2);
    EXPECT_EQ(digitOf(platform.draws[1]), 4);

    platform.clearRecords();
    // INT32_MIN draws 10 digits, its units digit 8 first, so the magnitude 2147483648 is formed
    // without overflow.
    gfx.drawNumber(1, INT32_MIN);
    EXPECT_EQ(platform.draws.size(), 10u);
    EXPECT_EQ(digitOf(platform.draws[0]), 8);

    platform.clearRecords();
    // A field of a million places is capped at kMaxDigits.
    gfx.drawNumber(1, 7, 1000000, true);
    EXPECT_EQ(static_cast<int>(platform.draws.size()), Graphics05Number::kMaxDigits);

    platform.clearRecords();
    gfx.drawNumber(1, 3, -1, false, 2, 1, 0); // no total: no roll, the new digit whole
    ASSERT_EQ(platform.draws.size(), 1u);
    EXPECT_EQ(digitOf(platform.draws[0]), 3);
    EXPECT_EQ(box(platform.draws[0]), (Box{0, 0, 20, 28}));
}

TEST_F(TextDrawingTest, NumberFontsLoadOnceAndRelease) {
    // A second draw with the same number font loads no sheet again.
    gfx.drawNumber(1, 5);
    gfx.drawNumber(1, 6);
    ASSERT_EQ(platform.imageLoads, (std::vector<std::string>{"font\\image_number_01.png"}));
    const RecordingPlatform::ImageInfo* seven = platform.image(tables->fontNumber[1].digitHandles[7]);
    ASSERT_NE(seven, nullptr);
    // Digit 7 is cut at 7 × digitWidth = 140 and is digitHeight 28 tall.
    EXPECT_EQ(seven->x, 140);
    EXPECT_EQ(seven->height, 28);
    // -1 releases every number font, deleting its digit images and clearing loaded.
    gfx.releaseNumberFonts(-1);
    EXPECT_FALSE(tables->fontNumber[1].loaded);
    EXPECT_TRUE(seven->deleted);
}

// A character is taken while the counter before it is below the limit. あ counts 1 and 、 brings the
// counter to 7, so with limit 3, 、 is taken but い is not. Once the text is finished with reportEnd
// on, the counter holds the total weight, and otherwise it is set to -1.
TEST(TextPrefixTest, PunctuationWeighsMoreAndTheCounterRunsOn) {
    Graphics02Font gfx;
    struct Case {
        const char* text;
        int counter;
        double limit;
        bool reportEnd;
        const char* prefix;
        int counterAfter;
        bool finished;
    } cases[] = {
        {"あ、い", 0, 3, true, "あ、", -1, false}, // w: 1, then 7
        {"あ、い", 2, 3, true, "あ", -1, false},
        {"あ、い", 0, 100, true, "あ、い", 8, true},
        {"あ。…い", 0, 100, true, "あ。…い", 19, true},
        {"ab", 0, 1, false, "a", 0, false},                  // without reportEnd the counter stays
        {"あい", -1, 100, true, "", -1, false},              // -1: nothing of this line yet
        {"\xB1\xB2\x82", 0, 2, true, "\xB1\xB2", -1, false}, // half-width kana are single bytes
        {"\x82", 0, 9, true, "\x82", 1, true},               // a lead byte at the end is copied alone
    };
    for (const Case& c : cases) {
        int counter = c.counter;
        // finished starts as the opposite of the expected value, so the check shows the call
        // really wrote it.
        bool finished = !c.finished;
        std::string prefix = gfx.textPrefix(c.text, &counter, c.limit, c.reportEnd, &finished);
        EXPECT_EQ(prefix, c.prefix) << c.limit << " " << c.counter;
        EXPECT_EQ(counter, c.counterAfter) << c.limit << " " << c.counter;
        if (c.reportEnd && c.counter != -1) {
            EXPECT_EQ(finished, c.finished) << c.limit << " " << c.counter;
        }
    }
    // One counter shared by the lines of a message: the second line goes on from the first.
    int counter = 0;
    bool finished = false;
    EXPECT_EQ(gfx.textPrefix("ab", &counter, 3, true, &finished), "ab");
    EXPECT_EQ(gfx.textPrefix("cd", &counter, 3, true, &finished), "c");
    EXPECT_EQ(gfx.textPrefix("ef", &counter, 3, true, &finished), "");
}

TEST(TextLineListTest, SplitsAtBrAndDropsEmptyAndDashLines) {
    TextLineList list;
    // A new list starts with valueA 16, valueB -1 and no text.
    EXPECT_EQ(list.valueA, 16);
    EXPECT_EQ(list.valueB, -1);
    EXPECT_FALSE(list.hasText);
    // The text is split at each <br>; empty and "-" pieces are dropped, while the raw text and
    // both values are stored as given.
    list.setText("one<br><br>-<br>two<br>-", 3, 4);
    EXPECT_EQ(list.lines, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(list.text, "one<br><br>-<br>two<br>-");
    EXPECT_EQ(list.valueA, 3);
    EXPECT_EQ(list.valueB, 4);
    EXPECT_TRUE(list.hasText);
    // A lone "-" gives no lines, yet hasText is still true.
    list.setText("-", 0, 0);
    EXPECT_TRUE(list.lines.empty());
    EXPECT_TRUE(list.hasText);
}

} // namespace
