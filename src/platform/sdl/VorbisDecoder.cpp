/*
 * Turns Ogg Vorbis data into SoundData. The whole file is read into shared bytes and opened as a
 * VorbisStream. If the header's claimed length, converted to output frames, fits the limit, the
 * sound is decoded whole into a PcmBuffer; otherwise the stream itself is returned. decodeWhole
 * pulls blocks of 4096 frames until the stream ends, cancel is set or the limit is passed. A file
 * that claims a short length but runs longer is rewound and streamed. decodeFile skips that choice
 * and gives only a fully decoded buffer.
 */
#include "platform/sdl/VorbisDecoder.h"

#include "platform/sdl/VorbisStream.h"

#include <cstdio>
#include <limits>

namespace VorbisDecoder {
namespace {

// Gives nullptr for an empty path, a file that won't open, a read error or a zero-byte file;
// otherwise it reads 64 KiB blocks until fread returns 0.
std::shared_ptr<const std::string> readWholeFile(const std::string& path) {
    if (path.empty()) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    auto bytes = std::make_shared<std::string>();
    char block[65536];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes->append(block, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || bytes->empty()) return nullptr;
    return bytes;
}

// The claimed length in output frames, saturated: a damaged header can claim anything.
int64_t claimedOutputFrames(const VorbisStream& stream, int outputRate) {
    const int64_t claimed = stream.claimedFrames();
    // Saturates where claimed × outputRate would overflow int64. Otherwise, for example, 441000
    // claimed frames at a 44100 source rate and a 48000 output rate give 441000 × 48000 / 44100 =
    // 480000.
    if (claimed > std::numeric_limits<int64_t>::max() / outputRate)
        return std::numeric_limits<int64_t>::max();
    return claimed * outputRate / stream.sourceRate();
}

enum class Outcome { Decoded, TooLong, Cancelled };

// Reads the stream to its end into pcm, stopping past maxFrames.
Outcome decodeWhole(VorbisStream& stream, int outputRate, int64_t maxFrames, const std::atomic<bool>* cancel,
                    PcmBuffer& pcm) {
    pcm.sourceRate = stream.sourceRate();
    // The claimed length only sizes the buffer when it is within the limit anyway.
    const int64_t claimed = claimedOutputFrames(stream, outputRate);
    // Reserves (claimed + 1) × 2 floats, since each frame is stereo. A damaged header can't force
    // a large allocation, because a claim at or above the limit reserves nothing.
    if (claimed < maxFrames) pcm.samples.reserve(static_cast<size_t>(claimed + 1) * 2);
    constexpr int kBlock = 4096;
    float block[kBlock * 2];
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return Outcome::Cancelled;
        const int got = stream.read(block, kBlock);
        if (got == 0) return Outcome::Decoded;
        // Checked before appending, so a block that would cross the limit is dropped: with
        // maxFrames 352800, a 352801-frame file is TooLong.
        if (pcm.frames() + got > maxFrames) return Outcome::TooLong;
        pcm.samples.insert(pcm.samples.end(), block, block + static_cast<ptrdiff_t>(got) * 2);
    }
}

} // namespace

SoundData loadBytes(std::shared_ptr<const std::string> bytes, int outputRate, const std::atomic<bool>* cancel,
                    int64_t maxDecodedFrames) {
    std::unique_ptr<VorbisStream> stream = VorbisStream::open(std::move(bytes), outputRate);
    if (!stream) return {};
    // At a 48000 output rate the default limit is 8 × 48000 = 384000 frames.
    const int64_t maxFrames = maxDecodedFrames > 0 ? maxDecodedFrames : kMaxDecodedSeconds * outputRate;
    const int64_t claimed = claimedOutputFrames(*stream, outputRate);
    // A claim of 0 (no usable length) or one past the limit skips decoding and streams directly.
    if (claimed > 0 && claimed <= maxFrames) {
        auto pcm = std::make_shared<PcmBuffer>();
        const Outcome outcome = decodeWhole(*stream, outputRate, maxFrames, cancel, *pcm);
        if (outcome == Outcome::Cancelled) return {};
        if (outcome == Outcome::Decoded) {
            // A file that decodes to nothing is treated as a silent sound.
            if (pcm->frames() == 0) return {};
            return SoundData(std::move(pcm));
        }
        // Longer than it said: played as a stream, like any long sound.
        if (!stream->seek(0)) return {};
    }
    return SoundData(std::move(stream));
}

SoundData load(const std::string& path, int outputRate, const std::atomic<bool>* cancel) {
    std::shared_ptr<const std::string> bytes = readWholeFile(path);
    if (!bytes) return {};
    return loadBytes(std::move(bytes), outputRate, cancel);
}

std::shared_ptr<PcmBuffer> decodeFile(const std::string& path, int outputRate, int64_t maxFrames) {
    // readWholeFile's nullptr is passed on; open rejects it.
    std::unique_ptr<VorbisStream> stream = VorbisStream::open(readWholeFile(path), outputRate);
    if (!stream) return nullptr;
    auto pcm = std::make_shared<PcmBuffer>();
    // Unlike loadBytes, an empty decode here returns an empty buffer rather than nullptr, and the
    // claimed length plays no part.
    if (decodeWhole(*stream, outputRate, maxFrames, nullptr, *pcm) != Outcome::Decoded) return nullptr;
    return pcm;
}

} // namespace VorbisDecoder
