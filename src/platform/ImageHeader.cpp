#include "platform/ImageHeader.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace ImageHeader {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t bigEndian16(const uint8_t* p) {
    return (uint32_t{p[0]} << 8) | uint32_t{p[1]};
}

bool acceptSize(uint32_t w, uint32_t h, int& width, int& height) {
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Signature, then the IHDR chunk, which must come first: length 13, width, height.
bool pngSize(const uint8_t* bytes, size_t count, int& width, int& height) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (count < 24 || std::memcmp(bytes, kSignature, 8) != 0) return false;
    if (bigEndian32(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
    return acceptSize(bigEndian32(bytes + 16), bigEndian32(bytes + 20), width, height);
}

// Start of image, then segments up to the first start-of-frame marker, which holds the size.
bool jpegSize(const uint8_t* bytes, size_t count, int& width, int& height) {
    if (count < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
    size_t pos = 2;
    while (pos + 1 < count) {
        if (bytes[pos] != 0xFF) return false;
        uint8_t marker = bytes[pos + 1];
        if (marker == 0xFF) { // fill byte before a marker
            ++pos;
            continue;
        }
        pos += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        if (marker == 0xD9 || marker == 0xDA) return false;                 // image data before any frame
        if (pos + 2 > count) return false;
        const uint32_t length = bigEndian16(bytes + pos);
        if (length < 2) return false;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // length, precision, height, width
            if (length < 7 || pos + 7 > count) return false;
            return acceptSize(bigEndian16(bytes + pos + 5), bigEndian16(bytes + pos + 3), width, height);
        }
        pos += length;
    }
    return false;
}

} // namespace

bool sizeFromBytes(const uint8_t* bytes, size_t count, int& width, int& height) {
    if (!bytes) return false;
    return pngSize(bytes, count, width, height) || jpegSize(bytes, count, width, height);
}

bool sizeOfFile(const std::string& realPath, int& width, int& height) {
    if (realPath.empty()) return false;
    std::FILE* file = std::fopen(realPath.c_str(), "rb");
    if (!file) return false;
    // A PNG needs 24 bytes; a JPEG's frame header follows its tables and any embedded
    // metadata, so read on in blocks until it is found or the file ends.
    std::vector<uint8_t> bytes;
    constexpr size_t kBlock = 4096;
    constexpr size_t kLimit = 1 << 20;
    bool found = false;
    while (!found && bytes.size() < kLimit) {
        size_t had = bytes.size();
        bytes.resize(had + kBlock);
        size_t got = std::fread(bytes.data() + had, 1, kBlock, file);
        bytes.resize(had + got);
        found = sizeFromBytes(bytes.data(), bytes.size(), width, height);
        if (got < kBlock) break;
    }
    std::fclose(file);
    return found;
}

} // namespace ImageHeader
