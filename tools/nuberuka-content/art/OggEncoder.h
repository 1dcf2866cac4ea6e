#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Encodes samples as Ogg Vorbis with libvorbisenc. The stream serial number is fixed, so the same
// samples always give the same file.
class OggEncoder {
  public:
    // `samples` interleaved, `channels` 1 or 2, values −1 … 1; quality −0.1 … 1.
    static bool write(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
                      int rate, float quality, std::string& error);
    static constexpr int kSerial = 0x4e424b31; // fixed: determinism
};
