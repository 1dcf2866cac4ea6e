#include "SharedPlatform.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A crowded field drawn once call by call and once with the runs that share a texture sent as
// single geometry calls: the pictures must be the same, pixel for pixel.
class BatchedDrawingTest : public testing::Test {
  protected:
    void SetUp() override {
        platform = &SharedPlatform::get();
        ASSERT_NE(platform->raster(), nullptr);
        // An atlas of four 8 × 6 cells with see-through, half-see-through and opaque pixels.
        std::vector<TestMedia::Rgba> atlas;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x)
                atlas.push_back({static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 20),
                                 static_cast<uint8_t>((x ^ y) * 17),
                                 static_cast<uint8_t>((x + y) % 5 == 0   ? 0
                                                      : (x * y) % 3 == 0 ? 140
                                                                         : 255)});
        ASSERT_TRUE(SharedPlatform::media().writePng("resource/test/atlas.png", 16, 12, atlas));
        std::vector<TestMedia::Rgba> other = {
            {250, 200, 10, 255}, {10, 40, 250, 90}, {0, 0, 0, 0}, {120, 255, 120, 255}};
        ASSERT_TRUE(SharedPlatform::media().writePng("resource/test/other.png", 2, 2, other));
        sheet = platform->loadImage("resource\\test\\atlas.png");
        second = platform->loadImage("resource\\test\\other.png");
        ASSERT_GT(sheet, 0);
        ASSERT_GT(second, 0);
        for (int c = 0; c < 4; ++c) cells[c] = platform->deriveImage(sheet, (c % 2) * 8, (c / 2) * 6, 8, 6);
    }
    void TearDown() override {
        platform->raster()->setBatching(true);
        platform->setBlend(BlendMode::None, 255);
        platform->setBrightness(255, 255, 255);
        for (int handle : cells) platform->deleteImage(handle);
        platform->deleteImage(sheet);
        platform->deleteImage(second);
    }

    void drawField(int frame) {
        Platform& p = *platform;
        p.clearScreen();
        p.setBlend(BlendMode::None, 255);
        p.drawBox(0, 0, 1280, 720, 0x304050, true);
        // A crowd of sprites from one atlas, overlapping, at odd sizes and positions, with their
        // alpha and brightness changing from one to the next.
        for (int i = 0; i < 300; ++i) {
            const int x = (i * 37 + frame * 3) % 1240, y = (i * 53) % 680;
            p.setBlend(BlendMode::Alpha, 80 + (i * 29) % 176);
            p.setBrightness(255 - i % 100, 200 + i % 56, 255);
            const int w = 8 * (1 + i % 4) + i % 3, h = 6 * (1 + i % 3) + i % 5;
            p.drawStretched(x, y, x + w, y + h, cells[i % 4], true);
            // Every tenth one has a bar over it from the other sheet, breaking the run.
            if (i % 10 == 0) p.drawStretched(x, y - 4, x + 20, y - 1, second, true);
        }
        p.setBrightness(255, 255, 255);
        // Additive light and boxes: fills in runs of one blend mode, outlines, and a few boxes
        // between them in another mode.
        p.setBlend(BlendMode::Add, 200);
        for (int i = 0; i < 120; ++i) {
            const int x = (i * 71) % 1200, y = (i * 43 + frame) % 700;
            p.drawBox(x, y, x + 6 + i % 30, y + 6 + i % 20, 0x803010 + i * 0x010203, true);
            if (i % 17 == 0) p.drawStretched(x, y, x + 32, y + 24, cells[1], true);
        }
        p.setBlend(BlendMode::Alpha, 170);
        for (int i = 0; i < 80; ++i) {
            const int x = (i * 97) % 1200, y = (i * 31) % 700;
            p.drawBox(x, y, x + 40, y + 30, 0x20A0E0, i % 3 != 0);
        }
        p.setBlend(BlendMode::Mul, 200);
        for (int i = 0; i < 40; ++i) p.drawImage(100 + i * 25, 600, cells[i % 4], true);
        p.setBlend(BlendMode::Sub, 120);
        for (int i = 0; i < 40; ++i) p.drawImage(100 + i * 25, 640, cells[(i + 1) % 4], true);
        // Turned and mirrored drawings inside a run.
        p.setBlend(BlendMode::Alpha, 255);
        for (int i = 0; i < 30; ++i) {
            p.drawImage(20 + i * 40, 500, cells[2], true);
            if (i % 5 == 0) p.drawRotated(40 + i * 40, 520, 3.0, 0.4 * i, cells[2], true);
            if (i % 7 == 0) p.drawStretched(60 + i * 40, 560, 20 + i * 40, 590, cells[2], true);
        }
        p.setBlend(BlendMode::None, 255);
        for (int i = 0; i < 30; ++i) p.drawImage(20 + i * 40, 100, cells[3], false);
        p.flip();
    }

    std::vector<uint8_t> picture() {
        std::vector<uint8_t> rgb;
        const std::string file = SharedPlatform::media().path("batched.png");
        EXPECT_TRUE(platform->saveScreenshot(file));
        if (SDL_Surface* shot = IMG_Load(file.c_str())) {
            if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0)) {
                for (int y = 0; y < converted->h; ++y) {
                    const auto* row = static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
                    rgb.insert(rgb.end(), row, row + converted->w * 3);
                }
                SDL_FreeSurface(converted);
            }
            SDL_FreeSurface(shot);
        }
        EXPECT_EQ(rgb.size(), size_t{1280 * 720 * 3});
        return rgb;
    }

    SdlPlatform* platform = nullptr;
    int sheet = 0, second = 0;
    int cells[4] = {};
};

TEST_F(BatchedDrawingTest, SharedCallsDrawWhatSingleCallsDraw) {
    for (int frame = 0; frame < 3; ++frame) {
        platform->raster()->setBatching(false);
        const int64_t calls = platform->raster()->batchCalls();
        drawField(frame);
        const std::vector<uint8_t> single = picture();
        EXPECT_EQ(platform->raster()->batchCalls(), calls);

        platform->raster()->setBatching(true);
        drawField(frame);
        const std::vector<uint8_t> batched = picture();
        // The frame must have gone in shared calls, or the comparison proves nothing.
        EXPECT_GT(platform->raster()->batchCalls() - calls, 20);

        ASSERT_EQ(single.size(), batched.size());
        size_t differing = 0, first = 0;
        for (size_t b = 0; b < single.size(); b += 3)
            if (std::memcmp(&single[b], &batched[b], 3) != 0 && differing++ == 0) first = b / 3;
        EXPECT_EQ(differing, 0u) << "frame " << frame << ": first at " << first % 1280 << "," << first / 1280;
    }
}

} // namespace
