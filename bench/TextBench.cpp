#include "data/GadgetTableSet.h"
#include "gfx/Graphics05Number.h"
#include "platform/RecordingPlatform.h"
#include "platform/TextCodec.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A platform that hands out image handles and draws nothing, so that only the layout is measured.
class LayoutOnlyPlatform final : public Platform {
  public:
    bool processMessages() override { return true; }
    void clearScreen() override {}
    void flip() override {}
    int loadImage(std::string_view) override { return next_++; }
    int deriveImage(int, int, int, int, int) override { return next_++; }
    void deleteImage(int) override {}
    bool imageSize(int, int& width, int& height) override {
        width = height = 0;
        return true;
    }
    int makeScreenImage(int, int) override { return next_++; }
    void captureScreen(int) override {}
    void drawImage(int, int, int, bool) override {}
    void drawStretched(int, int, int, int, int handle, bool) override { benchmark::DoNotOptimize(handle); }
    void drawRotated(double, double, double, double, int, bool) override {}
    void drawPart(int, int, int, int, int, int, int, bool) override {}
    void drawBox(int, int, int, int, uint32_t, bool) override {}
    void setBlend(BlendMode, int) override {}
    void setBrightness(int, int, int) override {}
    void beginMask(int) override {}
    void endMask() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    void pollInput(RawInput&) override {}
    int loadSound(std::string_view, bool) override { return -1; }
    int soundLoadState(int) override { return -1; }
    void playSound(int, bool, bool) override {}
    void stopSound(int) override {}
    bool soundPlaying(int) override { return false; }
    void setSoundPosition(int, int64_t) override {}
    void setLoopStartSamples(int, int64_t) override {}
    void setLoopStartMilliseconds(int, int64_t) override {}
    void setSoundVolume(int, int) override {}
    void deleteSound(int) override {}

  private:
    int next_ = 1;
};

// Three message lines of 30 characters each, with ruby and a highlighted name.
const char* const kMessage[3] = {"今日は｜開店《かいてん》の日です。【お客】さまがたくさんくるよ",
                                 "りょうりをつくって、おみせのまえでまっていてね。",
                                 "しいれもわすれずに、【店長】さんはいそがしいのです。"};

void fillFontTables(GadgetTableSet& tables) {
    FontRecord& font = tables.font[3];
    font.valid = true;
    font.fullWidthAdvance = 25;
    font.halfWidthAdvance = 13;
    font.size = 24;
    std::u16string catalogue = u"？";
    for (char16_t c = u'ぁ'; c <= u'ん'; ++c) catalogue += c;
    catalogue += u"、。今日開店長";
    for (size_t k = 0; k < catalogue.size(); ++k) {
        tables.fontCache[k].valid = true;
        tables.fontCache[k].codeLow = catalogue[k] & 0xFF;
        tables.fontCache[k].codeHigh = catalogue[k] >> 8;
    }
}

template <class P>
void drawMessageWindow(benchmark::State& state, P& platform, void (*afterFrame)(P&)) {
    auto tables = std::make_unique<GadgetTableSet>();
    fillFontTables(*tables);
    auto gfx = std::make_unique<Graphics05Number>();
    gfx->attachPlatform(&platform);
    gfx->initialise(tables.get());
    gfx->drawText(3, kMessage[0]); // cuts the glyphs and builds the decoding table once
    afterFrame(platform);
    for (auto _ : state) {
        for (int line = 0; line < 3; ++line) {
            gfx->x1 = 140;
            gfx->y1 = 560 + 40 * line;
            int budget = 9999;
            benchmark::DoNotOptimize(gfx->drawText(3, kMessage[line], &budget));
        }
        afterFrame(platform);
    }
    state.SetItemsProcessed(state.iterations());
}

// The layout alone: conversion, markup, ruby passes and glyph lookup. It allocates nothing per
// call: run it under heaptrack or valgrind with two --benchmark_min_time values and the allocation
// totals are the same.
void BM_DrawTextMessageWindow(benchmark::State& state) {
    LayoutOnlyPlatform platform;
    drawMessageWindow<LayoutOnlyPlatform>(state, platform, [](LayoutOnlyPlatform&) {});
}
BENCHMARK(BM_DrawTextMessageWindow)->Unit(benchmark::kMicrosecond);

// The same with every draw call recorded (the record list is cleared each frame and keeps its room).
void BM_DrawTextMessageWindowRecorded(benchmark::State& state) {
    RecordingPlatform platform;
    drawMessageWindow<RecordingPlatform>(state, platform, [](RecordingPlatform& p) { p.clearRecords(); });
}
BENCHMARK(BM_DrawTextMessageWindowRecorded)->Unit(benchmark::kMicrosecond);

void BM_DecodeMessageLine(benchmark::State& state) {
    char16_t units[256];
    TextCodec::cp932ToUtf16(kMessage[0], units, 256);
    for (auto _ : state) benchmark::DoNotOptimize(TextCodec::cp932ToUtf16(kMessage[0], units, 256));
}
BENCHMARK(BM_DecodeMessageLine);

} // namespace
