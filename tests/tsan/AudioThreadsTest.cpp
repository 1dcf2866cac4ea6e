// The game thread loads, plays, stops and deletes sounds while the device callback mixes on
// SDL's audio thread and the loader decodes on its own. Run under ThreadSanitizer, which
// fails the run on any data race or lock-order problem among the three.
#include "TestMedia.h"
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace {

// Polls until the condition holds or the time is up (the dummy device runs in real time).
template <typename Condition>
bool waitFor(Condition condition, int milliseconds = 5000) {
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(milliseconds);
    while (SDL_GetTicks64() < until) {
        if (condition()) return true;
        SDL_Delay(2);
    }
    return condition();
}

TEST(AudioThreadsTest, GameThreadWorksTheMixerWhileTheDeviceMixesAndTheLoaderDecodes) {
    TestMedia media;
    std::vector<float> tone = sineTone(2, 44100, 0.5, 440.0, 0.3);
    ASSERT_TRUE(media.writeOgg("tone.ogg", 2, 44100, tone));
    ASSERT_TRUE(media.writeOgg("mono.ogg", 1, 22050, sineTone(1, 22050, 0.3, 330.0, 0.3)));
    const std::string good = readFileBytes(media.path("tone.ogg"));
    // The bogus length makes the loader stream it, so the callback decodes as it mixes.
    ASSERT_TRUE(media.writeBytes("streamed.ogg", damagedOgg(good, OggDamage::BogusLength)));
    ASSERT_TRUE(media.writeBytes("truncated.ogg", damagedOgg(good, OggDamage::Truncated)));
    ASSERT_TRUE(media.writeBytes("junk.ogg", std::string(3000, 'x')));
    const std::vector<std::string> files = {media.path("tone.ogg"),     media.path("mono.ogg"),
                                            media.path("streamed.ogg"), media.path("truncated.ogg"),
                                            media.path("junk.ogg"),     media.path("missing.ogg")};

    SdlAudio audio;
    ASSERT_TRUE(audio.open(true));

    // A fixed walk over every operation, as a game would make them from its frames.
    std::vector<int> live;
    const Uint64 until = SDL_GetTicks64() + 1500;
    for (unsigned step = 0; SDL_GetTicks64() < until; ++step) {
        const std::string& file = files[step % files.size()];
        const int pick = live.empty() ? -1 : live[(step * 7) % live.size()];
        switch (step % 11) {
        case 0:
        case 1:
            if (live.size() < 12) {
                const int handle = audio.load(file, step % 3 != 0);
                if (handle > 0) live.push_back(handle);
            }
            break;
        case 2:
            audio.play(pick, true, true);
            break;
        case 3:
            audio.play(pick, false, step % 2 == 0);
            break;
        case 4:
            audio.stop(pick);
            break;
        case 5:
            audio.setPosition(pick, static_cast<int64_t>(step * 97 % 30000));
            break;
        case 6:
            audio.setLoopStartSamples(pick, static_cast<int64_t>(step * 31 % 20000));
            break;
        case 7:
            audio.setLoopStartMilliseconds(pick, static_cast<int64_t>(step % 400));
            break;
        case 8:
            audio.setVolume(pick, static_cast<int>(step % 256));
            break;
        case 9:
            audio.loadState(pick);
            audio.playing(pick);
            break;
        case 10:
            if (!live.empty()) {
                audio.remove(pick);
                std::erase(live, pick);
            }
            break;
        }
        if (step % 4 == 0) SDL_Delay(1);
    }
    for (int handle : live) audio.remove(handle);

    // After all that, the back end still works: a streamed and a decoded sound load in the
    // background and are heard looping; damaged and missing files fail without harm.
    const int streamed = audio.load(media.path("streamed.ogg"), true);
    const int decoded = audio.load(media.path("tone.ogg"), true);
    const int broken = audio.load(media.path("junk.ogg"), true);
    ASSERT_GT(streamed, 0);
    ASSERT_GT(decoded, 0);
    EXPECT_TRUE(waitFor([&] { return audio.loadState(streamed) == 0 && audio.loadState(decoded) == 0; }));
    EXPECT_TRUE(waitFor([&] { return audio.loadState(broken) == -1; }));
    EXPECT_EQ(audio.load(media.path("missing.ogg"), false), -1);
    for (int handle : {streamed, decoded}) audio.play(handle, true, true);
    SDL_Delay(700); // longer than either sound
    EXPECT_TRUE(audio.playing(streamed));
    EXPECT_TRUE(audio.playing(decoded));
    audio.remove(streamed);
    // Deleted while it may still be decoding: the loader drops it.
    audio.remove(audio.load(media.path("tone.ogg"), true));
}

} // namespace
