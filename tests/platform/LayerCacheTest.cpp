/*
 * Draws one fixed sequence of frames twice through the platform, first with the raster's layer
 * cache off and then on, and requires every screenshot to match pixel for pixel. Each FrameCase
 * row changes something between frames: a moving sprite, a steady box colour, a screen image that
 * is drawn and recaptured, a mask, or an opaque cover. drawFrame paints one row, and play runs all
 * of kFrames in order with one cache setting, turning each screenshot into RGB bytes. The
 * layerBuilds and layerHits counters must not move with the cache off and must grow by at least
 * three with it on. TearDown turns the cache back on and resets blend and brightness on the
 * platform object returned by SharedPlatform::get().
 */
#include "SharedPlatform.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What changes from frame to frame in the sequence below.
struct FrameCase {
    const char* what;
    int moverX;           // a sprite that moves, after the drawings that stand still
    uint32_t steadyBox;   // a box among the drawings that stand still
    bool capturedInLayer; // a screen image drawn early
    bool recapture;       // ... captured again at the end of the frame
    bool masked;          // a masked drawing after the steady ones
    bool coverAgain;      // an opaque box over the whole picture halfway, then steady drawings
};

// Rows are drawn in this order within one play call, so each frame starts from what the frames
// before it left behind; the build and hit counts checked by the test depend on this sequence.
const FrameCase kFrames[] = {
    {"first frame", 100, 0x2040A0, false, false, false, false},
    {"same steady drawings: the layer is made", 140, 0x2040A0, false, false, false, false},
    {"the layer is drawn", 180, 0x2040A0, false, false, false, false},
    {"a box inside the layer changes colour", 220, 0xA04020, false, false, false, false},
    {"the changed box again: the layer is made anew", 260, 0xA04020, false, false, false, false},
    {"nothing moves: the mover joins the layer", 260, 0xA04020, false, false, false, false},
    {"the mover moves on: the layer no longer fits", 300, 0xA04020, false, false, false, false},
    {"a screen image with new pixels among the steady drawings", 60, 0xA04020, true, true, false, false},
    {"the screen image again, its pixels changed", 90, 0xA04020, true, true, false, false},
    {"the screen image a third time", 120, 0xA04020, true, true, false, false},
    {"the screen image again, not captured since", 120, 0xA04020, true, false, false, false},
    {"the unchanged screen image once more: the layer takes it in", 150, 0xA04020, true, false, false, false},
    {"the unchanged screen image from the layer", 180, 0xA04020, true, false, false, false},
    {"a mask after the layer", 150, 0xA04020, false, false, true, false},
    {"the mask again", 150, 0xA04020, false, false, true, false},
    {"an opaque cover halfway through the frame", 180, 0xA04020, false, false, false, true},
    {"the cover again", 180, 0xA04020, false, false, false, true},
    {"back to the first frame's drawings", 100, 0x2040A0, false, false, false, false},
};

class LayerCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        platform = &SharedPlatform::get();
        ASSERT_NE(platform->raster(), nullptr);
        // A backdrop with a pixel of its own everywhere and a see-through corner, so that it
        // blends over what the frame began with.
        std::vector<TestMedia::Rgba> pattern;
        // A 64 × 36 pattern stretched to 1280 × 720 scales by 20 in both directions, so the
        // columns with x < 8 and alpha 90 cover the left 160 screen columns.
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 64; ++x)
                pattern.push_back({static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 7),
                                   static_cast<uint8_t>((x * y) & 0xFF),
                                   static_cast<uint8_t>(x < 8 ? 90 : 255)});
        ASSERT_TRUE(SharedPlatform::media().writePng("resource/test/pattern.png", 64, 36, pattern));
        // Pixels in row order for a 3 × 2 image; the fourth is fully transparent and two others
        // are partly so.
        std::vector<TestMedia::Rgba> sprite = {{255, 0, 0, 255}, {0, 255, 0, 128},   {0, 0, 255, 255},
                                               {255, 255, 0, 0}, {255, 0, 255, 255}, {0, 255, 255, 200}};
        ASSERT_TRUE(SharedPlatform::media().writePng("resource/test/sprite.png", 3, 2, sprite));
        std::vector<TestMedia::Rgba> maskPixels;
        // Index i is y * 4 + x, so i % 2 equals x % 2; odd columns are opaque and even ones clear,
        // which gives vertical stripes.
        for (int i = 0; i < 16; ++i) maskPixels.push_back({0, 0, 0, static_cast<uint8_t>(i % 2 ? 255 : 0)});
        ASSERT_TRUE(SharedPlatform::media().writePng("resource/test/stripes.png", 4, 4, maskPixels));
        // The files are written with forward slashes and loaded with backslashes; the test relies
        // on loadImage finding the same files.
        backdrop = platform->loadImage("resource\\test\\pattern.png");
        sprite_ = platform->loadImage("resource\\test\\sprite.png");
        mask = platform->loadImage("resource\\test\\stripes.png");
        ASSERT_GT(backdrop, 0);
        ASSERT_GT(sprite_, 0);
        ASSERT_GT(mask, 0);
    }
    void TearDown() override {
        platform->raster()->setLayerCache(true);
        platform->setBlend(BlendMode::None, 255);
        platform->setBrightness(255, 255, 255);
        for (int handle : {backdrop, sprite_, mask}) platform->deleteImage(handle);
    }

    void drawFrame(const FrameCase& frame, int screen) {
        Platform& p = *platform;
        p.clearScreen();
        p.setBlend(BlendMode::Alpha, 255);
        p.drawStretched(0, 0, 1280, 720, backdrop, true);
        // The screen image is drawn before the steady drawings, so it sits among the pixels that a
        // layer could hold.
        if (frame.capturedInLayer) p.drawImage(400, 300, screen, false);
        p.setBlend(BlendMode::Add, 160);
        for (int i = 0; i < 12; ++i) p.drawStretched(40 + i * 90, 500, 100 + i * 90, 540, sprite_, true);
        p.setBlend(BlendMode::Alpha, 200);
        p.drawBox(600, 80, 900, 260, frame.steadyBox, true);
        p.setBrightness(200, 160, 255);
        p.drawPart(700, 400, 1, 0, 2, 2, sprite_, true);
        p.setBrightness(255, 255, 255);
        // An opaque box with BlendMode::None hides everything drawn so far, and then more steady
        // drawings follow on top.
        if (frame.coverAgain) {
            p.setBlend(BlendMode::None, 255);
            p.drawBox(0, 0, 1280, 720, 0x102030, true);
            p.setBlend(BlendMode::Alpha, 255);
            p.drawStretched(0, 0, 640, 360, backdrop, true);
            p.drawBox(10, 10, 300, 300, frame.steadyBox, false);
        }
        p.setBlend(BlendMode::Alpha, 230);
        // Only moverX changes here; the mover comes after every steady drawing.
        p.drawRotated(frame.moverX, 120, 30.0, 0.3, sprite_, true);
        if (frame.masked) {
            p.beginMask(mask);
            p.setBlend(BlendMode::None, 255);
            p.drawBox(0, 0, 8, 8, 0xFFFFFF, true);
            p.endMask();
        }
        p.setBlend(BlendMode::None, 255);
        // The capture is taken at the end of the frame, before flip, so the next frame draws this
        // frame's picture at 400,300.
        if (frame.recapture) p.captureScreen(screen);
        p.flip();
    }

    // Every frame of the sequence as RGB bytes.
    std::vector<std::vector<uint8_t>> play(bool cache) {
        // A fresh 320 × 180 screen image is made here and deleted at the end, so both runs start
        // from the same state.
        platform->raster()->setLayerCache(cache);
        int screen = platform->makeScreenImage(320, 180);
        EXPECT_GT(screen, 0);
        std::vector<std::vector<uint8_t>> pictures;
        // The same file is overwritten for each frame; only the bytes read back from it are kept.
        const std::string file = SharedPlatform::media().path("layer.png");
        for (const FrameCase& frame : kFrames) {
            drawFrame(frame, screen);
            std::vector<uint8_t> rgb;
            EXPECT_TRUE(platform->saveScreenshot(file));
            if (SDL_Surface* shot = IMG_Load(file.c_str())) {
                if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0)) {
                    for (int y = 0; y < converted->h; ++y) {
                        const auto* row =
                            static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
                        // Only w * 3 bytes are copied from each row, which skips any pitch
                        // padding.
                        rgb.insert(rgb.end(), row, row + converted->w * 3);
                    }
                    SDL_FreeSurface(converted);
                }
                SDL_FreeSurface(shot);
            }
            // 1280 × 720 × 3 = 2,764,800 bytes.
            EXPECT_EQ(rgb.size(), size_t{1280 * 720 * 3}) << frame.what;
            pictures.push_back(std::move(rgb));
        }
        platform->deleteImage(screen);
        return pictures;
    }

    SdlPlatform* platform = nullptr;
    int backdrop = 0, sprite_ = 0, mask = 0;
};

TEST_F(LayerCacheTest, CachedFramesShowWhatDrawingEverythingShows) {
    // The counters keep running across calls, so only their differences are checked.
    int64_t builds = platform->raster()->layerBuilds();
    int64_t hits = platform->raster()->layerHits();
    std::vector<std::vector<uint8_t>> drawn = play(false);
    // With the cache off, neither counter may change.
    EXPECT_EQ(platform->raster()->layerBuilds(), builds);
    EXPECT_EQ(platform->raster()->layerHits(), hits);
    std::vector<std::vector<uint8_t>> cached = play(true);
    // The sequence must have used the cache, or the comparison proves nothing.
    EXPECT_GE(platform->raster()->layerBuilds() - builds, 3);
    EXPECT_GE(platform->raster()->layerHits() - hits, 3);

    ASSERT_EQ(drawn.size(), cached.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        ASSERT_EQ(drawn[i].size(), cached[i].size());
        size_t differing = 0, first = 0;
        for (size_t b = 0; b < drawn[i].size(); b += 3)
            if (std::memcmp(&drawn[i][b], &cached[i][b], 3) != 0 && differing++ == 0) first = b / 3;
        EXPECT_EQ(differing, 0u) << "frame " << i << " (" << kFrames[i].what << "): first at " << first % 1280
                                 << "," << first / 1280;
    }
}

} // namespace
