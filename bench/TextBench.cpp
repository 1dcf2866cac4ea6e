#include "data/GadgetTableSet.h"
#include "gfx/Graphics05Number.h"
#include "platform/RecordingPlatform.h"
#include "platform/TextCodec.h"
#include "support/NullPlatform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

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
    NullPlatform platform;
    drawMessageWindow<NullPlatform>(state, platform, [](NullPlatform&) {});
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
