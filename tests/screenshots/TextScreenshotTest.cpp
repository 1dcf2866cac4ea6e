// A sample of text drawn with the real image fonts of the content pack (ruby, a highlighted span,
// padded and rolling numbers) through the SDL back end without a screen, compared with the
// reference picture reference/text_sample.png.
//
// The test writes what it drew to <build>/tests/screenshots/text_sample.png. When the fonts or the
// text drawing change on purpose, look at that picture, then make it the new reference:
//   NUBERUKA_UPDATE_REFERENCE=1 <build>/tests/screenshots/nuberuka_screenshot_tests
// and commit reference/text_sample.png with the change.

#include "data/GadgetTableSet.h"
#include "gfx/Graphics05Number.h"
#include "platform/FileStore.h"
#include "platform/TextCodec.h"
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr SDL_Rect kSampleArea{0, 0, 640, 200};
// GL and the software renderer may round a scaled glyph edge differently: channels within this
// are the same, and a few pixels may differ by more.
constexpr int kChannelTolerance = 24;
constexpr int kDifferentPixelsAllowed = 40;

const char* const kRubyLine = "今日は｜開店《かいてん》の日。";
const char* const kHighlightLine = "【お客】がくる、料理を仕入れよう";

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr loadRgb(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()), &SDL_FreeSurface);
    if (!loaded) return {nullptr, &SDL_FreeSurface};
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0), &SDL_FreeSurface);
}

SurfacePtr crop(SDL_Surface* source, const SDL_Rect& area) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 24, SDL_PIXELFORMAT_RGB24),
                   &SDL_FreeSurface);
    SDL_Rect from = area;
    if (out) SDL_BlitSurface(source, &from, out.get(), nullptr);
    return out;
}

const uint8_t* pixelAt(const SDL_Surface* surface, int x, int y) {
    return static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 3;
}

class TextScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = std::make_unique<FileStore>(NUBERUKA_CONTENT_DATA);
        SdlPlatformConfig config;
        config.headless = true;
        config.titleUtf8 = "text screenshot";
        platform = createSdlPlatform(config, *data);
        ASSERT_NE(platform, nullptr);
        tables = std::make_unique<GadgetTableSet>();
        for (const char* table : {"Font", "FontCache", "FontNumber"})
            ASSERT_TRUE(tables->loadTable(table, *data));
        gfx = std::make_unique<Graphics05Number>();
        gfx->attachPlatform(platform.get());
        gfx->initialise(tables.get());
    }

    // Every character of the sample must have its own glyph, or the picture would show "？".
    void expectGlyphsFor(const char* text) {
        for (char16_t unit : TextCodec::cp932ToUtf16(text)) {
            if (unit == 0x300A || unit == 0x300B || unit == 0xFF5C || unit == 0x3010 || unit == 0x3011)
                continue;
            EXPECT_NE(gfx->glyphMap[static_cast<size_t>((unit & 0xFF) * 256 + (unit >> 8))], 0)
                << "no glyph for U+" << std::hex << static_cast<int>(unit);
        }
    }

    std::unique_ptr<FileStore> data;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<GadgetTableSet> tables;
    std::unique_ptr<Graphics05Number> gfx;
};

TEST_F(TextScreenshotTest, RubyHighlightAndNumbersLookAsTheReference) {
    expectGlyphsFor(kRubyLine);
    expectGlyphsFor(kHighlightLine);

    platform->clearScreen();
    platform->drawBox(kSampleArea.x, kSampleArea.y, kSampleArea.w, kSampleArea.h, 0x20283C, true);
    gfx->x1 = 24;
    gfx->y1 = 44;
    gfx->drawText(3, kRubyLine);
    gfx->y1 = 96;
    gfx->drawText(3, kHighlightLine);
    gfx->x1 = 24;
    gfx->y1 = 148;
    gfx->drawNumber(1, 4200, 7, true);
    gfx->x1 = 300;
    // From 19 to 20, the old digits in the top 8 of 28 rows (a split where GL and the software
    // renderer sample the squeezed digits alike).
    gfx->drawNumber(1, 20, -1, false, 19, 2, 7);
    gfx->x1 = 616;
    gfx->y1 = 150;
    gfx->textColor = 0xFFE080;
    gfx->drawText(5, "本日", nullptr, true, true);
    gfx->resetDrawState();
    platform->flip();

    const std::string shotPath = std::string(NUBERUKA_SCREENSHOT_OUTPUT) + "/text_screen.png";
    const std::string samplePath = std::string(NUBERUKA_SCREENSHOT_OUTPUT) + "/text_sample.png";
    const std::string referencePath = std::string(NUBERUKA_SCREENSHOT_REFERENCE) + "/text_sample.png";
    ASSERT_TRUE(platform->saveScreenshot(shotPath));
    SurfacePtr shot = loadRgb(shotPath);
    ASSERT_NE(shot, nullptr);
    SurfacePtr sample = crop(shot.get(), kSampleArea);
    ASSERT_NE(sample, nullptr);
    ASSERT_EQ(IMG_SavePNG(sample.get(), samplePath.c_str()), 0);

    if (const char* update = std::getenv("NUBERUKA_UPDATE_REFERENCE"); update && *update == '1') {
        ASSERT_EQ(IMG_SavePNG(sample.get(), referencePath.c_str()), 0);
        GTEST_SKIP() << "reference written: " << referencePath;
    }

    SurfacePtr reference = loadRgb(referencePath);
    ASSERT_NE(reference, nullptr) << "no reference picture " << referencePath;
    ASSERT_EQ(reference->w, sample->w);
    ASSERT_EQ(reference->h, sample->h);
    int different = 0;
    for (int y = 0; y < sample->h; ++y)
        for (int x = 0; x < sample->w; ++x) {
            const uint8_t* a = pixelAt(sample.get(), x, y);
            const uint8_t* b = pixelAt(reference.get(), x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(a[c] - b[c]) > kChannelTolerance) {
                    ++different;
                    break;
                }
        }
    EXPECT_LE(different, kDifferentPixelsAllowed) << "the text sample differs from the reference ("
                                                  << platform->rendererName() << "); see " << samplePath;
}

} // namespace
