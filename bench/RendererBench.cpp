#include "platform/FileStore.h"
#include "platform/sdl/SdlGraphics.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// SDL is started once for every renderer benchmark, on the offscreen video driver unless the
// caller chose one (SDL_VIDEODRIVER=x11 under Xvfb, for instance).
bool startVideo() {
    static const bool started = [] {
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // As the game's platform sets them: a renderer chosen by name does not batch otherwise.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        IMG_Init(IMG_INIT_PNG);
        std::atexit(SDL_Quit);
        return true;
    }();
    return started;
}

int renderDriverIndex(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

// A picture of width × height, opaque or with round soft-edged cells as on a sprite sheet.
bool writePicture(const std::string& path, int width, int height, int cell) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            Uint8* p = row + x * 4;
            p[0] = static_cast<Uint8>(x * 7);
            p[1] = static_cast<Uint8>(y * 5);
            p[2] = static_cast<Uint8>((x + y) * 3);
            p[3] = 255;
            if (cell > 0) {
                const int dx = x % cell - cell / 2, dy = y % cell - cell / 2;
                const int d2 = dx * dx + dy * dy, r = cell / 2 - 2;
                p[3] = d2 > r * r ? 0 : (d2 > (r - 4) * (r - 4) ? 128 : 255);
            }
        }
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// A hidden window with one renderer and the game's drawing over it.
struct RendererUnderTest {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlGraphics> graphics;

    ~RendererUnderTest() {
        graphics.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    // An empty text when it works, else why not.
    std::string open(const std::string& driver, const FileStore& data) {
        if (!startVideo()) return std::string("no SDL video: ") + SDL_GetError();
        const int index = renderDriverIndex(driver);
        if (index < 0) return "no " + driver + " renderer in this SDL";
        window = SDL_CreateWindow("bench", 0, 0, SdlGraphics::kPictureWidth, SdlGraphics::kPictureHeight,
                                  SDL_WINDOW_HIDDEN |
                                      (driver == "software" ? 0u : static_cast<Uint32>(SDL_WINDOW_OPENGL)));
        if (!window) return std::string("no window: ") + SDL_GetError();
        Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
        if (driver != "software") flags |= SDL_RENDERER_ACCELERATED;
        renderer = SDL_CreateRenderer(window, index, flags);
        if (!renderer) return "no " + driver + " renderer: " + SDL_GetError();
        graphics = std::make_unique<SdlGraphics>(renderer, data);
        if (!graphics->init(false)) return driver + " cannot draw into a texture";
        return {};
    }
};

// The draw time of one full frame of the busiest kind: a background and 2,000 sprites cut from
// one sheet of 48 × 48 cells, most drawn plain with transparency, some half transparent, some
// additive, a few stretched; then the picture is finished (flush and a read-back of one pixel,
// so that a GL driver's own threads have done their work). The CPU column is the whole
// process, driver threads included. The argument is the edge of the part of each cell that is
// drawn: 48 is the real frame, 2 leaves almost no pixels to fill and so shows the cost of the
// calls themselves.
void BM_Frame2000Sprites(benchmark::State& state, std::string driver) {
    TempFolder dir;
    FileStore data(dir.path());
    RendererUnderTest under;
    if (std::string why = under.open(driver, data); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    constexpr int kCell = 48, kColumns = 8, kRows = 4;
    if (!writePicture(dir.file("bg.png"), 1280, 720, 0) ||
        !writePicture(dir.file("sheet.png"), kCell * kColumns, kCell * kRows, kCell)) {
        state.SkipWithError("cannot write the pictures");
        return;
    }
    SdlGraphics& g = *under.graphics;
    // Every frame here is the same: the layer cache would draw it as one copy.
    g.setLayerCache(false);
    const int background = g.loadImageFile(dir.file("bg.png"));
    const int sheet = g.loadImageFile(dir.file("sheet.png"));
    std::vector<int> cells;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            cells.push_back(g.deriveImage(sheet, c * kCell, r * kCell, kCell, kCell));

    struct Sprite {
        int x, y, cell, kind;
    };
    std::vector<Sprite> sprites;
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % range);
    };
    for (int i = 0; i < 2000; ++i) sprites.push_back({next(1280) - 24, next(720) - 24, next(32), next(20)});

    uint8_t red = 0, green = 0, blue = 0;
    const int edge = static_cast<int>(state.range(0));
    const int inset = (kCell - edge) / 2;
    for (auto _ : state) {
        g.clear();
        g.setBlend(BlendMode::None, 255);
        g.drawImage(0, 0, background, false);
        for (const Sprite& s : sprites) {
            const int handle = cells[static_cast<size_t>(s.cell)];
            if (s.kind < 14) {
                g.setBlend(BlendMode::None, 255);
                g.drawPart(s.x, s.y, inset, inset, edge, edge, handle, true);
            } else if (s.kind < 17) {
                g.setBlend(BlendMode::Alpha, 128);
                g.drawPart(s.x, s.y, inset, inset, edge, edge, handle, true);
            } else if (s.kind < 19) {
                g.setBlend(BlendMode::Add, 200);
                g.drawPart(s.x, s.y, inset, inset, edge * 2 / 3, edge * 2 / 3, handle, true);
            } else {
                g.setBlend(BlendMode::Alpha, 255);
                g.drawStretched(s.x, s.y, s.x + edge * 3 / 2, s.y + edge * 3 / 2, handle, true);
            }
        }
        g.setBlend(BlendMode::None, 255);
        g.flush();
        g.readPixel(640, 360, red, green, blue);
        benchmark::DoNotOptimize(red);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(under.renderer, &info) == 0) state.SetLabel(info.name);
}
BENCHMARK_CAPTURE(BM_Frame2000Sprites, opengl, std::string("opengl"))
    ->Arg(48)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Frame2000Sprites, opengles2, std::string("opengles2"))
    ->Arg(48)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Frame2000Sprites, software, std::string("software"))
    ->Arg(48)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Loading one large sheet with transparency, as the title's picture group is: decoding the
// PNG, making the texture and freeing it again. The argument is the sheet's edge.
void BM_LoadSheet(benchmark::State& state, std::string driver) {
    TempFolder dir;
    FileStore data(dir.path());
    RendererUnderTest under;
    if (std::string why = under.open(driver, data); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const int edge = static_cast<int>(state.range(0));
    if (!writePicture(dir.file("sheet.png"), edge, edge, 48)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    SdlGraphics& g = *under.graphics;
    for (auto _ : state) {
        const int sheet = g.loadImageFile(dir.file("sheet.png"));
        if (sheet <= 0) {
            state.SkipWithError("the sheet did not load");
            break;
        }
        g.deleteImage(sheet);
        g.flush();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{edge} * edge * 4);
}
BENCHMARK_CAPTURE(BM_LoadSheet, opengles2, std::string("opengles2"))
    ->Arg(2400)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A frame whose first drawings stand still (a background and 2,000 sprites, as a shop floor)
// while 50 sprites over them move: with the layer cache (argument 1) the steady part is one
// copy after the first two frames; without it (0) every call is drawn every frame.
void BM_FrameOverSteadyLayer(benchmark::State& state, std::string driver) {
    TempFolder dir;
    FileStore data(dir.path());
    RendererUnderTest under;
    if (std::string why = under.open(driver, data); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    constexpr int kCell = 48;
    if (!writePicture(dir.file("bg.png"), 1280, 720, 0) ||
        !writePicture(dir.file("sheet.png"), kCell * 8, kCell * 4, kCell)) {
        state.SkipWithError("cannot write the pictures");
        return;
    }
    SdlGraphics& g = *under.graphics;
    g.setLayerCache(state.range(0) != 0);
    const int background = g.loadImageFile(dir.file("bg.png"));
    const int sheet = g.loadImageFile(dir.file("sheet.png"));
    unsigned seed = 777;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % range);
    };
    struct Sprite {
        int x, y, cellX, cellY;
    };
    std::vector<Sprite> steady, moving;
    for (int i = 0; i < 2000; ++i) steady.push_back({next(1280) - 24, next(720) - 24, next(8), next(4)});
    for (int i = 0; i < 50; ++i) moving.push_back({next(1280) - 24, next(720) - 24, next(8), next(4)});

    uint8_t red = 0, green = 0, blue = 0;
    int frame = 0;
    for (auto _ : state) {
        g.clear();
        g.setBlend(BlendMode::None, 255);
        g.drawImage(0, 0, background, false);
        for (const Sprite& s : steady)
            g.drawPart(s.x, s.y, s.cellX * kCell, s.cellY * kCell, kCell, kCell, sheet, true);
        g.setBlend(BlendMode::Alpha, 200);
        for (const Sprite& s : moving)
            g.drawPart(s.x + frame % 64, s.y, s.cellX * kCell, s.cellY * kCell, kCell, kCell, sheet, true);
        g.setBlend(BlendMode::None, 255);
        g.flush();
        g.readPixel(640, 360, red, green, blue);
        benchmark::DoNotOptimize(red);
        ++frame;
    }
    state.counters["layers"] = static_cast<double>(g.layerBuilds());
}
BENCHMARK_CAPTURE(BM_FrameOverSteadyLayer, opengles2, std::string("opengles2"))
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
