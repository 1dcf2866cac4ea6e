// The game side of drawing: what ManagerGraphics costs per frame before the renderer sees a call.
#include "data/GadgetTableSet.h"
#include "gfx/ManagerGraphics.h"
#include "platform/RecordingPlatform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>

namespace {

// A platform that accepts every call and does nothing, so that only the game side is measured.
class SilentPlatform final : public Platform {
  public:
    bool processMessages() override { return true; }
    void clearScreen() override {}
    void flip() override {}
    int loadImage(std::string_view) override { return ++lastHandle; }
    int deriveImage(int, int, int, int, int) override { return ++lastHandle; }
    void deleteImage(int) override {}
    bool imageSize(int, int& width, int& height) override {
        width = height = 64;
        return true;
    }
    int makeScreenImage(int, int) override { return ++lastHandle; }
    void captureScreen(int) override {}
    void drawImage(int, int, int handle, bool) override { benchmark::DoNotOptimize(handle); }
    void drawStretched(int x1, int, int, int, int, bool) override { benchmark::DoNotOptimize(x1); }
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

    int lastHandle = 0;
};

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
BENCHMARK_TEMPLATE(BM_DrawImageFrame, SilentPlatform)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DrawImageFrame, RecordingPlatform)->Unit(benchmark::kMicrosecond);

// Start-up step "Graphics": the glyph map, the forty icon sheets and the thousand icon records.
void BM_Initialise(benchmark::State& state) {
    auto tables = std::make_unique<GadgetTableSet>();
    for (int k = 1; k < 1000; ++k) tables->imageIcon[static_cast<size_t>(k)].sheet = 1 + k % 20;
    SilentPlatform platform;
    auto graphics = std::make_unique<ManagerGraphics>();
    graphics->attachPlatform(&platform);
    for (auto _ : state) graphics->initialise(tables.get());
}
BENCHMARK(BM_Initialise)->Unit(benchmark::kMicrosecond);

} // namespace
