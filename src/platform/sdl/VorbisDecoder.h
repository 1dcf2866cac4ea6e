#pragma once
#include "platform/sdl/AudioMixer.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// Decodes a whole Ogg Vorbis file into the mixer's format: stereo float at outputRate.
// Mono is doubled onto both sides, channels past the second are dropped, and a different
// rate is converted by linear interpolation.
namespace VorbisDecoder {
// nullptr when the file cannot be read or decoded, or when cancel turns true midway.
std::shared_ptr<PcmBuffer> decodeFile(const std::string& path, int outputRate,
                                      const std::atomic<bool>* cancel = nullptr);
// Linear-interpolation rate conversion of interleaved stereo samples.
std::vector<float> resampleStereo(const std::vector<float>& samples, int fromRate, int toRate);
} // namespace VorbisDecoder
