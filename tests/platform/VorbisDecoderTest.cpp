/*
 * Checks the Ogg Vorbis decoder and the stereo resampler on files that TestMedia encodes on the
 * spot. decodeFile yields whole PCM, interleaved stereo at the requested output rate, or null.
 * load and loadBytes yield SoundData that holds either such PCM or, past a frame limit, a
 * SoundStream that reads and seeks in frames. Streamed output is compared sample for sample
 * against a whole decode of the same file, and damaged files against bounds on the frames they
 * play.
 */
#include "platform/sdl/VorbisDecoder.h"
#include "TestMedia.h"
#include "platform/sdl/StereoResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

float peak(const std::vector<float>& samples, size_t channel) {
    float best = 0.0f;
    // The samples are interleaved stereo, so stepping by 2 from 0 or 1 visits one side only.
    for (size_t i = channel; i < samples.size(); i += 2) best = std::max(best, std::fabs(samples[i]));
    return best;
}

// Every frame a stream gives until it ends (at most `limit`).
std::vector<float> readAll(SoundStream& stream, int64_t limit = 44100 * 30) {
    std::vector<float> all;
    float block[1000 * 2];
    // all.size()/2 counts frames; the loop stops at the limit or when read returns 0, so a stream
    // claiming an endless length still ends.
    while (static_cast<int64_t>(all.size() / 2) < limit) {
        // read takes and returns a count of frames, two floats each.
        const int got = stream.read(block, 1000);
        if (got == 0) break;
        all.insert(all.end(), block, block + got * 2);
    }
    return all;
}

TEST(VorbisDecoderTest, MonoFileBecomesStereoAtTheOutputRate) {
    TestMedia media;
    ASSERT_TRUE(media.writeOgg("tone.ogg", 1, 22050, sineTone(1, 22050, 0.25, 440.0, 0.5)));
    auto pcm = VorbisDecoder::decodeFile(media.path("tone.ogg"), 44100);
    ASSERT_NE(pcm, nullptr);
    EXPECT_EQ(pcm->sourceRate, 22050);
    // 0.25 s at 22050 resampled to 44100 should be about 11025 frames, within 4.
    EXPECT_NEAR(static_cast<double>(pcm->frames()), 0.25 * 44100, 4.0);
    // A mono source is copied to both sides, so left and right must be identical.
    for (size_t i = 0; i + 1 < pcm->samples.size(); i += 2) ASSERT_EQ(pcm->samples[i], pcm->samples[i + 1]);
    // Lossy encoding lets the peak drift from 0.5, hence the 0.08 slack.
    EXPECT_NEAR(peak(pcm->samples, 0), 0.5f, 0.08f);
}

TEST(VorbisDecoderTest, StereoFileAtTheOutputRateKeepsItsLengthAndSides) {
    TestMedia media;
    std::vector<float> samples = sineTone(2, 44100, 0.2, 1000.0, 0.6);
    for (size_t i = 1; i < samples.size(); i += 2) samples[i] = 0.0f; // right side silent
    ASSERT_TRUE(media.writeOgg("left.ogg", 2, 44100, samples));
    auto pcm = VorbisDecoder::decodeFile(media.path("left.ogg"), 44100);
    ASSERT_NE(pcm, nullptr);
    // At the same rate nothing is resampled, so the frame count equals the input's exactly.
    EXPECT_EQ(pcm->frames(), static_cast<int64_t>(samples.size() / 2));
    EXPECT_NEAR(peak(pcm->samples, 0), 0.6f, 0.08f);
    EXPECT_LT(peak(pcm->samples, 1), 0.05f);
}

TEST(VorbisDecoderTest, UnreadableFilesGiveNothing) {
    TestMedia media;
    ASSERT_TRUE(media.writeBytes("junk.ogg", std::string(4096, 'x')));
    EXPECT_TRUE(VorbisDecoder::load(media.path("junk.ogg"), 44100).empty());
    EXPECT_TRUE(VorbisDecoder::load(media.path("missing.ogg"), 44100).empty());
    // Unreadable, missing and empty paths all give empty SoundData.
    EXPECT_TRUE(VorbisDecoder::load("", 44100).empty());
    EXPECT_EQ(VorbisDecoder::decodeFile(media.path("junk.ogg"), 44100), nullptr);

    // A cancel flag that is already set makes load return empty, although the same file loads
    // without it.
    std::atomic<bool> cancelled{true};
    ASSERT_TRUE(media.writeOgg("tone.ogg", 1, 44100, sineTone(1, 44100, 0.1, 440.0, 0.5)));
    EXPECT_FALSE(VorbisDecoder::load(media.path("tone.ogg"), 44100).empty());
    EXPECT_TRUE(VorbisDecoder::load(media.path("tone.ogg"), 44100, &cancelled).empty());
}

TEST(VorbisDecoderTest, ResamplingInterpolatesBetweenFrames) {
    auto convert = [](std::vector<float> input, int from, int to) {
        StereoResampler resampler(from, to);
        size_t at = 0;
        std::vector<float> out(input.size() * 4 + 8);
        // The callback writes one frame into lr per call and returns false when the input runs
        // out; produce returns the frames written, at most out.size()/2.
        const int made = resampler.produce(out.data(), static_cast<int>(out.size() / 2), [&](float* lr) {
            if (at + 1 >= input.size()) return false;
            lr[0] = input[at++];
            lr[1] = input[at++];
            return true;
        });
        out.resize(static_cast<size_t>(made) * 2);
        return out;
    };
    // Two frames (0 | 1, 1 | 0) doubled in rate: the new frame in between is the mean.
    EXPECT_EQ(convert({0.0f, 1.0f, 1.0f, 0.0f}, 1, 2),
              std::vector<float>({0.0f, 1.0f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f, 0.0f}));
    // Halving the rate keeps every other frame: of the frames 0, 0.2, 0.4 and 0.6, only 0 and 0.4
    // come out.
    EXPECT_EQ(convert({0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f}, 2, 1),
              std::vector<float>({0.0f, 0.0f, 0.4f, 0.4f}));
    EXPECT_TRUE(convert({}, 22050, 44100).empty());
}

TEST(VorbisDecoderTest, LongSoundsStreamWithSampleExactSeeks) {
    TestMedia media;
    std::vector<float> samples = sineTone(2, 44100, 1.0, 523.0, 0.5);
    // The left side ramps from silence to full over the second, so frames at different positions
    // differ and a seek one frame off would show.
    for (size_t i = 0; i < samples.size(); i += 2) samples[i] *= static_cast<float>(i) / samples.size();
    ASSERT_TRUE(media.writeOgg("music.ogg", 2, 44100, samples));
    auto whole = VorbisDecoder::decodeFile(media.path("music.ogg"), 44100);
    ASSERT_NE(whole, nullptr);
    // With a limit of 1000 frames, decodeFile refuses the 44100-frame file.
    EXPECT_EQ(VorbisDecoder::decodeFile(media.path("music.ogg"), 44100, 1000), nullptr) << "over the limit";

    auto bytes = std::make_shared<const std::string>(readFileBytes(media.path("music.ogg")));
    SoundData short_ = VorbisDecoder::loadBytes(bytes, 44100);
    ASSERT_NE(short_.pcm, nullptr) << "a second of sound is decoded whole";
    SoundData data = VorbisDecoder::loadBytes(bytes, 44100, nullptr, 1000);
    ASSERT_NE(data.stream, nullptr) << "longer than the limit: streamed";
    EXPECT_EQ(data.stream->sourceRate(), 44100);
    // The streamed output must equal the whole decode exactly, float for float.
    EXPECT_EQ(readAll(*data.stream), whole->samples);

    // A jump lands on the very sample, wherever it falls in a page.
    for (int64_t at : {0, 1, 12345, 30001, 44000}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(data.stream->seek(at));
        float block[64 * 2];
        // 64 frames are 128 floats, compared against the whole decode starting at index at × 2.
        ASSERT_EQ(data.stream->read(block, 64), 64);
        for (int i = 0; i < 128; ++i) ASSERT_EQ(block[i], whole->samples[static_cast<size_t>(at * 2 + i)]);
    }
    // A seek past the end fails and leaves nothing to read, and seeking back to 0 makes frames
    // readable again.
    EXPECT_FALSE(data.stream->seek(whole->frames() + 500)) << "past the end";
    float block[2];
    EXPECT_EQ(data.stream->read(block, 1), 0);
    EXPECT_TRUE(data.stream->seek(0));
    EXPECT_EQ(data.stream->read(block, 1), 1);

    // A file at another rate streams converted, as long as decoding it whole would be.
    ASSERT_TRUE(media.writeOgg("half.ogg", 1, 22050, sineTone(1, 22050, 0.5, 440.0, 0.5)));
    auto halfWhole = VorbisDecoder::decodeFile(media.path("half.ogg"), 44100);
    ASSERT_NE(halfWhole, nullptr);
    SoundData half = VorbisDecoder::loadBytes(
        std::make_shared<const std::string>(readFileBytes(media.path("half.ogg"))), 44100, nullptr, 1000);
    ASSERT_NE(half.stream, nullptr);
    EXPECT_EQ(half.stream->sourceRate(), 22050);
    // The 22050 Hz stream reports its source rate, yet it yields the same 44100 Hz samples as the
    // whole decode.
    EXPECT_EQ(readAll(*half.stream), halfWhole->samples);
}

TEST(VorbisDecoderTest, DamagedFilesLoadWhatTheyHoldAndNeverMore) {
    TestMedia media;
    // Noise makes a file of many pages, so that the middle page lies well inside the music.
    std::vector<float> samples = sineTone(2, 44100, 2.0, 440.0, 0.3);
    uint32_t seed = 1;
    for (float& v : samples) {
        seed = seed * 1103515245u + 12345u;
        // Noise in -0.2..0.1998, this time from seed 1.
        v += static_cast<float>(static_cast<int>((seed >> 16) % 2000) - 1000) / 5000.0f;
    }
    ASSERT_TRUE(media.writeOgg("good.ogg", 2, 44100, samples));
    const std::string good = readFileBytes(media.path("good.ogg"));
    auto whole = VorbisDecoder::decodeFile(media.path("good.ogg"), 44100);
    ASSERT_NE(whole, nullptr);
    const int64_t length = whole->frames();

    struct Case {
        const char* name;
        OggDamage damage;
        bool streamed;        // how the load keeps it
        int64_t fewest, most; // frames it then plays
    } cases[] = {
        {"truncated", OggDamage::Truncated, false, length / 4, length - 1},
        {"corrupt middle page", OggDamage::CorruptMiddlePage, false, length / 2, length - 1},
        // The absurd claim is no reason to allocate: too long to decode whole, so streamed,
        // and the stream ends where the data does.
        {"bogus length", OggDamage::BogusLength, true, length, length + 4096},
    };
    // Truncated and corrupt files must keep at least a quarter or half of the frames and lose at
    // least one; the bogus length may add at most 4096 frames to the real length.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = std::make_shared<const std::string>(damagedOgg(good, c.damage));
        ASSERT_NE(*bytes, good);
        SoundData data = VorbisDecoder::loadBytes(bytes, 44100);
        ASSERT_FALSE(data.empty());
        EXPECT_EQ(data.stream != nullptr, c.streamed);
        const int64_t frames =
            data.pcm ? data.pcm->frames() : static_cast<int64_t>(readAll(*data.stream).size() / 2);
        EXPECT_GE(frames, c.fewest);
        EXPECT_LE(frames, c.most);
    }
}

} // namespace
