/*
 * Tests the jingle player. play(number, length) loads a resource\\me\\meNNN.ogg file looping at
 * full level and holds it for the given number of frames. It then fades the jingle over 100 frames
 * and releases it. kUntilStopped holds it until stop. Asking for the playing jingle again only
 * changes its length or lifts its fade, another jingle stops the first at once, and invalid
 * numbers are ignored.
 */
#include "support/SoundFixture.h"

namespace {

class SoundMeTest : public SoundFixture {
  protected:
    GadgetSoundMe& me() { return sound.me; }
    int handleOf(int jingle) const { return tables->soundMe[static_cast<size_t>(jingle)].handle; }
};

TEST_F(SoundMeTest, LengthNPlaysFullForNFramesThenFadesOverAHundredAndIsReleased) {
    meRow(2);
    bind();
    me().play(2, 3);
    int handle = handleOf(2);
    ASSERT_GT(handle, 0);
    auto loads = calls(Kind::Load);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].path, "resource\\me\\me002.ogg");
    EXPECT_TRUE(platform.sound(handle)->looping);
    EXPECT_EQ(volumeOf(handle), 255);

    frames(3);
    EXPECT_EQ(volumeOf(handle), 255);
    // The first fade frame sets level 99, so 255 * 99 / 100 = 252.
    frames(1);
    EXPECT_EQ(volumeOf(handle), 255 * 99 / 100);
    frames(98);
    EXPECT_EQ(volumeOf(handle), 2); // fade level 1
    EXPECT_FALSE(deleted(handle));
    frames(1); // the hundredth frame of the fade
    EXPECT_TRUE(deleted(handle));
    EXPECT_EQ(handleOf(2), 0);
}

TEST_F(SoundMeTest, LengthMinusOneLoopsUntilStopped) {
    meRow(4);
    bind();
    // The jingle stays at full level through 1000 frames and starts its fade only when stop is
    // called.
    me().play(4, GadgetSoundMe::kUntilStopped);
    int handle = handleOf(4);
    frames(1000);
    EXPECT_TRUE(playing(handle));
    EXPECT_EQ(volumeOf(handle), 255);

    me().stop(4);
    frames(99);
    EXPECT_EQ(volumeOf(handle), 2);
    frames(1);
    EXPECT_TRUE(deleted(handle));
}

TEST_F(SoundMeTest, AnotherJingleStopsTheFirstAtOnceButTheSameOneOnlyTakesTheNewLength) {
    meRow(1);
    meRow(2);
    bind();
    me().play(1, 10);
    int first = handleOf(1);
    // The same jingle reloads nothing and only takes the new length.
    me().play(1, 500);
    EXPECT_EQ(calls(Kind::Load).size(), 1u);
    EXPECT_EQ(tables->soundMe[1].playLength, 500);

    me().play(2, 10);
    EXPECT_TRUE(deleted(first));
    EXPECT_EQ(handleOf(1), 0);
    EXPECT_TRUE(playing(handleOf(2)));

    me().play(0, 0); // 0 stops all at once
    EXPECT_EQ(handleOf(2), 0);
}

TEST_F(SoundMeTest, AskedAgainWhileFadingItComesBackToFullLevel) {
    meRow(2);
    bind();
    // Length 0 starts the fade at once. After 40 frames the level is 60, so 255 * 60 / 100 = 153.
    me().play(2, 0);
    frames(40);
    int handle = handleOf(2);
    EXPECT_EQ(volumeOf(handle), 255 * 60 / 100);

    me().play(2, GadgetSoundMe::kUntilStopped);
    frames(300);
    EXPECT_EQ(volumeOf(handle), 255);
    EXPECT_FALSE(deleted(handle));

    // The same after a stop.
    me().stop(2);
    frames(70);
    me().play(2, 5);
    frames(5);
    EXPECT_EQ(volumeOf(handle), 255);
    EXPECT_EQ(calls(Kind::Load).size(), 1u);
}

TEST_F(SoundMeTest, VolumeFollowsTheBgmSettingUntilAnMeVolumeIsStored) {
    struct Case {
        int bgmSetting, meSetting, recordVolume, expected;
    } cases[] = {
        {40, 0, 100, 102},                  // nothing stored: the jingles follow the music setting
        {40, 0, 50, 51},    {0, 0, 100, 0}, // music off, jingles off
        {40, 60, 100, 153}, {1, 0, 100, 2},
    };
    // Jingles take setting * 255 / 100 with no halving, so 40 gives 102 and 1 gives 2. A stored
    // meVolume of 60 replaces the music setting and gives 153.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bgmSetting * 1000 + c.meSetting);
        reset();
        save->system.bgmVolume = c.bgmSetting;
        save->system.meVolume = c.meSetting;
        meRow(3, c.recordVolume);
        bind();
        me().play(3, 10);
        EXPECT_EQ(volumeOf(handleOf(3)), c.expected);
    }
}

TEST_F(SoundMeTest, AMissingFileRunsItsCourseSilently) {
    meRow(5);
    platform.missingFiles.insert("resource\\me\\me005.ogg");
    bind();
    me().play(5, 2);
    // A failed load leaves a negative handle. After the 2 frames and the 100-frame fade, the
    // handle goes back to 0.
    EXPECT_LT(handleOf(5), 0);
    EXPECT_TRUE(calls(Kind::Play).empty());
    frames(102);
    EXPECT_EQ(handleOf(5), 0);
    EXPECT_EQ(platform.soundCalls.size(), 1u); // the load; nothing is asked of a failed handle
}

TEST_F(SoundMeTest, NumbersOutsideTheTableOrInvalidRowsPlayNothing) {
    meRow(14);
    bind();
    for (int jingle : {15, 16, -1, -9, 7}) {
        me().play(jingle, 10);
        // stop gets 99 in place of -1, and that number must also do nothing.
        me().stop(jingle == -1 ? 99 : jingle);
    }
    frames(2);
    EXPECT_TRUE(platform.soundCalls.empty());
    me().play(14, 10);
    EXPECT_EQ(calls(Kind::Play).size(), 1u);
}

} // namespace
