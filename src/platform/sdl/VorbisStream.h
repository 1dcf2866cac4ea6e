#pragma once
#include "platform/sdl/SoundStream.h"
#include "platform/sdl/StereoResampler.h"

#include <vorbis/vorbisfile.h>

#include <memory>
#include <string>
#include <vector>

// An Ogg Vorbis file held compressed in memory and decoded as it is read. Mono is put on both
// sides, channels past the second are dropped, and another rate is converted to the output
// rate. The length the file's last page claims is only a hint: the data ends where decoding
// ends, and a damaged page ends it early instead of failing the whole sound.
class VorbisStream final : public SoundStream {
  public:
    // nullptr when the bytes are not an Ogg Vorbis stream this game can play.
    static std::unique_ptr<VorbisStream> open(std::shared_ptr<const std::string> bytes, int outputRate);
    ~VorbisStream() override;
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int sourceRate() const override { return sourceRate_; }
    bool seek(int64_t sourceSample) override;
    int read(float* out, int frames) override;

    // Source samples the file says it holds; 0 when it says nothing usable. Never trusted for
    // the size of anything.
    int64_t claimedFrames() const { return claimedFrames_; }

  private:
    static constexpr int kChunkFrames = 2048;

    VorbisStream(std::shared_ptr<const std::string> bytes, int outputRate);
    bool decodeChunk();
    bool nextSourceFrame(float* leftRight);

    static size_t readBytes(void* into, size_t size, size_t count, void* self);
    static int seekBytes(void* self, ogg_int64_t offset, int whence);
    static long tellBytes(void* self);

    std::shared_ptr<const std::string> bytes_;
    size_t offset_ = 0;
    OggVorbis_File file_{};
    bool opened_ = false;
    int outputRate_;
    int sourceRate_ = 0;
    int64_t claimedFrames_ = 0;
    std::vector<float> chunk_; // decoded source frames, stereo
    int chunkFrames_ = 0;
    int chunkAt_ = 0;
    bool ended_ = false;
    StereoResampler resampler_{1, 1};
};
