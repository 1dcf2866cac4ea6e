/*
 * Checks the SDL back end's drawing by drawing on the shared platform's screen and reading pixels
 * back through readPixel. Most checks work over a grey background of 100 per channel, so each
 * expected colour can be worked out by hand from the blend rules. SetUp writes a 4 × 2 PNG sheet
 * through the shared test media, puts blending and brightness back to plain and clears the screen
 * to black. Handles from loadImage, deriveImage and makeScreenImage are positive on success and -1
 * on failure, and each test deletes the handles it made.
 */
#include "SharedPlatform.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

namespace {

// Channels are ints, not bytes, so EXPECT_NEAR compares them and prints them as numbers instead of
// characters.
struct Colour {
    int r, g, b;
};

// The 4 × 2 test sheet: row 0 red, green, blue and a fully transparent orange; row 1 a
// half-transparent white, yellow, cyan, magenta.
const std::vector<TestMedia::Rgba> kSheetPixels = {
    {255, 0, 0, 255},     {0, 255, 0, 255},   {0, 0, 255, 255},   {200, 100, 50, 0},
    {255, 255, 255, 128}, {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255},
};
constexpr uint32_t kGrey = 0x646464; // 100, 100, 100

class SdlGraphicsTest : public testing::Test {
  protected:
    // The platform comes from SharedPlatform::get and so lives across tests; each test therefore
    // starts from a known blend, brightness and black screen.
    void SetUp() override {
        platform = &SharedPlatform::get();
        ASSERT_TRUE(SharedPlatform::media().writePng("resource/test/sheet.png", 4, 2, kSheetPixels));
        platform->setBlend(BlendMode::None, 255);
        platform->setBrightness(255, 255, 255);
        platform->clearScreen();
    }
    // An ASSERT can end a test early with a blend or brightness still set, so both are put back
    // here too and cannot leak into the next test.
    void TearDown() override {
        platform->setBlend(BlendMode::None, 255);
        platform->setBrightness(255, 255, 255);
    }

    // If readPixel fails, the failure is recorded and the pixel reads as black.
    Colour pixel(int x, int y) {
        uint8_t r = 0, g = 0, b = 0;
        EXPECT_TRUE(platform->readPixel(x, y, r, g, b));
        return Colour{r, g, b};
    }
    // A tolerance of 2 per channel absorbs the renderer's rounding. For example, 100 + 100 ×
    // 128/255 ≈ 150.2 may come out as 150 or 151.
    void expectPixel(int x, int y, Colour want, const std::string& what) {
        Colour got = pixel(x, y);
        EXPECT_NEAR(got.r, want.r, 2) << what << " red at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, 2) << what << " green at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, 2) << what << " blue at " << x << "," << y;
    }

    SdlPlatform* platform = nullptr;
};

TEST_F(SdlGraphicsTest, LoadsThroughGamePathsAndRejectsBadHandles) {
    // The name uses backslashes and capitals, yet it still finds the file written as
    // resource/test/sheet.png.
    int sheet = platform->loadImage("Resource\\Test\\sheet.png");
    ASSERT_GT(sheet, 0);
    int width = 0, height = 0;
    ASSERT_TRUE(platform->imageSize(sheet, width, height));
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);

    EXPECT_EQ(platform->loadImage("resource\\test\\missing.png"), -1);
    // The file has a .png name but holds no picture, so decoding fails and the load gives -1 just
    // as a missing file does.
    ASSERT_TRUE(SharedPlatform::media().writeBytes("resource/test/broken.png", "not a picture"));
    EXPECT_EQ(platform->loadImage("resource\\test\\broken.png"), -1);

    // Harmless on handles that are not images.
    platform->deleteImage(0);
    platform->deleteImage(-1);
    platform->drawImage(0, 0, -1, true);
    EXPECT_FALSE(platform->imageSize(-1, width, height));

    // A picture without alpha blends by the parameter alone, whatever the renderer does with
    // the unused byte of its pixels.
    ASSERT_TRUE(SharedPlatform::media().writeJpeg("resource/bg/plain.jpg", 8, 8, {0, 200, 0, 255}));
    int plain = platform->loadImage("resource\\bg\\plain.jpg");
    ASSERT_GT(plain, 0);
    platform->drawBox(0, 0, 16, 16, kGrey, true);
    platform->setBlend(BlendMode::Alpha, 128);
    platform->drawImage(0, 0, plain, true);
    platform->setBlend(BlendMode::None, 255);
    // Green (0, 200, 0) over grey at alpha 128 gives 100 + (0 − 100) × 128/255 ≈ 50 for red and
    // blue and 100 + 100 × 128/255 ≈ 150 for green. The tolerance of 6 leaves room for JPEG's
    // lossy colours.
    Colour blended = pixel(4, 4);
    EXPECT_NEAR(blended.r, 50, 6);
    EXPECT_NEAR(blended.g, 150, 6);
    EXPECT_NEAR(blended.b, 50, 6);
    platform->deleteImage(plain);

    platform->deleteImage(sheet);
    // The screen is black after clearScreen, so any other colour at (0,0) could only come from the
    // deleted handle.
    platform->clearScreen();
    EXPECT_FALSE(platform->imageSize(sheet, width, height));
    platform->drawImage(0, 0, sheet, true); // a deleted handle draws nothing
    expectPixel(0, 0, {0, 0, 0}, "after drawing a deleted handle");
}

// A picture decoded ahead on another thread loads as the same image as one decoded on the spot.
TEST_F(SdlGraphicsTest, PrefetchedPicturesLoadAsTheSameImages) {
    ASSERT_TRUE(SharedPlatform::media().writeJpeg("resource/bg/ahead.jpg", 6, 4, {0, 120, 240, 255}));
    // These bytes start like a PNG but do not decode, so the prefetch thread's decode fails as
    // well as the load's.
    ASSERT_TRUE(SharedPlatform::media().writeBytes("resource/test/garbled.png", "\x89PNG garbled"));
    struct Case {
        const char* path;
        bool loads;
    };
    const Case cases[] = {
        {"resource\\test\\sheet.png", true},
        {"resource\\bg\\ahead.jpg", true},
        {"resource\\test\\garbled.png", false},
        {"resource\\test\\nowhere.png", false},
    };
    // The raster exposes prefetchesWaiting, the count of prefetched pictures not yet taken by
    // loadImage.
    SdlGraphics& raster = *platform->raster();
    for (const Case& c : cases) {
        platform->prefetchImage(c.path);
        platform->prefetchImage(c.path); // asked twice, decoded once
        int ahead = platform->loadImage(c.path);
        // A count of zero right after loadImage shows the load took the prefetched result, for the
        // failing paths too, instead of leaving it queued.
        EXPECT_EQ(raster.prefetchesWaiting(), 0u) << c.path;
        // The prefetch has already been taken, so this second load decodes the file on the spot.
        int now = platform->loadImage(c.path);
        EXPECT_EQ(ahead > 0, c.loads) << c.path;
        EXPECT_EQ(now > 0, c.loads) << c.path;
        if (!c.loads) continue;
        int aheadWidth = 0, aheadHeight = 0, width = 0, height = 0;
        ASSERT_TRUE(platform->imageSize(ahead, aheadWidth, aheadHeight));
        ASSERT_TRUE(platform->imageSize(now, width, height));
        EXPECT_EQ(aheadWidth, width) << c.path;
        EXPECT_EQ(aheadHeight, height) << c.path;
        // Drawn with and without transparency, at half alpha: both need what the decoder found.
        platform->drawBox(0, 0, 100, 40, kGrey, true);
        platform->drawImage(0, 0, ahead, true);
        platform->drawImage(50, 0, now, true);
        platform->setBlend(BlendMode::Alpha, 128);
        platform->drawImage(0, 20, ahead, false);
        platform->drawImage(50, 20, now, false);
        platform->setBlend(BlendMode::None, 255);
        for (int y : {0, 1, 20, 21})
            for (int x = 0; x < width; ++x) {
                Colour a = pixel(x, y), b = pixel(50 + x, y);
                EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << c.path << " at " << x << "," << y;
            }
        platform->deleteImage(ahead);
        platform->deleteImage(now);
    }
    // One never taken is let go with the platform.
    ASSERT_TRUE(SharedPlatform::media().writePng("resource/test/untaken.png", 4, 2, kSheetPixels));
    platform->prefetchImage("resource\\test\\untaken.png");
    EXPECT_EQ(raster.prefetchesWaiting(), 1u);
}

TEST_F(SdlGraphicsTest, DerivedImageOutlivesItsSheet) {
    int sheet = platform->loadImage("resource\\test\\sheet.png");
    ASSERT_GT(sheet, 0);
    // Sheet row 1, from column 1 for three pixels, is yellow, cyan and magenta. Column 2 of that
    // strip is magenta again.
    int derived = platform->deriveImage(sheet, 1, 1, 3, 1); // yellow, cyan, magenta
    ASSERT_GT(derived, 0);
    EXPECT_NE(derived, sheet);
    int ofDerived = platform->deriveImage(derived, 2, 0, 1, 1); // magenta
    ASSERT_GT(ofDerived, 0);
    // Column 2 plus a width of 3 ends at column 5, past the sheet's width of 4.
    EXPECT_EQ(platform->deriveImage(sheet, 2, 0, 3, 1), -1) << "reaches past the right edge";
    EXPECT_EQ(platform->deriveImage(sheet, 0, 0, 0, 1), -1);
    EXPECT_EQ(platform->deriveImage(-1, 0, 0, 1, 1), -1);

    // The sheet is deleted before either derived image is drawn, so both must still draw without
    // the sheet's handle.
    platform->deleteImage(sheet);
    int width = 0, height = 0;
    ASSERT_TRUE(platform->imageSize(derived, width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 1);
    platform->drawImage(20, 20, derived, true);
    platform->drawImage(30, 20, ofDerived, true);
    expectPixel(20, 20, {255, 255, 0}, "derived");
    expectPixel(21, 20, {0, 255, 255}, "derived");
    expectPixel(22, 20, {255, 0, 255}, "derived");
    expectPixel(30, 20, {255, 0, 255}, "derived of derived");
    platform->deleteImage(derived);
    platform->deleteImage(ofDerived);
}

// One pixel of the sheet or a box, drawn over grey with a blend state.
struct BlendCase {
    const char* name;
    BlendMode mode;
    int param;
    Colour bright;
    int sheetX, sheetY; // -1: a box of boxColour instead
    uint32_t boxColour;
    // Whether the picture's own alpha is honoured; false draws even fully transparent pixels with
    // their stored colour.
    bool transparent;
    Colour want;
};

// These values assume grey 100 under a source s and a parameter fraction p = param/255. Alpha
// gives 100 + (s − 100)·p, Add gives 100 + s·p and Sub gives 100 − s·p, clamped to 0..255, and Mul
// at full p gives 100·s/255. Brightness scales the source first, for example 200 × 128/255 = 100.
// None ignores the parameter. A pixel's alpha multiplies with p: white at alpha 128 and p 128
// gives 100 + 155 × 0.25 ≈ 139.
const BlendCase kBlendCases[] = {
    {"box none", BlendMode::None, 0, {255, 255, 255}, -1, 0, 0xC83200, true, {200, 50, 0}},
    {"box alpha", BlendMode::Alpha, 128, {255, 255, 255}, -1, 0, 0xC83200, true, {150, 75, 50}},
    {"box add", BlendMode::Add, 128, {255, 255, 255}, -1, 0, 0xC83200, true, {200, 125, 100}},
    {"box sub", BlendMode::Sub, 128, {255, 255, 255}, -1, 0, 0xC83200, true, {0, 75, 100}},
    {"box mul full", BlendMode::Mul, 255, {255, 255, 255}, -1, 0, 0x80FF00, true, {50, 100, 0}},
    {"box mul half", BlendMode::Mul, 128, {255, 255, 255}, -1, 0, 0x000000, true, {50, 50, 50}},
    {"box brightness", BlendMode::Alpha, 255, {128, 255, 255}, -1, 0, 0xC8C8C8, true, {100, 200, 200}},
    {"transparent pixel kept out", BlendMode::None, 255, {255, 255, 255}, 3, 0, 0, true, {100, 100, 100}},
    {"transparent pixel drawn opaque", BlendMode::None, 255, {255, 255, 255}, 3, 0, 0, false, {200, 100, 50}},
    {"opaque at half alpha", BlendMode::Alpha, 128, {255, 255, 255}, 3, 0, 0, false, {150, 100, 75}},
    {"half-transparent pixel", BlendMode::Alpha, 255, {255, 255, 255}, 0, 1, 0, true, {178, 178, 178}},
    {"half-transparent at half alpha",
     BlendMode::Alpha,
     128,
     {255, 255, 255},
     0,
     1,
     0,
     true,
     {139, 139, 139}},
    {"add image", BlendMode::Add, 255, {255, 255, 255}, 0, 0, 0, true, {255, 100, 100}},
    {"add opaque at half", BlendMode::Add, 128, {255, 255, 255}, 3, 0, 0, false, {200, 150, 125}},
    {"sub image", BlendMode::Sub, 255, {255, 255, 255}, 2, 0, 0, true, {100, 100, 0}},
    {"mul image", BlendMode::Mul, 255, {255, 255, 255}, 1, 1, 0, true, {100, 100, 0}},
    {"brightness on image", BlendMode::None, 255, {255, 0, 0}, 1, 1, 0, true, {255, 0, 0}},
    {"zero alpha draws nothing", BlendMode::Alpha, 0, {255, 255, 255}, 0, 0, 0, true, {100, 100, 100}},
    {"negative parameter draws nothing",
     BlendMode::Add,
     -40,
     {255, 255, 255},
     0,
     0,
     0,
     true,
     {100, 100, 100}},
};

TEST_F(SdlGraphicsTest, BlendModesOnAKnownPixel) {
    int sheet = platform->loadImage("resource\\test\\sheet.png");
    ASSERT_GT(sheet, 0);
    for (const BlendCase& c : kBlendCases) {
        // Subtraction cases are skipped on renderers that report no support, and the rest still
        // run.
        if (c.mode == BlendMode::Sub && !platform->subtractSupported()) continue;
        platform->setBlend(BlendMode::None, 255);
        platform->setBrightness(255, 255, 255);
        // Each case repaints the grey with plain blending first, so no case sees pixels left by
        // the previous one.
        platform->drawBox(0, 0, 64, 64, kGrey, true);
        platform->setBlend(c.mode, c.param);
        platform->setBrightness(c.bright.r, c.bright.g, c.bright.b);
        if (c.sheetX < 0)
            platform->drawBox(10, 10, 20, 20, c.boxColour, true);
        else
            platform->drawPart(10, 10, c.sheetX, c.sheetY, 1, 1, sheet, c.transparent);
        expectPixel(10, 10, c.want, c.name);
        // (30,30) lies outside both the box, which covers 10..19, and the 1 × 1 part, so it checks
        // that the draw stays inside its area.
        expectPixel(30, 30, {100, 100, 100}, std::string(c.name) + " (outside)");
    }
    platform->deleteImage(sheet);
}

TEST_F(SdlGraphicsTest, GeometryOfStretchedRotatedPartAndBoxes) {
    int sheet = platform->loadImage("resource\\test\\sheet.png");
    ASSERT_GT(sheet, 0);

    // Stretched ten times, then mirrored by a reversed rectangle.
    platform->drawStretched(0, 0, 40, 20, sheet, true);
    expectPixel(5, 5, {255, 0, 0}, "stretched");
    expectPixel(35, 15, {255, 0, 255}, "stretched");
    // Here x1 = 140 is greater than x2 = 100, which flips the picture. Column 135 is the first one
    // left of 140 and shows sheet column 0. Column 105 is 35 to the left, which is sheet column 3.
    platform->drawStretched(140, 0, 100, 20, sheet, true);
    expectPixel(135, 5, {255, 0, 0}, "mirrored");
    expectPixel(105, 15, {255, 0, 255}, "mirrored");

    // A quarter turn clockwise about the centre, ten times the size.
    platform->drawRotated(300, 300, 10.0, std::numbers::pi / 2, sheet, true);
    expectPixel(305, 285, {255, 0, 0}, "rotated top-left pixel");
    expectPixel(295, 315, {255, 0, 255}, "rotated bottom-right pixel");
    expectPixel(305, 315, {0, 0, 0}, "rotated transparent pixel");

    // A part that reaches outside the image is cut to it.
    platform->drawPart(500, 500, 2, -1, 5, 2, sheet, true);
    expectPixel(500, 500, {0, 0, 0}, "part above the image");
    expectPixel(500, 501, {0, 0, 255}, "part");
    expectPixel(502, 501, {0, 0, 0}, "part right of the image");

    // Boxes span x1..x2-1; an outline leaves the inside alone.
    platform->drawBox(600, 600, 610, 605, 0x00FF00, true);
    expectPixel(609, 604, {0, 255, 0}, "box corner");
    expectPixel(610, 604, {0, 0, 0}, "past the box");
    platform->setBlend(BlendMode::Alpha, 128);
    // At alpha 128, white over black gives 128. A corner drawn by both of its sides would be
    // blended twice and come out near 192.
    platform->drawBox(700, 600, 710, 610, 0xFFFFFF, false);
    expectPixel(700, 600, {128, 128, 128}, "outline corner blended once");
    expectPixel(709, 605, {128, 128, 128}, "outline side");
    expectPixel(705, 605, {0, 0, 0}, "outline inside");
    platform->deleteImage(sheet);
}

TEST_F(SdlGraphicsTest, ScreenImageCapturesThePicture) {
    int screen = platform->makeScreenImage(1280, 720);
    ASSERT_GT(screen, 0);
    platform->drawBox(100, 100, 200, 200, 0x3366CC, true);
    // This copies the current screen into the image, so the later clearScreen does not change the
    // capture.
    platform->captureScreen(screen);
    platform->clearScreen();
    expectPixel(150, 150, {0, 0, 0}, "cleared");

    // Drawn with transparency it is still opaque: a captured picture has no holes.
    platform->drawBox(0, 0, 1280, 720, 0xFF0000, true);
    platform->drawImage(0, 0, screen, true);
    // The red box underneath is fully hidden, so the captured black background was drawn opaque
    // even with transparency on.
    expectPixel(150, 150, {0x33, 0x66, 0xCC}, "captured box");
    expectPixel(50, 50, {0, 0, 0}, "captured background");

    platform->drawBox(0, 0, 1280, 720, 0xFF0000, true);
    platform->setBlend(BlendMode::Alpha, 128);
    platform->drawImage(0, 0, screen, true);
    platform->setBlend(BlendMode::None, 255);
    // Half of red plus half of the capture: (255 + 51)/2 = 153, 102/2 = 51 and 204/2 = 102.
    expectPixel(150, 150, {(255 + 0x33) / 2, 0x66 / 2, 0xCC / 2}, "captured box at half alpha");

    // The part is cut before the screen image is deleted and must keep the captured pixels
    // afterwards.
    int part = platform->deriveImage(screen, 100, 100, 10, 10);
    platform->deleteImage(screen);
    platform->clearScreen();
    platform->drawImage(0, 0, part, false);
    expectPixel(5, 5, {0x33, 0x66, 0xCC}, "part of the capture");
    platform->deleteImage(part);
    // A zero width is refused with -1.
    EXPECT_EQ(platform->makeScreenImage(0, 720), -1);
}

TEST_F(SdlGraphicsTest, ScreenImageNeverCapturedIsBlack) {
    // Its texture is made only when first used; until a capture it is a black picture.
    int screen = platform->makeScreenImage(64, 32);
    ASSERT_GT(screen, 0);
    int width = 0, height = 0;
    ASSERT_TRUE(platform->imageSize(screen, width, height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    // A part cut before the texture exists shows what is captured later.
    int part = platform->deriveImage(screen, 0, 0, 8, 8);
    platform->drawBox(0, 0, 200, 100, 0xFF0000, true);
    platform->drawImage(10, 10, screen, true);
    expectPixel(10, 10, {0, 0, 0}, "never captured");
    // Drawn at (10,10), the 64 × 32 picture ends at column 10 + 63 = 73 and row 10 + 31 = 41.
    expectPixel(73, 41, {0, 0, 0}, "its last pixel");
    expectPixel(74, 42, {255, 0, 0}, "past it");

    platform->clearScreen();
    platform->drawBox(0, 0, 8, 8, 0x3366CC, true);
    platform->captureScreen(screen);
    platform->deleteImage(screen);
    platform->clearScreen();
    platform->drawImage(100, 100, part, false);
    expectPixel(104, 104, {0x33, 0x66, 0xCC}, "captured after the part was made");
    platform->deleteImage(part);
}

TEST_F(SdlGraphicsTest, MaskLetsDrawingThroughOnlyWhereOpaque) {
    // 8 × 8: the left half opaque (in black, which must not matter), the right half clear.
    std::vector<TestMedia::Rgba> maskPixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            maskPixels.push_back(x < 4 ? TestMedia::Rgba{0, 0, 0, 255} : TestMedia::Rgba{0, 0, 0, 0});
    ASSERT_TRUE(SharedPlatform::media().writePng("resource/test/mask.png", 8, 8, maskPixels));
    int mask = platform->loadImage("resource\\test\\mask.png");
    ASSERT_GT(mask, 0);

    platform->drawBox(0, 0, 32, 32, kGrey, true);
    // From beginMask to endMask, drawing goes to a layer. endMask puts that layer on the screen
    // only where the mask picture is opaque, which here is columns 0..3 of rows 0..7.
    platform->beginMask(mask);
    platform->drawBox(0, 0, 20, 20, 0xFF0000, true);
    platform->setBlend(BlendMode::Add, 255);
    platform->drawBox(2, 2, 3, 3, 0x0000FF, true); // blends with what the mask layer holds
    platform->setBlend(BlendMode::None, 255);
    platform->endMask();
    expectPixel(1, 1, {255, 0, 0}, "opaque part of the mask");
    // Magenta shows that the added blue combined with the layer's red, not with the grey screen.
    expectPixel(2, 2, {255, 0, 255}, "added inside the mask");
    expectPixel(6, 1, {100, 100, 100}, "clear part of the mask");
    // (12,12) is beyond the 8 × 8 mask, and nothing gets through there.
    expectPixel(12, 12, {100, 100, 100}, "outside the mask picture");

    // After endMask drawing reaches everywhere again.
    platform->drawBox(10, 10, 11, 11, 0x00FF00, true);
    expectPixel(10, 10, {0, 255, 0}, "after the mask");
    platform->deleteImage(mask);
}

// Subtraction with stretching, mirroring, turning, brightness, a weak parameter, an outline
// and an image drawn without its transparency, over grey.
struct SubtractProbe {
    int x, y;
    Colour want;
    const char* what;
};
// At brightness 64 and parameter 128, red subtracts 255 × 64/255 × 128/255 ≈ 32 from grey, which
// leaves 68. The last probe subtracts the hidden (200, 100, 50) at full strength, giving 100 − 200
// clamped to 0, then 0 and 50.
const SubtractProbe kSubtractProbes[] = {
    {5, 5, {68, 100, 100}, "stretched red"},       {35, 5, {100, 100, 100}, "stretched transparent pixel"},
    {135, 5, {68, 100, 100}, "mirrored red"},      {305, 285, {68, 100, 100}, "turned red"},
    {295, 315, {68, 100, 68}, "turned magenta"},   {305, 315, {100, 100, 100}, "turned transparent pixel"},
    {700, 600, {68, 68, 68}, "outline corner"},    {709, 605, {68, 68, 68}, "outline side"},
    {705, 605, {100, 100, 100}, "outline inside"}, {800, 500, {0, 0, 50}, "transparent pixel drawn opaque"},
    {900, 100, {100, 100, 100}, "untouched"},
};

// Takes any type with the platform's drawing calls, and the test passes the SDL platform. It
// reuses the geometry test's positions, so the probes land on the same pixels, and it ends with
// plain blending so later drawing is unaffected.
template <class Graphics>
void drawSubtractions(Graphics& g, int sheet) {
    g.setBlend(BlendMode::None, 255);
    g.setBrightness(255, 255, 255);
    g.drawBox(0, 0, 1280, 720, kGrey, true);
    g.setBlend(BlendMode::Sub, 128);
    g.setBrightness(64, 64, 64);
    g.drawStretched(0, 0, 40, 20, sheet, true);
    g.drawStretched(140, 0, 100, 20, sheet, true);
    g.drawRotated(300, 300, 10.0, std::numbers::pi / 2, sheet, true);
    g.drawBox(700, 600, 710, 610, 0xFFFFFF, false);
    g.setBlend(BlendMode::Sub, 255);
    g.setBrightness(255, 255, 255);
    g.drawPart(800, 500, 3, 0, 1, 1, sheet, false);
    g.setBlend(BlendMode::None, 255);
}

TEST_F(SdlGraphicsTest, SubtractionStretchedTurnedAndOutlined) {
    if (!platform->subtractSupported()) GTEST_SKIP() << "renderer without custom blend modes";
    int sheet = platform->loadImage("resource\\test\\sheet.png");
    ASSERT_GT(sheet, 0);
    drawSubtractions(*platform, sheet);
    for (const SubtractProbe& p : kSubtractProbes)
        expectPixel(p.x, p.y, p.want, std::string(platform->rendererName()) + ": " + p.what);
    platform->deleteImage(sheet);
}

TEST_F(SdlGraphicsTest, ScreenshotIsTheWholePictureTheRightWayUp) {
    platform->drawBox(0, 0, 10, 10, 0xFF0000, true);
    // Showing the picture happens before saving, so the screenshot must still hold what was drawn.
    platform->flip(); // showing the picture must not change it
    std::string file = SharedPlatform::media().path("shot.png");
    ASSERT_TRUE(platform->saveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    // After conversion to RGB24 each pixel is three bytes. The at() helper therefore steps rows by
    // pitch and columns by 3.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgb, nullptr);
    auto at = [rgb](int x, int y) {
        return static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
    };
    EXPECT_EQ(at(5, 5)[0], 255);
    EXPECT_EQ(at(5, 5)[1], 0);
    // Row 715 is near the bottom, so red there would mean the rows were saved bottom-up.
    EXPECT_EQ(at(5, 715)[0], 0) << "picture upside down";
    SDL_FreeSurface(rgb);
    // A folder that does not exist makes saving fail with false.
    EXPECT_FALSE(platform->saveScreenshot(SharedPlatform::media().path("no/such/folder/shot.png")));
}

} // namespace
