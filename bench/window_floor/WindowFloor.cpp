// The least a windowed frame can cost on this machine: a 1280 × 720 window that clears and
// presents one 1280 × 720 texture per frame at the game's pacing (a frame every 17 ms, sleeping
// until shortly before it is due). Run it beside the game at the title to compare CPU use.
//
//   nuberuka_window_floor [--renderer NAME] [--seconds N]
//
// At exit it prints the renderer it drew with, its CPU use over the run, its peak memory and how
// long after the program started its first frame was shown.
#include <SDL.h>

#include "../FramePacing.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Taken while the program's statics are made, as the game's own clock is.
const long long g_programStart = FramePacing::nowMicroseconds();

int driverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const char* rendererName = nullptr;
    double seconds = 20;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc) {
            rendererName = argv[++i];
        } else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--renderer NAME] [--seconds N]\n", argv[0]);
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_RESIZABLE);
    int index = rendererName ? driverIndex(rendererName) : -1;
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, index, 0) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STATIC, kWidth, kHeight)
                                    : nullptr;
    if (!texture) {
        std::fprintf(stderr, "window floor: %s\n", SDL_GetError());
        return 1;
    }
    // A picture with some variety, so that no path can take a shortcut for a flat colour.
    std::vector<Uint32> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[static_cast<size_t>(y) * kWidth + x] =
                0xFF000000u | static_cast<Uint32>((x * 7) & 0xFF) << 16 |
                static_cast<Uint32>((y * 5) & 0xFF) << 8 | static_cast<Uint32>((x + y) & 0xFF);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);

    const long long start = FramePacing::nowMicroseconds();
    const double cpuStart = FramePacing::cpuSeconds();
    long long frameStart = start;
    int frames = 0;
    int firstFrameMs = -1;
    bool running = true;
    while (running && FramePacing::nowMicroseconds() - start < static_cast<long long>(seconds * 1e6)) {
        FramePacing::sleepUntil(frameStart + FramePacing::kFrameMicroseconds);
        frameStart = FramePacing::nowMicroseconds();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (frames == 0)
            firstFrameMs = static_cast<int>((FramePacing::nowMicroseconds() - g_programStart) / 1000);
        ++frames;
    }
    const double wall = static_cast<double>(FramePacing::nowMicroseconds() - start) / 1e6;
    const double cpu = FramePacing::cpuSeconds() - cpuStart;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "window floor: renderer %s, %d frames in %.1f s, CPU %.1f s = %.0f %% of a core, max RSS %ld MB, "
        "first frame after %d ms\n",
        info.name, frames, wall, cpu, 100.0 * cpu / wall, usage.ru_maxrss / 1024, firstFrameMs);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
