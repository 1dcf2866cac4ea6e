// The game side of drawing: what ManagerGraphics costs per frame before the renderer sees a call.
#include "data/GadgetTableSet.h"
#include "gfx/ManagerGraphics.h"
#include "platform/RecordingPlatform.h"
#include "support/NullPlatform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>

namespace {

constexpr int kSprites = 2000;

// 2,000 images of one group, each placed and drawn with the slide-in easing as a busy screen does.
void drawFrame(ManagerGraphics& graphics, int frame) {
    for (int i = 0; i < kSprites; ++i) {
        graphics.x1 = (i * 37 + frame) % 1280;
        graphics.y1 = (i * 53) % 720;
        graphics.edgeOffset = {i % 2 ? -100 : 0, 0, i % 2 ? -100 : 0, 0};
        graphics.easeStep = (frame + i) % 40;
        graphics.drawImage(1 + i % 500);
    }
}

template <class P>
void BM_DrawImageFrame(benchmark::State& state) {
    auto tables = std::make_unique<GadgetTableSet>();
    for (int k = 1; k <= 500; ++k) {
        ImageRecord& image = tables->image[static_cast<size_t>(k)];
        image.sheet = 43;
        image.cellWidth = 32 + k % 64;
        image.cellHeight = 32 + k % 48;
    }
    P platform;
    auto graphics = std::make_unique<ManagerGraphics>();
    graphics->init(&platform, tables.get());
    graphics->loadImageGroup(43);
    int frame = 0;
    for (auto _ : state) {
        if constexpr (std::is_same_v<P, RecordingPlatform>) platform.draws.clear(); // keeps its capacity
        drawFrame(*graphics, frame++);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK_TEMPLATE(BM_DrawImageFrame, NullPlatform)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DrawImageFrame, RecordingPlatform)->Unit(benchmark::kMicrosecond);

// Start-up step "Graphics": the glyph map, the forty icon sheets and the thousand icon records.
void BM_Initialise(benchmark::State& state) {
    auto tables = std::make_unique<GadgetTableSet>();
    for (int k = 1; k < 1000; ++k) tables->imageIcon[static_cast<size_t>(k)].sheet = 1 + k % 20;
    NullPlatform platform;
    auto graphics = std::make_unique<ManagerGraphics>();
    graphics->attachPlatform(&platform);
    for (auto _ : state) graphics->initialise(tables.get());
}
BENCHMARK(BM_Initialise)->Unit(benchmark::kMicrosecond);

} // namespace
