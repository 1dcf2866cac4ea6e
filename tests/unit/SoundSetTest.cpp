/*
 * Tests the SoundSet calls that reach all three players: applyMute, stopAll, and their behaviour
 * before bind. applyMute reads save->system.muteAll when it is called. Muting zeroes music and
 * jingles and makes new effects silent, and unmuting restores their levels at once without waiting
 * for a frame.
 */
#include "support/SoundFixture.h"

namespace {

class SoundSetTest : public SoundFixture {};

TEST_F(SoundSetTest, MuteSilencesAllThreeAndUnmuteRestoresMusicAndJinglesAtOnce) {
    bgmRow(3);
    meRow(2);
    seRow(5);
    bind();
    sound.bgm.play(3, true);
    sound.me.play(2, GadgetSoundMe::kUntilStopped);
    int music = tables->soundBgm[3].handle;
    int jingle = tables->soundMe[2].handle;
    EXPECT_EQ(volumeOf(music), 127);
    EXPECT_EQ(volumeOf(jingle), 255);

    save->system.muteAll = 1;
    sound.applyMute();
    EXPECT_EQ(volumeOf(music), 0);
    EXPECT_EQ(volumeOf(jingle), 0);
    sound.se.play(5, 1.0);
    EXPECT_EQ(volumeOf(tables->soundSe[5].handle), 0);
    frames(5);
    EXPECT_EQ(volumeOf(music), 0);
    EXPECT_EQ(volumeOf(jingle), 0);
    // With mute honoured the level is 0; when mute is ignored, setting 100 gives the full 255.
    for (bool honour : {true, false}) EXPECT_EQ(sound.bgm.volumeFromSetting(100, honour), honour ? 0 : 255);

    save->system.muteAll = 0;
    sound.applyMute();
    EXPECT_EQ(volumeOf(music), 127);
    EXPECT_EQ(volumeOf(jingle), 255);
    sound.se.play(5, 1.0);
    EXPECT_EQ(volumeOf(tables->soundSe[5].handle), 178);
}

TEST_F(SoundSetTest, StopAllStopsEffectsThenMusicThenJingles) {
    bgmRow(3);
    meRow(2);
    seRow(5);
    bind();
    sound.se.play(5, 1.0);
    sound.bgm.play(3, true);
    sound.me.play(2, 10);
    int effect = tables->soundSe[5].handle;
    int music = tables->soundBgm[3].handle;
    int jingle = tables->soundMe[2].handle;
    platform.clearRecords();

    sound.stopAll();
    std::vector<int> order;
    for (const auto& call : platform.soundCalls) order.push_back(call.handle);
    // The jingle gets two calls and is deleted at once, while the music is only stopped.
    EXPECT_EQ(order, (std::vector<int>{effect, music, jingle, jingle}));
    EXPECT_TRUE(deleted(effect));
    EXPECT_FALSE(playing(music));
    EXPECT_TRUE(deleted(jingle));
    EXPECT_EQ(sound.bgm.currentTrack, 0);

    // The music is released by the next frame; playing it again starts it afresh.
    frames(1);
    EXPECT_TRUE(deleted(music));
    sound.bgm.play(3, true);
    EXPECT_TRUE(playing(tables->soundBgm[3].handle));
}

TEST_F(SoundSetTest, UnboundPlayersDoNothing) {
    bgmRow(3);
    // bind is never called, so none of these calls may reach the platform.
    sound.bgm.play(3, true);
    sound.se.play(3, 1.0);
    sound.me.play(3, 10);
    sound.applyMute();
    sound.stopAll();
    frames(3);
    EXPECT_TRUE(platform.soundCalls.empty());
}

} // namespace
