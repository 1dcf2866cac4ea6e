/*
 * Runs libvorbisfile over bytes held in memory, through three static callbacks that serve the
 * library from bytes_ at offset_. open checks the channel count and rate and sets up the
 * resampler. Decoding fills chunk_ with up to 2048 interleaved stereo frames. read copies these
 * straight out when the rates match, or else feeds them frame by frame through the
 * StereoResampler. Any decoding failure sets ended_, so reads return 0 until a seek succeeds; seek
 * also discards the buffered chunk and resampler state.
 */
#include "platform/sdl/VorbisStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// Rates outside this range are not sound files but damage; they would also make the rate
// conversion produce absurd amounts of output from a few bytes.
constexpr long kLowestRate = 4000;
constexpr long kHighestRate = 192000;
// Gaps in a row after which the rest of a damaged file is given up.
constexpr int kMaxHolesInARow = 64;
} // namespace

// chunk_ is sized once to kChunkFrames × 2 floats; decodeChunk refuses larger reads, so its writes
// stay inside it.
VorbisStream::VorbisStream(std::shared_ptr<const std::string> bytes, int outputRate)
    : bytes_(std::move(bytes)), outputRate_(outputRate), chunk_(static_cast<size_t>(kChunkFrames) * 2) {}

VorbisStream::~VorbisStream() {
    // opened_ is set only after ov_open_callbacks succeeded, so a failed open never reaches
    // ov_clear.
    if (opened_) ov_clear(&file_);
}

std::unique_ptr<VorbisStream> VorbisStream::open(std::shared_ptr<const std::string> bytes, int outputRate) {
    if (!bytes || bytes->empty() || outputRate <= 0) return nullptr;
    std::unique_ptr<VorbisStream> stream(new VorbisStream(std::move(bytes), outputRate));
    // The close callback is null: the bytes belong to the shared_ptr, not to the library.
    const ov_callbacks callbacks{&VorbisStream::readBytes, &VorbisStream::seekBytes, nullptr,
                                 &VorbisStream::tellBytes};
    // On failure the library has already released what it took.
    if (ov_open_callbacks(stream.get(), &stream->file_, nullptr, 0, callbacks) != 0) return nullptr;
    stream->opened_ = true;
    const vorbis_info* info = ov_info(&stream->file_, -1);
    // opened_ is already set here, so returning nullptr lets the destructor release the library's
    // state.
    if (!info || info->channels <= 0 || info->rate < kLowestRate || info->rate > kHighestRate) return nullptr;
    stream->sourceRate_ = static_cast<int>(info->rate);
    // Replaces the default 1:1 resampler with the file's rate converted to the output rate.
    stream->resampler_ = StereoResampler(stream->sourceRate_, outputRate);
    const ogg_int64_t claimed = ov_pcm_total(&stream->file_, -1);
    // A negative result from ov_pcm_total becomes 0, which loadBytes takes as having no length and
    // streams.
    stream->claimedFrames_ = claimed > 0 ? claimed : 0;
    return stream;
}

size_t VorbisStream::readBytes(void* into, size_t size, size_t count, void* self) {
    auto* stream = static_cast<VorbisStream*>(self);
    if (size == 0) return 0;
    // offset_ never passes the size, so this cannot wrap. Only whole items are copied: with size 4
    // and 10 bytes left, 2 items (8 bytes) are copied. At the end 0 is returned, which the library
    // reads as end of file.
    const size_t left = stream->bytes_->size() - stream->offset_;
    const size_t items = std::min(count, left / size);
    std::memcpy(into, stream->bytes_->data() + stream->offset_, items * size);
    stream->offset_ += items * size;
    return items;
}

int VorbisStream::seekBytes(void* self, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<VorbisStream*>(self);
    const auto size = static_cast<ogg_int64_t>(stream->bytes_->size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(stream->offset_);
    else if (whence == SEEK_END)
        base = size;
    else if (whence != SEEK_SET)
        return -1;
    // The new position must lie in [0, size]: with 1000 bytes, SEEK_END with -200 gives 800, while
    // +1 fails.
    if (offset < -base || offset > size - base) return -1;
    stream->offset_ = static_cast<size_t>(base + offset);
    return 0;
}

long VorbisStream::tellBytes(void* self) {
    return static_cast<long>(static_cast<VorbisStream*>(self)->offset_);
}

bool VorbisStream::seek(int64_t sourceSample) {
    // Discards buffered frames and the resampler's window, so the first read after a seek starts
    // at the new sample.
    chunkFrames_ = chunkAt_ = 0;
    resampler_.reset();
    // The library seeks to the exact sample, so a loop start stays sample-exact.
    ended_ = ov_pcm_seek(&file_, std::max<int64_t>(sourceSample, 0)) != 0;
    return !ended_;
}

bool VorbisStream::decodeChunk() {
    if (ended_) return false;
    for (int holes = 0;;) {
        float** channels = nullptr;
        int section = 0;
        const long frames = ov_read_float(&file_, &channels, kChunkFrames, &section);
        // Holes 1 to 63 in a row are skipped; the 64th falls through with a negative count and
        // ends the stream. Each call starts counting at 0.
        if (frames == OV_HOLE && ++holes < kMaxHolesInARow) continue; // a gap; the data goes on after it
        // End of data (0) or any other error gives no info and ends the stream. The section is
        // asked for because a chained file can change its channel count between sections.
        const vorbis_info* info = frames > 0 ? ov_info(&file_, section) : nullptr;
        // The kChunkFrames check keeps the copy below inside chunk_.
        if (!info || info->channels <= 0 || frames > kChunkFrames) {
            ended_ = true;
            return false;
        }
        const float* left = channels[0];
        const float* right = info->channels > 1 ? channels[1] : channels[0];
        for (long i = 0; i < frames; ++i) {
            chunk_[static_cast<size_t>(i) * 2] = left[i];
            chunk_[static_cast<size_t>(i) * 2 + 1] = right[i];
        }
        chunkFrames_ = static_cast<int>(frames);
        chunkAt_ = 0;
        return true;
    }
}

bool VorbisStream::nextSourceFrame(float* leftRight) {
    // Decodes the next chunk only once the current one is used up; false once the stream has
    // ended.
    if (chunkAt_ == chunkFrames_ && !decodeChunk()) return false;
    leftRight[0] = chunk_[static_cast<size_t>(chunkAt_) * 2];
    leftRight[1] = chunk_[static_cast<size_t>(chunkAt_) * 2 + 1];
    ++chunkAt_;
    return true;
}

int VorbisStream::read(float* out, int frames) {
    if (frames <= 0) return 0;
    // When the rates differ, the resampler pulls single frames and decides how many output frames
    // come out.
    if (sourceRate_ != outputRate_)
        return resampler_.produce(out, frames,
                                  [this](float* leftRight) { return nextSourceFrame(leftRight); });
    int done = 0;
    while (done < frames) {
        if (chunkAt_ == chunkFrames_ && !decodeChunk()) break;
        // With equal rates, whole runs are copied: for 3000 frames and a full 2048-frame chunk,
        // 2048 are copied, then another chunk is decoded for the last 952.
        const int run = std::min(frames - done, chunkFrames_ - chunkAt_);
        std::memcpy(out + static_cast<int64_t>(done) * 2, chunk_.data() + static_cast<int64_t>(chunkAt_) * 2,
                    sizeof(float) * static_cast<size_t>(run) * 2);
        chunkAt_ += run;
        done += run;
    }
    return done;
}
