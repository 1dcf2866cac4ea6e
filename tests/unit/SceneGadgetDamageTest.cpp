// The battle numbers: points as a rising text, other kinds as digits that bounce up one after
// the other, all fading in their last frames.
#include "support/SceneGadgetFixture.h"

#include <vector>

namespace {

class SceneGadgetDamageTest : public SceneGadgetFixture {
  protected:
    // Fonts 6, 7 and 8 get digits 20 high and 16 wide; the expected numbers below follow from
    // these, such as a two-height rise of 40 pixels and a scale-2 digit 32 wide.
    void SetUp() override {
        SceneGadgetFixture::SetUp();
        for (int font : {6, 7, 8}) {
            FontNumberRecord& record = tables->fontNumber[static_cast<size_t>(font)];
            record.valid = true;
            record.digitHeight = 20; // height
            record.digitWidth = 16;  // width
        }
    }
    SceneGadgetDamage& damage() { return gadgets->damage; }

    void age(int frames) {
        for (int i = 0; i < frames; ++i) damage().ageNumbers();
    }
    // The digit draws of one frame as (digit, x, y).
    std::vector<std::vector<int>> drawDigits(int font) {
        // Clearing first limits the match to this frame's draws; a draw counts as a digit only
        // when the font is loaded and its handle is one of that font's ten digit handles.
        platform.clearRecords();
        damage().drawNumbers();
        const FontNumberRecord& record = tables->fontNumber[static_cast<size_t>(font)];
        std::vector<std::vector<int>> found;
        for (const auto& d : platform.draws)
            for (int digit = 0; digit < 10; ++digit)
                if (record.loaded && d.handle == record.digitHandles[static_cast<size_t>(digit)])
                    found.push_back({digit, d.x1, d.y1});
        return found;
    }
};

TEST_F(SceneGadgetDamageTest, PointsAreWrittenAsTextWithTheirValue) {
    EXPECT_TRUE(SceneGadgetDamage::pointsText(120) == "120点");
    EXPECT_TRUE(SceneGadgetDamage::pointsText(-5) == "-5点");

    damage().addNumber(400, 300, 120, SceneGadgetDamage::kPointsKind, 0, 1);
    for (int font : {6, 7, 8}) EXPECT_TRUE(drawDigits(font).empty()) << "no digit images for points";
}

TEST_F(SceneGadgetDamageTest, DigitsStartTwoFramesApartAndRiseToTwiceTheirHeight) {
    // Kind 0 uses font 6, and the 7 is kept as the entry's extra field.
    damage().addNumber(400, 300, 120, 0, 7, 1);
    ASSERT_EQ(damage().entries().size(), 1u);
    EXPECT_EQ(damage().entries()[0].extra, 7);

    // Centred on x = 400, 28 pixels apart.
    auto digits = drawDigits(6);
    ASSERT_EQ(digits.size(), 1u) << "only the first digit has started";
    // Three digits 28 apart and centred on 400 start at 400 - 1.5 × 28 = 358, so the last one sits
    // at 358 + 56; y is still 300 because the rise starts at 0.
    EXPECT_EQ(digits[0], (std::vector<int>{1, 358, 300}));
    age(2);
    EXPECT_EQ(drawDigits(6).size(), 2u);
    age(2);
    digits = drawDigits(6);
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[1][0], 2);
    EXPECT_EQ(digits[2][0], 0);
    EXPECT_EQ(digits[2][1], 358 + 56);

    // After 44 frames the last digit, which started 4 frames late, is at t = 40, so each digit is
    // raised 2 × 20 = 40 pixels.
    age(40); // every digit is past t = 30: two font heights up
    for (const auto& d : drawDigits(6)) EXPECT_EQ(d[2], 300 - 40);
}

TEST_F(SceneGadgetDamageTest, KindsChooseTheirNumberFontAndNumbersFadeAtTheEndOfTheirLife) {
    struct Case {
        int kind, font;
    };
    for (const Case& c : std::vector<Case>{{0, 6}, {3, 6}, {1, 8}, {4, 7}, {2, 0}, {5, 0}, {-1, 0}})
        EXPECT_EQ(SceneGadgetDamage::numberFont(c.kind), c.font) << "kind " << c.kind;

    damage().addNumber(100, 100, 5, 1, 0, 2);
    // Kind 1 with scale 2 draws digit 5 in font 8; the alpha is the remaining timer of 4 scaled by
    // 255 / 7.5.
    age(56); // timer 4
    platform.clearRecords();
    damage().drawNumbers();
    auto digits = drawsOf(tables->fontNumber[8].digitHandles[5]);
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_EQ(digits[0].blendParam, 136); // 4 × 255 / 7.5
    EXPECT_EQ(digits[0].x2 - digits[0].x1, 32) << "scale 2";

    age(4);
    EXPECT_TRUE(damage().entries().empty());
}

TEST_F(SceneGadgetDamageTest, RiseFollowsTheBounceThenClimbsLinearly) {
    // From these cases, t is 60 minus the timer minus two per digit index. Below 0 it gives -1,
    // from 0 to 15 it stays within 0 and 1, then it climbs linearly to 2 at t = 30, so t = 21
    // gives 1 + 6/15 = 1.4.
    EXPECT_EQ(SceneGadgetDamage::digitRise(60, 0), 0);
    EXPECT_EQ(SceneGadgetDamage::digitRise(60, 1), -1) << "not started";
    EXPECT_DOUBLE_EQ(SceneGadgetDamage::digitRise(45, 0), 1);
    EXPECT_DOUBLE_EQ(SceneGadgetDamage::digitRise(37, 1), 1.4); // t = 21
    EXPECT_DOUBLE_EQ(SceneGadgetDamage::digitRise(30, 0), 2);
    EXPECT_DOUBLE_EQ(SceneGadgetDamage::digitRise(1, 4), 2);
    for (int timer = 60; timer >= 45; --timer) {
        double rise = SceneGadgetDamage::digitRise(timer, 0);
        EXPECT_GE(rise, 0);
        EXPECT_LE(rise, 1);
    }
}

} // namespace
