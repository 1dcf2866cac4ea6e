#include "platform/sdl/VorbisDecoder.h"
#include "TestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

float peak(const std::vector<float>& samples, size_t channel) {
    float best = 0.0f;
    for (size_t i = channel; i < samples.size(); i += 2) best = std::max(best, std::fabs(samples[i]));
    return best;
}

TEST(VorbisDecoderTest, MonoFileBecomesStereoAtTheOutputRate) {
    TestMedia media;
    ASSERT_TRUE(media.writeOgg("tone.ogg", 1, 22050, sineTone(1, 22050, 0.25, 440.0, 0.5)));
    auto pcm = VorbisDecoder::decodeFile(media.path("tone.ogg"), 44100);
    ASSERT_NE(pcm, nullptr);
    EXPECT_EQ(pcm->sourceRate, 22050);
    EXPECT_NEAR(static_cast<double>(pcm->frames()), 0.25 * 44100, 4.0);
    for (size_t i = 0; i + 1 < pcm->samples.size(); i += 2) ASSERT_EQ(pcm->samples[i], pcm->samples[i + 1]);
    EXPECT_NEAR(peak(pcm->samples, 0), 0.5f, 0.08f);
}

TEST(VorbisDecoderTest, StereoFileAtTheOutputRateKeepsItsLengthAndSides) {
    TestMedia media;
    std::vector<float> samples = sineTone(2, 44100, 0.2, 1000.0, 0.6);
    for (size_t i = 1; i < samples.size(); i += 2) samples[i] = 0.0f; // right side silent
    ASSERT_TRUE(media.writeOgg("left.ogg", 2, 44100, samples));
    auto pcm = VorbisDecoder::decodeFile(media.path("left.ogg"), 44100);
    ASSERT_NE(pcm, nullptr);
    EXPECT_EQ(pcm->frames(), static_cast<int64_t>(samples.size() / 2));
    EXPECT_NEAR(peak(pcm->samples, 0), 0.6f, 0.08f);
    EXPECT_LT(peak(pcm->samples, 1), 0.05f);
}

TEST(VorbisDecoderTest, UnreadableFilesGiveNothing) {
    TestMedia media;
    ASSERT_TRUE(media.writeBytes("junk.ogg", std::string(4096, 'x')));
    EXPECT_EQ(VorbisDecoder::decodeFile(media.path("junk.ogg"), 44100), nullptr);
    EXPECT_EQ(VorbisDecoder::decodeFile(media.path("missing.ogg"), 44100), nullptr);
    EXPECT_EQ(VorbisDecoder::decodeFile("", 44100), nullptr);

    std::atomic<bool> cancelled{true};
    ASSERT_TRUE(media.writeOgg("tone.ogg", 1, 44100, sineTone(1, 44100, 0.1, 440.0, 0.5)));
    EXPECT_EQ(VorbisDecoder::decodeFile(media.path("tone.ogg"), 44100, &cancelled), nullptr);
}

TEST(VorbisDecoderTest, ResamplingInterpolatesBetweenFrames) {
    // Two frames (0 | 1, 1 | 0) doubled in rate: the new frame in between is the mean.
    std::vector<float> twice = VorbisDecoder::resampleStereo({0.0f, 1.0f, 1.0f, 0.0f}, 1, 2);
    EXPECT_EQ(twice, std::vector<float>({0.0f, 1.0f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f, 0.0f}));
    std::vector<float> halved =
        VorbisDecoder::resampleStereo({0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f}, 2, 1);
    EXPECT_EQ(halved, std::vector<float>({0.0f, 0.0f, 0.4f, 0.4f}));
    EXPECT_TRUE(VorbisDecoder::resampleStereo({}, 22050, 44100).empty());
}

} // namespace
