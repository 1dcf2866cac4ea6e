/*
 * Exercises the SDL platform layer through the process-wide headless instance from SharedPlatform.
 * It covers the choice of renderer and audio driver, input sampling, loading sounds now or in the
 * background, and playback of one-shot and looping sounds. Test media are written into the shared
 * scratch folder through SharedPlatform::media() just before they are loaded, so the file store
 * finds them. Sound handles are positive on success, and soundLoadState reports 1 while loading, 0
 * when ready and -1 for a failed or deleted handle. The windowed test releases the shared platform
 * first, because only one platform may exist at a time.
 */
#include "SharedPlatform.h"

#include <gtest/gtest.h>

namespace {

// Polls until the condition holds or the time is up (the dummy audio device runs in real time).
template <typename Condition>
bool waitFor(Condition condition, int milliseconds = 5000) {
    // SDL_GetTicks64 counts milliseconds, so the default deadline lies five seconds ahead; the
    // 64-bit count does not wrap as the 32-bit SDL_GetTicks does.
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(milliseconds);
    while (SDL_GetTicks64() < until) {
        if (condition()) return true;
        SDL_Delay(5);
    }
    // One last check after the deadline, so a condition that became true during the final 5 ms
    // delay still counts.
    return condition();
}

TEST(SdlPlatformTest, HeadlessStartUsesAGlRendererAndTheDummyAudioDriver) {
    SdlPlatform& platform = SharedPlatform::get();
    RecordProperty("renderer", platform.rendererName());
    // Either GL renderer or the software fallback is accepted; the name is recorded above so the
    // report shows which one was picked.
    EXPECT_TRUE(platform.rendererName() == "opengles2" || platform.rendererName() == "opengl" ||
                platform.rendererName() == "software");
    // Subtractive blending is required only of the GL renderers.
    if (platform.rendererName() != "software") {
        EXPECT_TRUE(platform.subtractSupported());
    }
    ASSERT_TRUE(platform.audioDeviceOpen());
    // The dummy driver consumes samples in real time without any sound hardware, which is what the
    // waits below rely on.
    EXPECT_STREQ(platform.audioDriverName(), "dummy");
    RawInput input;
    platform.pollInput(input);
    EXPECT_TRUE(input.windowActive) << "a headless run is always active";
}

TEST(SdlPlatformTest, SoundsLoadNowOrInTheBackground) {
    SdlPlatform& platform = SharedPlatform::get();
    TestMedia& media = SharedPlatform::media();
    // Half a second of stereo 330 Hz is a valid file, while the second file holds 2000 'x' bytes
    // that exist but cannot be decoded.
    ASSERT_TRUE(media.writeOgg("bgm/bgm001.ogg", 2, 44100, sineTone(2, 44100, 0.5, 330.0, 0.3)));
    ASSERT_TRUE(media.writeBytes("bgm/bgm002.ogg", std::string(2000, 'x')));

    // The path uses backslashes and a different case from the folder written above, so the file
    // store must map it case-insensitively; false means load now, so the state is already 0 on
    // return.
    int now = platform.loadSound("BGM\\bgm001.ogg", false);
    ASSERT_GT(now, 0);
    EXPECT_EQ(platform.soundLoadState(now), 0);
    // A load made now returns -1 instead of a handle, both for a missing file and for an
    // undecodable one.
    EXPECT_EQ(platform.loadSound("bgm\\bgm009.ogg", false), -1);
    EXPECT_EQ(platform.loadSound("bgm\\bgm002.ogg", false), -1);

    // Loading the same file again in the background gives a new handle rather than the first one,
    // which stays valid.
    int later = platform.loadSound("bgm\\bgm001.ogg", true);
    ASSERT_GT(later, 0);
    EXPECT_NE(later, now);
    EXPECT_TRUE(waitFor([&] { return platform.soundLoadState(later) == 0; }));

    // In the background, undecodable bytes still get a handle, and its state turns to -1 once the
    // loader has run; a missing file reports -1 without any wait.
    int broken = platform.loadSound("bgm\\bgm002.ogg", true);
    ASSERT_GT(broken, 0);
    EXPECT_TRUE(waitFor([&] { return platform.soundLoadState(broken) == -1; }));
    int missing = platform.loadSound("bgm\\bgm009.ogg", true);
    EXPECT_EQ(platform.soundLoadState(missing), -1);

    // Deleting during a background load is safe, and the handle is gone afterwards.
    int dropped = platform.loadSound("bgm\\bgm001.ogg", true);
    platform.deleteSound(dropped);
    EXPECT_EQ(platform.soundLoadState(dropped), -1);

    for (int handle : {now, later, broken}) platform.deleteSound(handle);
    // Neither 0 nor -1 is ever returned as a handle by a successful load; deleting them is
    // expected to do nothing.
    platform.deleteSound(0);
    platform.deleteSound(-1);
}

TEST(SdlPlatformTest, DamagedSoundFilesPlayWhatTheyHoldInTheBackground) {
    SdlPlatform& platform = SharedPlatform::get();
    TestMedia& media = SharedPlatform::media();
    // Noise gives the file many pages, so the damage lies inside the music.
    std::vector<float> samples = sineTone(2, 44100, 1.0, 440.0, 0.3);
    // A fixed seed keeps the noise the same on every run.
    uint32_t seed = 7;
    for (float& v : samples) {
        seed = seed * 1103515245u + 12345u;
        // (seed >> 16) % 2000 lies in 0..1999, so subtracting 1000 and dividing by 5000 adds noise
        // in -0.2..0.1998 to the 0.3 tone.
        v += static_cast<float>(static_cast<int>((seed >> 16) % 2000) - 1000) / 5000.0f;
    }
    ASSERT_TRUE(media.writeOgg("bgm/bgm020.ogg", 2, 44100, samples));
    const std::string good = readFileBytes(media.path("bgm/bgm020.ogg"));
    // The damaged copies are written as bgm021 to bgm023, next to the intact bgm020.
    const OggDamage damages[] = {OggDamage::Truncated, OggDamage::CorruptMiddlePage, OggDamage::BogusLength};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string name = "bgm/bgm02" + std::to_string(i + 1) + ".ogg";
        ASSERT_TRUE(SharedPlatform::media().writeBytes(name, damagedOgg(good, damages[i])));
        const int handle = platform.loadSound("bgm\\bgm02" + std::to_string(i + 1) + ".ogg", true);
        ASSERT_GT(handle, 0);
        // Waits for the load to leave state 1, then requires 0: a damaged file still loads with
        // whatever audio it holds.
        EXPECT_TRUE(waitFor([&] { return platform.soundLoadState(handle) != 1; }));
        EXPECT_EQ(platform.soundLoadState(handle), 0);
        // Loops from frame 1000 (the second playSound argument is true, as in the looping case
        // below); 150 ms later the damage must not have stopped playback.
        platform.setLoopStartSamples(handle, 1000);
        platform.playSound(handle, true, true);
        SDL_Delay(150);
        EXPECT_TRUE(platform.soundPlaying(handle));
        platform.deleteSound(handle);
    }
}

TEST(SdlPlatformTest, TheDeviceDrivesPlayback) {
    SdlPlatform& platform = SharedPlatform::get();
    ASSERT_TRUE(SharedPlatform::media().writeOgg("resource/se/se001.ogg", 1, 44100,
                                                 sineTone(1, 44100, 0.15, 880.0, 0.4)));
    int effect = platform.loadSound("resource\\se\\se001.ogg", false);
    ASSERT_GT(effect, 0);
    platform.playSound(effect, false, true);
    // Right after playSound the sound already counts as playing, before the device has pulled any
    // samples.
    EXPECT_TRUE(platform.soundPlaying(effect));
    // 0.15 s of sound ends well within the 5 s wait, because the dummy device plays it in real
    // time.
    EXPECT_TRUE(waitFor([&] { return !platform.soundPlaying(effect); })) << "a one-shot must end";

    platform.playSound(effect, true, true);
    SDL_Delay(400); // longer than the sound
    EXPECT_TRUE(platform.soundPlaying(effect)) << "a looping sound goes on";
    platform.stopSound(effect);
    // stopSound takes effect at once, without waiting for the device.
    EXPECT_FALSE(platform.soundPlaying(effect));
    platform.deleteSound(effect);
    EXPECT_FALSE(platform.soundPlaying(effect));
}

TEST(SdlPlatformTest, WindowedPlatformPresentsWheelsAndCloses) {
    // Windowed, though the environment keeps it off any screen: flip goes through the window.
    SharedPlatform::release();
    // A separate store over the same scratch folder; headless stays at its default here, so this
    // platform opens a window.
    FileStore files(SharedPlatform::media().root());
    SdlPlatformConfig config;
    config.titleUtf8 = "close test";
    auto platform = createSdlPlatform(config, files);
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(createSdlPlatform(config, files), nullptr) << "only one at a time";
    EXPECT_TRUE(platform->processMessages());

    // Showing a frame leaves drawing aimed at the picture.
    platform->drawBox(0, 0, 8, 8, 0x00FF00, true);
    platform->flip();
    platform->drawBox(4, 4, 8, 8, 0x0000FF, true);
    uint8_t r = 0, g = 0, b = 0;
    ASSERT_TRUE(platform->readPixel(1, 1, r, g, b));
    EXPECT_EQ(g, 255);
    ASSERT_TRUE(platform->readPixel(5, 5, r, g, b));
    EXPECT_EQ(b, 255);

    // The notches 2, -1 and 3 sum to 4; processMessages gathers them, and one pollInput hands out
    // the total.
    for (int notches : {2, -1, 3}) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = notches;
        wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&wheel);
    }
    EXPECT_TRUE(platform->processMessages());
    RawInput input;
    platform->pollInput(input);
    EXPECT_EQ(input.wheel, 4);
    platform->pollInput(input);
    EXPECT_EQ(input.wheel, 0) << "the counter restarts at every sample";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Once a quit event arrives, processMessages returns false, and it keeps returning false
    // afterwards.
    EXPECT_FALSE(platform->processMessages());
    EXPECT_FALSE(platform->processMessages()) << "closed stays closed";
}

} // namespace
