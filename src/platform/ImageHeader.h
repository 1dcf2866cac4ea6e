#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The size of a PNG or JPEG picture read from its header alone, without decoding a pixel.
// A run that draws nothing still needs every image's size for its layout.
namespace ImageHeader {

// Larger sides are refused: no renderer we draw with could hold such a texture.
constexpr int kMaxSide = 16384;

// From the first bytes of a file (the whole file is not needed; a JPEG's size sits after its
// leading segments). False for anything else and for sizes outside 1 … kMaxSide.
bool sizeFromBytes(const uint8_t* bytes, size_t count, int& width, int& height);
// Reads as much of the file as the header needs.
bool sizeOfFile(const std::string& realPath, int& width, int& height);

} // namespace ImageHeader
