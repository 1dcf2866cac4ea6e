/*
 * Checks that image headers yield their sizes, and that the null graphics back end keeps only
 * sizes for images, never pixels. Helpers build minimal PNG and JPEG headers byte by byte, and a
 * table of cases feeds them to ImageHeader::sizeFromBytes. A fixture writes three files into a
 * temporary folder and points a FileStore at it. It then builds a NullGraphics over that store and
 * checks its handles, sub-images and screen images against what a renderer would hand out.
 */
#include "platform/NullGraphics.h"
#include "platform/FileStore.h"
#include "platform/ImageHeader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Width and height are written big-endian after the signature, the four-byte chunk length and the
// four-byte chunk type. Chunk and length can be changed so that bad headers can be made; chunk
// must point at no fewer than four characters.
Bytes pngHeader(uint32_t width, uint32_t height, const char* chunk = "IHDR", uint32_t length = 13) {
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    auto put32 = [&b](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    };
    // put32 writes the most significant byte first: 840 is pushed as 0, 0, 3, 72.
    put32(length);
    b.insert(b.end(), chunk, chunk + 4);
    put32(width);
    put32(height);
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0}); // depth, colour type, methods, CRC
    return b;
}

// Start of image, the given segments, then a frame header of the given marker.
Bytes jpegHeader(uint16_t width, uint16_t height, uint8_t frameMarker, const Bytes& before = {}) {
    // Grown from a reserved vector: GCC 12 at -O3 misreads inserts into a two-byte initialiser list.
    Bytes b;
    b.reserve(before.size() + 32);
    b.push_back(0xFF);
    b.push_back(0xD8);
    b.insert(b.end(), before.begin(), before.end());
    // The frame length 0x0011 is 17. It counts the two length bytes, the precision byte, two bytes
    // each of height and width, the channel count and the nine channel bytes added below. Height
    // comes before width.
    b.insert(b.end(), {0xFF, frameMarker, 0x00, 0x11, 8, static_cast<uint8_t>(height >> 8),
                       static_cast<uint8_t>(height), static_cast<uint8_t>(width >> 8),
                       static_cast<uint8_t>(width), 3});
    b.insert(b.end(), 9, 0); // three colour channels, three bytes each
    return b;
}

// Cuts a copy down to count bytes, to make headers that stop short.
Bytes firstBytes(Bytes a, size_t count) {
    a.resize(count);
    return a;
}

Bytes join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A JFIF APP0 segment and a comment long enough to push the frame header past one read block.
const Bytes kApp0 = {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
// The length field 0x2710 is 10000 and covers its own two bytes plus 9998 filler bytes. With the
// two marker bytes the vector holds 10002 bytes. std::copy overwrites only the first four filler
// characters.
Bytes longComment() {
    Bytes b(10000 + 2, 'c'); // 10,000 bytes with the length field
    const uint8_t marker[] = {0xFF, 0xFE, 0x27, 0x10};
    std::copy(std::begin(marker), std::end(marker), b.begin());
    return b;
}

TEST(ImageHeaderTest, SizesOfPngAndJpegHeaders) {
    Bytes quantTable = {0xFF, 0xDB, 0x00, 0x05, 0, 1, 2};
    Bytes restart = {0xFF, 0xD0};
    Bytes fill = {0xFF, 0xFF};
    Bytes huffman = {0xFF, 0xC4, 0x00, 0x04, 0, 0};
    Bytes beforeScan = {0xFF, 0xDA, 0x00, 0x02};
    struct Case {
        const char* what;
        Bytes bytes;
        bool ok;
        int width, height;
    };
    // The cut cases stop at chosen boundaries. 20 bytes of a PNG hold the 8-byte signature,
    // length, type and width, so no height is left. 8 bytes of the JPEG stop after the start of
    // image, marker, length, precision and one height byte.
    const Case cases[] = {
        {"PNG", pngHeader(840, 840), true, 840, 840},
        {"PNG of the largest side", pngHeader(ImageHeader::kMaxSide, 1), true, ImageHeader::kMaxSide, 1},
        {"PNG too wide", pngHeader(ImageHeader::kMaxSide + 1, 1), false, 0, 0},
        {"PNG of width 0", pngHeader(0, 10), false, 0, 0},
        {"PNG whose first chunk is not IHDR", pngHeader(10, 10, "IDAT"), false, 0, 0},
        {"PNG with a wrong IHDR length", pngHeader(10, 10, "IHDR", 12), false, 0, 0},
        {"PNG cut inside IHDR", firstBytes(pngHeader(10, 10), 20), false, 0, 0},
        {"JPEG cut inside its frame header", firstBytes(jpegHeader(16, 16, 0xC0), 8), false, 0, 0},
        {"baseline JPEG", jpegHeader(1280, 720, 0xC0, kApp0), true, 1280, 720},
        {"progressive JPEG after tables", jpegHeader(33, 7, 0xC2, quantTable), true, 33, 7},
        {"JPEG with a restart marker and fill bytes", jpegHeader(5, 6, 0xC1, join(restart, fill)), true, 5,
         6},
        {"JPEG: a Huffman table is no frame", jpegHeader(5, 6, 0xC0, huffman), true, 5, 6},
        {"JPEG frame after a long comment", jpegHeader(640, 480, 0xC0, longComment()), true, 640, 480},
        {"JPEG of height 0", jpegHeader(16, 0, 0xC0), false, 0, 0},
        {"JPEG whose scan comes before any frame", jpegHeader(16, 16, 0xC0, beforeScan), false, 0, 0},
        {"JPEG with garbage between segments", jpegHeader(16, 16, 0xC0, Bytes{0x00, 0x01}), false, 0, 0},
        {"JPEG with a segment length below 2", jpegHeader(16, 16, 0xC0, Bytes{0xFF, 0xE1, 0x00, 0x01}), false,
         0, 0},
        {"start of image only", Bytes{0xFF, 0xD8}, false, 0, 0},
        {"empty", Bytes{}, false, 0, 0},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Outputs start at -1 so that a size the call never wrote shows up as a mismatch. They are
        // compared only for cases expected to succeed.
        int width = -1, height = -1;
        EXPECT_EQ(ImageHeader::sizeFromBytes(c.bytes.data(), c.bytes.size(), width, height), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(width, c.width) << c.what;
            EXPECT_EQ(height, c.height) << c.what;
        }
    }
}

// Each test gets a fresh temporary folder holding three files: a 64 by 32 PNG, a 1280 by 720 JPEG
// whose frame header sits behind the APP0 and long comment segments, and a PNG cut after four
// signature bytes.
class NullGraphicsTest : public testing::Test {
  protected:
    void SetUp() override {
        // Stops before any file is written if the temporary folder has no path, so nothing lands
        // relative to the working directory.
        ASSERT_FALSE(folder.path().empty());
        std::filesystem::create_directories(folder.file("Resource/Bg"));
        write("Resource/Bg/sheet.png", pngHeader(64, 32));
        write("Resource/Bg/still.jpg", jpegHeader(1280, 720, 0xC0, join(kApp0, longComment())));
        write("Resource/Bg/broken.png", Bytes{0x89, 'P', 'N', 'G'});
        // The store's root is set only after the files exist.
        files.setRoot(folder.path());
    }
    void write(const std::string& name, const Bytes& bytes) {
        // Binary mode writes the bytes unchanged. ASSERT_NE inside this void helper returns only
        // from write, not from SetUp.
        std::FILE* f = std::fopen(folder.file(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    void expectSize(int handle, int width, int height, const char* what) {
        int w = -1, h = -1;
        ASSERT_TRUE(graphics.imageSize(handle, w, h)) << what;
        EXPECT_EQ(w, width) << what;
        EXPECT_EQ(h, height) << what;
    }

    // graphics is declared after files, so it is constructed after the FileStore it is given and
    // destroyed before it.
    TempFolder folder;
    FileStore files;
    NullGraphics graphics{files};
};

TEST_F(NullGraphicsTest, ImagesHaveTheSizesOfTheirFilesWithoutPixels) {
    // Handles come in the order every back end hands them out, whatever the case of the path.
    const int sheet = graphics.loadImage("resource\\bg\\SHEET.png");
    const int still = graphics.loadImage("resource\\bg\\still.jpg");
    EXPECT_EQ(sheet, 1);
    EXPECT_EQ(still, 2);
    expectSize(sheet, 64, 32, "PNG");
    expectSize(still, 1280, 720, "JPEG with its frame header past the first block");

    // A missing file and a file too short to hold a header both fail with -1. The count of 2 below
    // shows that neither takes a handle.
    EXPECT_EQ(graphics.loadImage("resource\\bg\\missing.png"), -1);
    EXPECT_EQ(graphics.loadImage("resource\\bg\\broken.png"), -1);
    int w = 0, h = 0;
    EXPECT_FALSE(graphics.imageSize(-1, w, h));
    EXPECT_FALSE(graphics.imageSize(0, w, h));
    EXPECT_EQ(graphics.imageCount(), 2u);

    // Drawing with any handle, good or bad, is harmless and changes nothing.
    graphics.setBlend(BlendMode::Sub, 128);
    // Handle 12345 was never given out, yet drawRotated is expected to do nothing harmful with it.
    graphics.drawImage(0, 0, sheet, true);
    graphics.drawRotated(10, 10, 2.0, 1.0, 12345, false);
    graphics.beginMask(still);
    graphics.drawBox(0, 0, 1280, 720, 0xFFFFFF, true);
    graphics.endMask();
    graphics.present();
    uint8_t r, g, b;
    // With no pixels there is nothing to read or save, so both calls report failure.
    EXPECT_FALSE(graphics.readPixel(0, 0, r, g, b));
    EXPECT_FALSE(graphics.saveScreenshot(folder.file("shot.png")));
    expectSize(sheet, 64, 32, "after drawing");
}

TEST_F(NullGraphicsTest, SubImagesAndScreenImagesBehaveAsOnARenderer) {
    const int sheet = graphics.loadImage("resource\\bg\\sheet.png");
    // The 2 by 1 rectangle at 30,15 touches the cell's bottom-right corner exactly, since 30 + 2 =
    // 32 and 15 + 1 = 16.
    const int cell = graphics.deriveImage(sheet, 16, 8, 32, 16);
    const int ofCell = graphics.deriveImage(cell, 30, 15, 2, 1);
    ASSERT_GT(cell, 0);
    ASSERT_GT(ofCell, 0);
    expectSize(cell, 32, 16, "cell");
    expectSize(ofCell, 2, 1, "sub-image of a sub-image");

    struct Bad {
        int source, x, y, width, height;
        const char* what;
    };
    // The first two rectangles overrun the 32 by 16 cell by one: 31 + 2 = 33 and 15 + 2 = 17.
    const Bad bad[] = {{cell, 31, 0, 2, 1, "past the right edge of the cell"},
                       {cell, 0, 15, 1, 2, "past the bottom edge"},
                       {sheet, -1, 0, 4, 4, "negative x"},
                       {sheet, 0, 0, 0, 4, "zero width"},
                       {-1, 0, 0, 1, 1, "failed handle"},
                       {999, 0, 0, 1, 1, "unknown handle"}};
    for (const Bad& c : bad)
        EXPECT_EQ(graphics.deriveImage(c.source, c.x, c.y, c.width, c.height), -1) << c.what;

    // The sheet's handle goes; what was cut from it stays.
    graphics.deleteImage(sheet);
    int w = 0, h = 0;
    EXPECT_FALSE(graphics.imageSize(sheet, w, h));
    expectSize(cell, 32, 16, "cell after its sheet was deleted");
    EXPECT_GT(graphics.deriveImage(cell, 0, 0, 4, 4), 0);

    const int screen = graphics.makeScreenImage(1280, 720);
    ASSERT_GT(screen, 0);
    expectSize(screen, 1280, 720, "screen image");
    // After a capture the screen image still serves as a source for deriveImage.
    graphics.captureScreen(screen);
    expectSize(graphics.deriveImage(screen, 100, 100, 10, 10), 10, 10, "part of a screen image");
    // Both a zero side and a width of 8193 are rejected.
    EXPECT_EQ(graphics.makeScreenImage(0, 720), -1);
    EXPECT_EQ(graphics.makeScreenImage(8193, 10), -1);
    // Deleting handle 0 or -1 is expected to be harmless.
    graphics.deleteImage(0);
    graphics.deleteImage(-1);
}

} // namespace
