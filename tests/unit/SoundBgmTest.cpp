/*
 * Tests the background music player of the sound set against the recording platform of
 * SoundFixture. Each test adds table rows with bgmRow and binds the players. It then drives play,
 * fadeOutOrStop, preload and frame, and reads the recorded platform calls, handle states and
 * volumes. The rules shown are these. A track loads in the background from a bgm\\bgmNNN.ogg path
 * and loops, and asking for the current track again does nothing. An old track is stopped at once
 * but released only on the next frame, and fades last 100 frames. Preloaded tracks are not
 * released by frames, and numbers outside the table or invalid rows are ignored.
 */
#include "support/SoundFixture.h"

#include <string>

namespace {

class SoundBgmTest : public SoundFixture {
  protected:
    GadgetSoundBgm& bgm() { return sound.bgm; }
    // Reads the handle straight from the table row; it is 0 once the track has been released.
    int handleOf(int track) const { return tables->soundBgm[static_cast<size_t>(track)].handle; }
};

TEST_F(SoundBgmTest, PlayLoadsTheTrackInTheBackgroundAndLoopsIt) {
    bgmRow(3);
    bind();
    bgm().play(3, true);

    auto loads = calls(Kind::Load);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].path, "bgm\\bgm003.ogg");
    EXPECT_TRUE(loads[0].background);
    int handle = handleOf(3);
    ASSERT_GT(handle, 0);
    EXPECT_TRUE(playing(handle));
    EXPECT_TRUE(platform.sound(handle)->looping);
    EXPECT_EQ(bgm().currentTrack, 3);
    EXPECT_EQ(volumeOf(handle), 127); // half the full 255 for the music
    EXPECT_TRUE(tables->soundBgm[3].playing);
    EXPECT_EQ(tables->soundBgm[3].fadeLevel, 100);

    // The same track again: nothing happens at all, so it does not restart.
    platform.clearRecords();
    bgm().play(3, true);
    // The other top flag does not force a restart either.
    bgm().play(3, false);
    EXPECT_TRUE(platform.soundCalls.empty());
    EXPECT_TRUE(playing(handle));
}

TEST_F(SoundBgmTest, SwitchingStopsTheOldTrackAtOnceAndReleasesItNextFrame) {
    bgmRow(3);
    bgmRow(4);
    bind();
    bgm().play(3, true);
    int first = handleOf(3);
    platform.clearRecords();

    // The Stop of the old handle must be the first platform call, before anything for track 4, and
    // it leaves that handle's volume at 0.
    bgm().play(4, true);
    ASSERT_FALSE(platform.soundCalls.empty());
    EXPECT_EQ(platform.soundCalls[0].kind, Kind::Stop);
    EXPECT_EQ(platform.soundCalls[0].handle, first);
    EXPECT_FALSE(playing(first));
    EXPECT_EQ(volumeOf(first), 0);
    EXPECT_TRUE(playing(handleOf(4)));
    EXPECT_EQ(bgm().currentTrack, 4);

    // The old handle is released only on this frame, so it still exists until here.
    bgm().frame();
    EXPECT_TRUE(deleted(first));
    EXPECT_EQ(handleOf(3), 0);
    EXPECT_TRUE(playing(handleOf(4)));
}

TEST_F(SoundBgmTest, FadeOutOfEveryTrackTakesAHundredFrames) {
    bgmRow(3);
    bind();
    bgm().play(3, true);
    int handle = handleOf(3);

    // -1 fades every track. currentTrack drops to 0 at once while the sound goes on fading.
    bgm().fadeOutOrStop(-1, true);
    EXPECT_EQ(bgm().currentTrack, 0);
    EXPECT_TRUE(playing(handle)); // still heard while it fades

    for (int i = 0; i < 50; ++i) bgm().frame();
    // After 50 frames the fade level is 50, so 127 * 50 / 100 = 63 by integer division.
    EXPECT_EQ(volumeOf(handle), 127 * 50 / 100);
    for (int i = 0; i < 49; ++i) bgm().frame();
    // At fade level 1, 127 * 1 / 100 truncates to 1, the last audible step before the hundredth
    // frame stops it.
    EXPECT_EQ(volumeOf(handle), 1);
    EXPECT_TRUE(playing(handle));
    EXPECT_FALSE(deleted(handle));

    bgm().frame(); // the hundredth
    EXPECT_FALSE(playing(handle));
    EXPECT_TRUE(deleted(handle));
    EXPECT_EQ(handleOf(3), 0);
}

TEST_F(SoundBgmTest, StopAtOnceAndStoppingTheCurrentTrackLetsItPlayAgain) {
    bgmRow(3);
    bind();
    bgm().play(3, true);
    int first = handleOf(3);

    // With false the track stops without a fade. Because it was current, currentTrack drops to 0,
    // so the same number later counts as a new request.
    bgm().fadeOutOrStop(3, false);
    EXPECT_FALSE(playing(first));
    EXPECT_EQ(bgm().currentTrack, 0);
    bgm().frame();
    EXPECT_TRUE(deleted(first));

    bgm().play(3, true);
    EXPECT_TRUE(playing(handleOf(3)));
    EXPECT_EQ(bgm().currentTrack, 3);
}

TEST_F(SoundBgmTest, TrackZeroSilencesEveryTrackAndTheNextFrameStopsThem) {
    bgmRow(3);
    bind();
    bgm().play(3, true);
    int handle = handleOf(3);

    // Track 0 sets the volume to 0 at once; the stop and release wait for the next frame.
    bgm().play(0, true);
    EXPECT_EQ(bgm().currentTrack, 0);
    EXPECT_EQ(volumeOf(handle), 0);
    bgm().frame();
    EXPECT_FALSE(playing(handle));
    EXPECT_TRUE(deleted(handle));
}

TEST_F(SoundBgmTest, LibraryVolumeFollowsSettingFadeAndTrackVolume) {
    struct Case {
        int setting, trackVolume, expected;
    } cases[] = {
        {1, 100, 1},                                    // trunc(trunc(2 * 0.5) * ...): at most 1
        {1, 50, 0},                                     //
        {40, 80, 40},                                   // 102 -> 51 -> 40
        {40, 100, 51},                                  //
        {100, 100, 127},  {0, 100, 0}, {250, 100, 127}, // a file with a setting out of range stays in range
        {100, 1000, 255},
    };
    // Expected levels follow setting * 255 / 100, halved for music, then scaled by the track
    // volume as a percent, each step truncated. A track volume of 1000 at setting 100 gives 127 *
    // 10 = 1270, capped at 255. A setting of 250 gives the same 127 as 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setting) + " " + std::to_string(c.trackVolume));
        // Each case starts from reset() and binds again, so the new setting and row are the ones
        // read.
        reset();
        save->system.bgmVolume = c.setting;
        bgmRow(3, c.trackVolume);
        bind();
        bgm().play(3, true);
        EXPECT_EQ(volumeOf(handleOf(3)), c.expected);
    }
}

TEST_F(SoundBgmTest, StartPositionAndTheTwoLoopKinds) {
    struct Case {
        bool topFlag;
        int loopValue, loopKind;
        std::vector<Kind> expected;
    } cases[] = {
        {true, 0, 0, {Kind::Stop, Kind::Play}},
        {true, 101769, 0, {Kind::Stop, Kind::LoopSamples, Kind::Play}},
        {true, 2500, 1, {Kind::Stop, Kind::LoopMilliseconds, Kind::Play}},
        {false, 101769, 0, {Kind::Stop, Kind::Stop, Kind::Position, Kind::LoopSamples, Kind::Play}},
        {false, 0, 7, {Kind::Stop, Kind::Stop, Kind::Position, Kind::Play}},
    };
    // Load and Volume calls are filtered out, so only the order of Stop, Position, loop and Play
    // calls is compared. A false top flag adds a second Stop and a Position to startPosition
    // before the loop call. Loop kind 0 sends samples and kind 1 milliseconds, and with a loop
    // value of 0 no loop call is made.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.topFlag) + " " + std::to_string(c.loopValue));
        reset();
        SoundBgmRecord& row = bgmRow(3);
        row.startPosition = 44100;
        row.loopValue = c.loopValue;
        row.secondLoopSetting = c.loopKind;
        bind();
        bgm().play(3, c.topFlag);

        std::vector<Kind> seen;
        for (const auto& call : platform.soundCalls)
            if (call.kind != Kind::Load && call.kind != Kind::Volume) seen.push_back(call.kind);
        EXPECT_EQ(seen, c.expected);
        for (const auto& call : platform.soundCalls) {
            if (call.kind == Kind::Position) {
                EXPECT_EQ(call.value, 44100);
            }
            if (call.kind == Kind::LoopSamples || call.kind == Kind::LoopMilliseconds) {
                EXPECT_EQ(call.value, c.loopValue);
            }
            if (call.kind == Kind::Play) {
                EXPECT_TRUE(call.loop);
                EXPECT_EQ(call.fromTop, c.topFlag);
            }
        }
        if (!c.topFlag) {
            EXPECT_EQ(platform.sound(handleOf(3))->position, 44100);
        }
    }
}

TEST_F(SoundBgmTest, WaitsForABackgroundLoadAndGivesUpOnAFailedOne) {
    bgmRow(3);
    bgmRow(5);
    // The platform reports the load as running for three polls, and play must wait for it to
    // finish before the track plays.
    platform.backgroundLoadPolls = 3;
    platform.missingFiles.insert("bgm\\bgm005.ogg");
    bind();

    bgm().play(3, true);
    EXPECT_EQ(platform.soundLoadState(handleOf(3)), 0);
    EXPECT_TRUE(playing(handleOf(3)));

    platform.clearRecords();
    // Track 5's file is missing. The failed handle is deleted and the row's handle reset to 0, yet
    // track 5 stays current with no Play call.
    bgm().play(5, true);
    auto loads = calls(Kind::Load);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(deleted(loads[0].handle));
    EXPECT_EQ(handleOf(5), 0);
    EXPECT_TRUE(calls(Kind::Play).empty());
    EXPECT_EQ(bgm().currentTrack, 5);
    EXPECT_FALSE(tables->soundBgm[5].playing);

    // The failed track is current: asking again does nothing until another track is asked for.
    platform.clearRecords();
    bgm().play(5, true);
    EXPECT_TRUE(platform.soundCalls.empty());
    // Asking for track 0 in between clears the current track, so track 5 is tried again with one
    // new Load.
    bgm().play(0, true);
    bgm().play(5, true);
    EXPECT_EQ(calls(Kind::Load).size(), 1u);
}

TEST_F(SoundBgmTest, ALoadThatNeverEndsStopsTheWaitAndLeavesThePlayRequestWithThePlatform) {
    bgmRow(3);
    // This load never finishes. The 20 ms wait set below makes play stop waiting yet still send
    // Play, which leaves the load state at 1.
    platform.backgroundLoadPolls = 1 << 30;
    bind();
    bgm().loadWaitMilliseconds = 20;

    bgm().play(3, true);
    int handle = handleOf(3);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(platform.soundLoadState(handle), 1);
    EXPECT_EQ(calls(Kind::Play).size(), 1u);
    EXPECT_EQ(bgm().currentTrack, 3);
}

TEST_F(SoundBgmTest, PreloadedTracksLoadOnePerFrameAndAreNeverReleased) {
    bgmRow(3);
    bgmRow(7).preload = true;
    bgmRow(8).preload = true;
    bind();
    EXPECT_TRUE(calls(Kind::Load).empty());

    // Nothing loads at bind. The first frame loads only track 7, and track 8 follows on a later
    // frame.
    bgm().frame();
    auto loads = calls(Kind::Load);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].path, "bgm\\bgm007.ogg");
    EXPECT_TRUE(loads[0].background);
    EXPECT_TRUE(tables->soundBgm[7].preloaded);
    bgm().frame();
    bgm().frame();
    loads = calls(Kind::Load);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].path, "bgm\\bgm008.ogg");

    int preloaded = handleOf(7);
    // A preloaded track plays from its existing handle, with no new load and no wait.
    bgm().play(7, true);
    EXPECT_EQ(calls(Kind::Load).size(), 2u); // no wait, no second load
    EXPECT_TRUE(playing(preloaded));

    bgm().play(3, true);
    // 200 frames cover any fade. The preloaded handle is stopped but kept in its row, and only
    // track 3 needed a load.
    for (int i = 0; i < 200; ++i) bgm().frame();
    EXPECT_FALSE(playing(preloaded));
    EXPECT_FALSE(deleted(preloaded));
    EXPECT_EQ(handleOf(7), preloaded);
    EXPECT_EQ(calls(Kind::Load).size(), 3u); // track 3 only
}

TEST_F(SoundBgmTest, PreloadOnRequestKeepsTheTrack) {
    bgmRow(37);
    bind();
    // preload on request loads a single track in the background. After 120 frames it is still
    // held, and play uses it without loading again.
    bgm().preload(37);
    int handle = handleOf(37);
    ASSERT_GT(handle, 0);
    EXPECT_TRUE(calls(Kind::Load)[0].background);
    for (int i = 0; i < 120; ++i) bgm().frame();
    EXPECT_FALSE(deleted(handle));
    bgm().play(37, true);
    EXPECT_EQ(calls(Kind::Load).size(), 1u);
    EXPECT_TRUE(playing(handle));
}

TEST_F(SoundBgmTest, NumbersOutsideTheTableOrInvalidRowsPlayNothing) {
    bgmRow(3);
    // Row 9 is left invalid but given a stray handle, so any call that reaches it would show up as
    // handle 12345.
    SoundBgmRecord& stray = tables->soundBgm[9]; // not valid, with a handle from a bad file
    stray.handle = 12345;
    bind();
    bgm().play(3, true);
    platform.clearRecords();

    // 150 and 151 lie past the table, while 149 and 9 are rows never added with bgmRow.
    for (int track : {150, 151, -1, -7, 9, 149}) {
        bgm().play(track, true);
        bgm().preload(track);
        // fadeOutOrStop(-1) fades every track, so 200 is passed in its place to keep track 3
        // playing.
        bgm().fadeOutOrStop(track == -1 ? 200 : track, false);
    }
    bgm().frame();
    for (const auto& call : platform.soundCalls) {
        EXPECT_NE(call.kind, Kind::Load);
        EXPECT_NE(call.handle, 12345);
    }
    EXPECT_EQ(bgm().currentTrack, 3);
    EXPECT_TRUE(playing(handleOf(3)));
}

} // namespace
