#pragma once
#include "platform/sdl/AudioMixer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// Loads Ogg Vorbis files for the mixer, at its output rate. Short sounds (effects, jingles) are
// decoded whole; longer ones (music) are kept compressed and streamed as they play, so memory
// grows with the file, not with what its header claims. A file that cannot be read or decoded
// gives nothing: a silent sound.
namespace VorbisDecoder {
// Sounds up to this long (effects, short jingles) are decoded whole, so that one can be heard
// several times at once; decoding stops there, whatever the file claims. Music streams.
constexpr int64_t kMaxDecodedSeconds = 8;

// Empty when the file cannot be read or decoded, or when cancel turns true midway.
SoundData load(const std::string& path, int outputRate, const std::atomic<bool>* cancel = nullptr);
// maxDecodedFrames: output frames up to which a sound is decoded whole (0: kMaxDecodedSeconds).
SoundData loadBytes(std::shared_ptr<const std::string> bytes, int outputRate,
                    const std::atomic<bool>* cancel = nullptr, int64_t maxDecodedFrames = 0);

// The whole sound decoded, or nullptr when it cannot be decoded or is longer than maxFrames
// output frames. Used for tests and tools that want the samples.
std::shared_ptr<PcmBuffer> decodeFile(const std::string& path, int outputRate,
                                      int64_t maxFrames = kMaxDecodedSeconds * 44100);
} // namespace VorbisDecoder
