#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Encodes 8-bit RGBA pictures as PNG files with fixed settings and no time stamp, so the same
// pixels always give the same bytes.
class PngWriter {
  public:
    // rgba holds width × height pixels, 4 bytes each, rows top to bottom. Empty on failure.
    static std::vector<uint8_t> encodeRgba(int width, int height, const std::vector<uint8_t>& rgba);
};
