/*
 * Tests the sound effect player. play(number, scale) loads a resource\\se\\seNNN.ogg file once,
 * not in the background, and plays it from the top without looping on every call. Its volume comes
 * from the effect setting, the scale factor and the row's volume. A failed load is remembered
 * until release, release(-1) frees every handle, and invalid numbers are ignored.
 */
#include "support/SoundFixture.h"

#include <string>

namespace {

class SoundSeTest : public SoundFixture {
  protected:
    GadgetSoundSe& se() { return sound.se; }
    int handleOf(int effect) const { return tables->soundSe[static_cast<size_t>(effect)].handle; }
};

TEST_F(SoundSeTest, VolumeFromSettingScaleAndRecord) {
    struct Case {
        int setting;
        double scale;
        int recordVolume, expected;
    } cases[] = {
        {1, 1.0, 100, 1},   // 2 -> trunc(1.4) = 1
        {1, 0.8, 100, 1},   // trunc(0.8) = 0, but a positive setting is never silent
        {1, 1.0, 0, 1},     //
        {40, 1.0, 100, 71}, // 102 -> 71
        {40, 0.8, 50, 28},  // 71 * 0.8 = 56.8 -> 56 -> 28
        {100, 1.0, 100, 178}, {0, 1.0, 100, 0},      {100, 10.0, 100, 255}, // a large factor stays in range
        {100, -2.0, 100, 1},  {100, 1.0, 1000, 255},
    };
    // Effects take setting * 255 / 100 times 0.7, then the scale, then the row volume as a
    // percent, each step truncated and capped at 255. Setting 100 gives 178.5, so 178. A positive
    // setting gives at least 1, even with a negative scale.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setting) + " " + std::to_string(c.scale) + " " +
                     std::to_string(c.recordVolume));
        reset();
        save->system.seVolume = c.setting;
        seRow(5, c.recordVolume);
        bind();
        se().play(5, c.scale);
        auto volumes = calls(Kind::Volume);
        ASSERT_EQ(volumes.size(), 1u);
        EXPECT_EQ(volumes[0].value, c.expected);
    }
}

TEST_F(SoundSeTest, LoadsOnceAndPlaysEveryTimeFromTheTop) {
    seRow(5);
    bind();
    se().play(5, 1.0);
    se().play(5, 1.0);

    auto loads = calls(Kind::Load);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].path, "resource\\se\\se005.ogg");
    EXPECT_FALSE(loads[0].background);
    auto plays = calls(Kind::Play);
    ASSERT_EQ(plays.size(), 2u); // twice in one frame is heard twice
    for (const auto& play : plays) {
        EXPECT_EQ(play.handle, handleOf(5));
        EXPECT_FALSE(play.loop);
        EXPECT_TRUE(play.fromTop);
    }
}

TEST_F(SoundSeTest, AMissingFileStaysSilentAndIsNotLoadedAgain) {
    seRow(6);
    platform.missingFiles.insert("resource\\se\\se006.ogg");
    bind();
    se().play(6, 1.0);
    se().play(6, 1.0);
    EXPECT_EQ(calls(Kind::Load).size(), 1u);
    EXPECT_TRUE(calls(Kind::Play).empty());
    // The negative handle records the failure, which is why the second play loaded nothing.
    EXPECT_LT(handleOf(6), 0);

    // Releasing forgets the failure: the file may be there by the next try.
    se().release(6);
    EXPECT_EQ(handleOf(6), 0);
}

TEST_F(SoundSeTest, ReleaseDeletesOneOrEveryHandle) {
    seRow(1);
    seRow(2);
    seRow(3);
    bind();
    for (int effect : {1, 2, 3}) se().play(effect, 1.0);
    int first = handleOf(1), second = handleOf(2), third = handleOf(3);

    se().release(2);
    EXPECT_TRUE(deleted(second));
    EXPECT_FALSE(deleted(first));
    EXPECT_EQ(handleOf(2), 0);

    se().release(-1);
    EXPECT_TRUE(deleted(first));
    EXPECT_TRUE(deleted(third));
    EXPECT_EQ(handleOf(1), 0);
    EXPECT_EQ(handleOf(3), 0);

    // Three earlier loads plus this one make four.
    se().play(1, 1.0); // loaded anew
    EXPECT_EQ(calls(Kind::Load).size(), 4u);
}

TEST_F(SoundSeTest, NumbersOutsideTheTableOrInvalidRowsPlayNothing) {
    seRow(119);
    bind();
    for (int effect : {120, 121, -1, -50, 7}) {
        se().play(effect, 1.0);
        // release(-1) frees every handle, so 500 is passed instead as another number that must do
        // nothing.
        se().release(effect == -1 ? 500 : effect);
    }
    EXPECT_TRUE(platform.soundCalls.empty());
    se().play(119, 1.0);
    EXPECT_EQ(calls(Kind::Play).size(), 1u);
}

} // namespace
