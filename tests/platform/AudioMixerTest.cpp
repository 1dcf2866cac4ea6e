#include "platform/sdl/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A mono signal put on both sides, already at the mixer's rate.
std::shared_ptr<const PcmBuffer> pcmOf(const std::vector<float>& mono, int sourceRate) {
    auto pcm = std::make_shared<PcmBuffer>();
    for (float v : mono) {
        pcm->samples.push_back(v);
        pcm->samples.push_back(v);
    }
    pcm->sourceRate = sourceRate;
    return pcm;
}

std::vector<float> constant(size_t frames, float value) {
    return std::vector<float>(frames, value);
}

// 0.00, 0.01, 0.02, ...: the value tells which frame is heard.
std::vector<float> ramp(size_t frames) {
    std::vector<float> values;
    for (size_t i = 0; i < frames; ++i) values.push_back(static_cast<float>(i) * 0.01f);
    return values;
}

// Mixes `frames` frames and returns the left channel (after checking the right matches).
std::vector<float> mixLeft(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 123.0f);
    mixer.mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(i) * 2], out[static_cast<size_t>(i) * 2 + 1]);
        left.push_back(out[static_cast<size_t>(i) * 2]);
    }
    return left;
}

// Frame numbers heard, from ramp values.
std::vector<int> framesHeard(const std::vector<float>& left) {
    std::vector<int> frames;
    for (float v : left) frames.push_back(static_cast<int>(v * 100.0f + 0.5f));
    return frames;
}

constexpr int kRate = 1000; // one frame per millisecond keeps the loop arithmetic readable

// A ramp streamed as a long sound is: read on demand, positioned in the file's own samples.
class RampStream final : public SoundStream {
  public:
    RampStream(int64_t frames, int sourceRate) : frames_(frames), sourceRate_(sourceRate) {}
    int sourceRate() const override { return sourceRate_; }
    bool seek(int64_t sourceSample) override {
        const int64_t frame = sourceSample * kRate / sourceRate_;
        at_ = std::min(frame, frames_);
        return frame <= frames_;
    }
    int read(float* out, int frames) override {
        const int run = static_cast<int>(std::min<int64_t>(frames, frames_ - at_));
        for (int i = 0; i < run; ++i) out[i * 2] = out[i * 2 + 1] = static_cast<float>(at_ + i) * 0.01f;
        at_ += run;
        return run;
    }

  private:
    int64_t frames_, sourceRate_, at_ = 0;
};

enum class Source { Decoded, Streamed };

// The ramp as a sound of either kind.
int addRamp(AudioMixer& mixer, Source source, size_t frames, int sourceRate = kRate) {
    if (source == Source::Streamed)
        return mixer.addSound(std::make_unique<RampStream>(static_cast<int64_t>(frames), sourceRate));
    return mixer.addSound(pcmOf(ramp(frames), sourceRate));
}

const char* nameOf(Source source) {
    return source == Source::Streamed ? "streamed" : "decoded";
}

TEST(AudioMixerTest, MixesVoicesAndClampsTheSum) {
    AudioMixer mixer(kRate);
    int quiet = mixer.addSound(pcmOf(constant(8, 0.25f), kRate));
    int loud = mixer.addSound(pcmOf(constant(8, 0.5f), kRate));
    EXPECT_GT(quiet, 0);
    EXPECT_NE(quiet, loud);
    EXPECT_EQ(mixLeft(mixer, 2), std::vector<float>({0.0f, 0.0f})) << "silence before anything plays";

    mixer.play(quiet, false, true);
    mixer.play(loud, false, true);
    for (float v : mixLeft(mixer, 4)) EXPECT_FLOAT_EQ(v, 0.75f);

    // The same sound played again while playing is heard twice; the sum is clamped.
    mixer.play(loud, false, true);
    for (float v : mixLeft(mixer, 2)) EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST(AudioMixerTest, ASoundHasAtMostThreeVoices) {
    AudioMixer mixer(kRate);
    int effect = mixer.addSound(pcmOf(constant(100, 0.1f), kRate));
    for (int i = 0; i < 5; ++i) mixer.play(effect, false, true);
    for (float v : mixLeft(mixer, 3)) EXPECT_NEAR(v, 0.3f, 1e-6);
    mixer.stop(effect);
    EXPECT_FALSE(mixer.playing(effect));
    for (float v : mixLeft(mixer, 3)) EXPECT_FLOAT_EQ(v, 0.0f);

    // A streamed sound has one voice: playing it from the top again restarts it.
    int music = addRamp(mixer, Source::Streamed, 100);
    mixer.play(music, true, true);
    EXPECT_EQ(framesHeard(mixLeft(mixer, 3)), std::vector<int>({0, 1, 2}));
    mixer.play(music, true, true);
    mixer.play(music, true, true);
    EXPECT_EQ(framesHeard(mixLeft(mixer, 2)), std::vector<int>({0, 1}));
}

TEST(AudioMixerTest, LoopJumpsBackToTheLoopStart) {
    struct Case {
        const char* name;
        int sourceRate; // the file's rate; the samples are already at kRate
        int kind;       // 0 none, 1 samples, 2 milliseconds, 3 samples then milliseconds
        int64_t value;
        std::vector<int> want;
    };
    const Case cases[] = {
        {"no loop start", kRate, 0, 0, {6, 7, 8, 9, 0, 1, 2, 3}},
        {"samples", kRate, 1, 6, {6, 7, 8, 9, 6, 7, 8, 9}},
        {"samples of a file at half the rate", kRate / 2, 1, 3, {6, 7, 8, 9, 6, 7, 8, 9}},
        {"milliseconds", kRate / 2, 2, 8, {6, 7, 8, 9, 8, 9, 8, 9}},
        {"the later setting counts", kRate, 3, 2, {6, 7, 8, 9, 2, 3, 4, 5}},
        {"start past the end loops everything", kRate, 1, 50, {6, 7, 8, 9, 0, 1, 2, 3}},
    };
    for (const Case& c : cases)
        for (Source source : {Source::Decoded, Source::Streamed}) {
            SCOPED_TRACE(nameOf(source));
            AudioMixer mixer(kRate);
            int track = addRamp(mixer, source, 10, c.sourceRate);
            if (c.kind == 1) mixer.setLoopStartSamples(track, c.value);
            if (c.kind == 2) mixer.setLoopStartMilliseconds(track, c.value);
            if (c.kind == 3) {
                mixer.setLoopStartSamples(track, 8);
                mixer.setLoopStartMilliseconds(track, c.value);
            }
            mixer.play(track, true, true);
            mixLeft(mixer, 6);
            EXPECT_EQ(framesHeard(mixLeft(mixer, 8)), c.want) << c.name;
            EXPECT_TRUE(mixer.playing(track)) << c.name;
        }
}

TEST(AudioMixerTest, VolumeScalesLinearlyAndSilentVoicesKeepTheirPlace) {
    AudioMixer mixer(kRate);
    int track = mixer.addSound(pcmOf(ramp(10), kRate));
    int full = mixer.addSound(pcmOf(constant(10, 1.0f), kRate));
    mixer.setVolume(full, 51);
    mixer.play(full, false, true);
    EXPECT_NEAR(mixLeft(mixer, 1)[0], 0.2f, 1e-6);
    mixer.setVolume(full, 999); // clamped to 255
    EXPECT_NEAR(mixLeft(mixer, 1)[0], 1.0f, 1e-6);
    mixer.stop(full);

    mixer.setVolume(track, 0);
    mixer.play(track, false, true);
    EXPECT_EQ(mixLeft(mixer, 4), std::vector<float>(4, 0.0f));
    mixer.setVolume(track, 255);
    EXPECT_EQ(framesHeard(mixLeft(mixer, 2)), std::vector<int>({4, 5}));
}

TEST(AudioMixerTest, OneShotEndsAndStoppedSoundResumesWhereItStopped) {
    for (Source source : {Source::Decoded, Source::Streamed}) {
        SCOPED_TRACE(nameOf(source));
        AudioMixer mixer(kRate);
        int track = addRamp(mixer, source, 10);
        mixer.play(track, false, true);
        mixLeft(mixer, 3);
        mixer.stop(track);
        EXPECT_FALSE(mixer.playing(track));
        mixer.play(track, false, false);
        EXPECT_EQ(framesHeard(mixLeft(mixer, 2)), std::vector<int>({3, 4}));

        // Playing again without fromTop while it plays changes nothing but the loop flag.
        mixer.play(track, false, false);
        EXPECT_EQ(framesHeard(mixLeft(mixer, 2)), std::vector<int>({5, 6}));

        // The rest, then silence: a one-shot ends and counts as stopped.
        std::vector<float> tail = mixLeft(mixer, 5);
        EXPECT_EQ(framesHeard(tail), std::vector<int>({7, 8, 9, 0, 0}));
        EXPECT_FALSE(mixer.playing(track));
        // After it ended a resume starts from the top.
        mixer.play(track, false, false);
        EXPECT_EQ(framesHeard(mixLeft(mixer, 1)), std::vector<int>({0}));

        // A position set while stopped is where it resumes; set while playing, it jumps there.
        mixer.stop(track);
        mixer.setPosition(track, 5);
        mixer.play(track, true, false);
        EXPECT_EQ(framesHeard(mixLeft(mixer, 2)), std::vector<int>({5, 6}));
        mixer.setPosition(track, 2);
        EXPECT_EQ(framesHeard(mixLeft(mixer, 2)), std::vector<int>({2, 3}));
        mixer.play(track, true, true);
        mixer.stop(track);
        mixer.play(track, false, true);
        EXPECT_EQ(framesHeard(mixLeft(mixer, 1)), std::vector<int>({0})) << "fromTop ignores the position";
    }
}

TEST(AudioMixerTest, LoadingSoundKeepsSettingsAndPlayRequest) {
    AudioMixer mixer(kRate);
    int pending = mixer.addLoadingSound();
    EXPECT_EQ(mixer.loadState(pending), AudioMixer::kLoading);
    mixer.setPosition(pending, 4);
    mixer.setLoopStartSamples(pending, 2);
    mixer.play(pending, true, false);
    EXPECT_TRUE(mixer.playing(pending));
    EXPECT_EQ(mixLeft(mixer, 2), std::vector<float>(2, 0.0f)) << "nothing to hear yet";

    ASSERT_TRUE(mixer.finishLoading(pending, pcmOf(ramp(6), kRate / 2)));
    EXPECT_EQ(mixer.loadState(pending), AudioMixer::kReady);
    // Position 4 and loop start 2 are samples of a file at half the rate: frames 8 and 4
    // of a 12-frame ramp.
    auto longer = pcmOf(ramp(12), kRate / 2);
    int second = mixer.addLoadingSound();
    mixer.setPosition(second, 4);
    mixer.setLoopStartSamples(second, 2);
    mixer.play(second, true, false);
    mixer.remove(pending);
    ASSERT_TRUE(mixer.finishLoading(second, longer));
    EXPECT_EQ(framesHeard(mixLeft(mixer, 6)), std::vector<int>({8, 9, 10, 11, 4, 5}));

    int failed = mixer.addLoadingSound();
    mixer.play(failed, false, true);
    ASSERT_TRUE(mixer.finishLoading(failed, nullptr));
    EXPECT_EQ(mixer.loadState(failed), AudioMixer::kFailed);
    EXPECT_FALSE(mixer.playing(failed));

    mixer.remove(second);
    // A stream takes the position given while it loaded, in the file's samples.
    int streamed = mixer.addLoadingSound();
    mixer.setPosition(streamed, 3);
    mixer.play(streamed, false, false);
    ASSERT_TRUE(mixer.finishLoading(streamed, std::make_unique<RampStream>(10, kRate / 2)));
    EXPECT_EQ(framesHeard(mixLeft(mixer, 6)), std::vector<int>({6, 7, 8, 9, 0, 0}));
    EXPECT_FALSE(mixer.playing(streamed));

    int gone = mixer.addLoadingSound();
    mixer.remove(gone);
    EXPECT_FALSE(mixer.finishLoading(gone, pcmOf(ramp(4), kRate)));
    EXPECT_EQ(mixer.loadState(gone), AudioMixer::kFailed);
    EXPECT_EQ(mixer.loadState(0), AudioMixer::kFailed);
}

} // namespace
