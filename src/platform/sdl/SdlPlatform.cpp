/*
 * Starts and runs the SDL side of the game: one platform at a time, with SDL, a resizable window,
 * a renderer chosen from an ordered list with fallbacks, input, and audio. createSdlPlatform
 * checks the single-instance flag and then calls start. start must set hints before SDL_Init and
 * create the window before the renderer and icon. processMessages drains the SDL event queue each
 * frame, handles quit, focus and Alt+Enter itself, and then passes every event to SdlInput. The
 * destructor tears everything down in reverse: audio, input, graphics, then renderer and window,
 * then SDL itself.
 */
#include "platform/sdl/SdlPlatform.h"

#include "platform/AppIcon.h"
#include "platform/DebugOutput.h"
#include "platform/FileStore.h"
#include "platform/NullGraphics.h"
#include "platform/sdl/LeakCheckSupport.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Set before start runs and cleared by the destructor. A failed start returns nullptr, which
// destroys the platform and so clears the flag again.
bool g_platformAlive = false;

// Renderer drivers in the order we try them: GL ones first (subtractive blending needs their
// custom blend modes), software last. A driver named in SDL_RENDER_DRIVER goes first.
std::vector<std::string> rendererOrder(bool headless) {
    std::vector<std::string> order;
    // An empty SDL_RENDER_DRIVER value is ignored. A named driver that also appears in the fixed
    // list is simply tried a second time later.
    if (const char* wanted = std::getenv("SDL_RENDER_DRIVER"); wanted && *wanted) order.emplace_back(wanted);
    if (headless) {
        // Headless runs try opengles2 first, matching the render driver hint that start forces for
        // the offscreen video driver.
        order.insert(order.end(), {"opengles2", "opengl", "software"});
    } else {
        order.insert(order.end(), {"opengl", "opengles2", "software"});
    }
    return order;
}

int renderDriverIndex(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    // −1 means this SDL build has no driver of that name. tryRenderer treats it as unavailable
    // instead of passing it to SDL_CreateRenderer.
    return -1;
}

// The game's coin icon (the desktop menu shows the same one), for when the data has no icon of its own.
SDL_Surface* makeDefaultIcon() {
    constexpr int kSide = 64;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    // The painted pixels are copied row by row because the surface pitch can exceed kSide × 4
    // bytes. This relies on paint returning kSide × kSide pixels in row order.
    std::vector<uint32_t> pixels = AppIcon::paint(kSide);
    SDL_LockSurface(icon);
    for (int y = 0; y < kSide; ++y)
        std::memcpy(static_cast<Uint8*>(icon->pixels) + y * icon->pitch, pixels.data() + y * kSide,
                    kSide * sizeof(uint32_t));
    SDL_UnlockSurface(icon);
    return icon;
}

} // namespace

SdlPlatform::SdlPlatform(const FileStore& data) : data_(data) {}

SdlPlatform::~SdlPlatform() {
    // Rendering statistics are written only when a real SdlGraphics was made; a NullGraphics run
    // leaves raster_ null.
    if (raster_)
        DebugOutput::write("SDL platform: layers made " + std::to_string(raster_->layerBuilds()) +
                           ", frames drawn from a layer " + std::to_string(raster_->layerHits()) +
                           ", drawings sent in shared calls " + std::to_string(raster_->batchedDraws()) +
                           " in " + std::to_string(raster_->batchCalls()) + " calls\n");
    // Graphics is released before the renderer it draws with, and everything is released before
    // the window and SDL_Quit.
    audio_.reset();
    input_.reset();
    graphics_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // IMG_Quit and SDL_Quit run only if SDL_Init succeeded, so a platform that failed early does
    // not shut down an SDL it never started.
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
    g_platformAlive = false;
}

std::unique_ptr<SdlPlatform> createSdlPlatform(const SdlPlatformConfig& config, const FileStore& data) {
    if (g_platformAlive) {
        std::fprintf(stderr, "SDL platform: only one can run at a time\n");
        return nullptr;
    }
    keepGraphicsDriversLoadedForLeakChecks();
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(data));
    g_platformAlive = true;
    if (!platform->start(config)) return nullptr;
    return platform;
}

bool SdlPlatform::start(const SdlPlatformConfig& config) {
    headless_ = config.headless;
    if (headless_) {
        // These hints must be set before SDL_Init, which picks the video driver; OVERRIDE makes
        // them win over environment settings.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengles2", SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0"); // the game paces itself
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL platform: cannot start SDL video: %s\n", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // A windowed run that still ended up on the offscreen driver has no display, so it runs on
    // with an invisible window.
    if (!headless_ && SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0)
        std::fprintf(stderr, "SDL platform: no display found, the window stays invisible\n");
    // No pad support is no reason to stop.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "SDL platform: no game controller support: %s\n", SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (config.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The window opens at the picture's own size; resizing and full screen are letter-boxed later
    // by the renderer and by SdlInput's mapping.
    window_ = SDL_CreateWindow(config.titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               SdlGraphics::kPictureWidth, SdlGraphics::kPictureHeight, flags);
    if (!window_) {
        std::fprintf(stderr, "SDL platform: cannot open the window: %s\n", SDL_GetError());
        return false;
    }
    // 320 × 180 keeps the smallest window at the picture's 16:9 shape.
    SDL_SetWindowMinimumSize(window_, 320, 180);
    setIcon();
    SDL_ShowCursor(SDL_ENABLE);

    // Without pixel drawing, NullGraphics stands in and raster_ stays null, so the layer-cache and
    // batching switches below are skipped.
    if (!config.drawPixels) {
        graphics_ = std::make_unique<NullGraphics>(data_);
        rendererName_ = "none";
    } else if (!createRenderer()) {
        std::fprintf(stderr, "SDL platform: no renderer can draw the picture: %s\n", SDL_GetError());
        return false;
    }
    if (raster_) {
        const char* cache = std::getenv("NUBERUKA_LAYER_CACHE");
        // Each switch is off only when its variable is exactly "0". Layer caching also needs
        // config.cacheLayers.
        raster_->setLayerCache(config.cacheLayers && !(cache && std::strcmp(cache, "0") == 0));
        const char* batch = std::getenv("NUBERUKA_BATCH");
        raster_->setBatching(!(batch && std::strcmp(batch, "0") == 0));
    }
    DebugOutput::write("SDL platform: renderer " + rendererName_ + "\n");

    input_ = std::make_unique<SdlInput>();
    input_->openFirstController();
    // Focus events arrive only on changes, so the starting focus is read from the window flags.
    windowActive_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;

    audio_ = std::make_unique<SdlAudio>();
    // Audio failure is reported but does not stop the start.
    if (!audio_->open(headless_))
        std::fprintf(stderr, "SDL platform: no audio device, sounds stay silent: %s\n", SDL_GetError());
    return true;
}

bool SdlPlatform::tryRenderer(const std::string& name) {
    int index = renderDriverIndex(name);
    if (index < 0) return false;
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    // The software driver is never asked for acceleration, since it could not provide it. Target
    // textures are needed by every driver tried.
    if (name != "software") flags |= SDL_RENDERER_ACCELERATED;
    renderer_ = SDL_CreateRenderer(window_, index, flags);
    if (!renderer_) return false;
    auto raster = std::make_unique<SdlGraphics>(renderer_, data_);
    if (raster->init(!headless_)) {
        rendererName_ = name;
        // raster_ is a non-owning view of the same object that graphics_ owns.
        raster_ = raster.get();
        graphics_ = std::move(raster);
        return true;
    }
    // On init failure the graphics object goes first, because it was built on renderer_, and
    // renderer_ is reset so that the next driver starts clean.
    raster.reset();
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
}

bool SdlPlatform::createRenderer() {
    for (const std::string& name : rendererOrder(headless_))
        if (tryRenderer(name)) return true;
    return false;
}

void SdlPlatform::setIcon() {
    SDL_Surface* icon = nullptr;
    std::string path = data_.resolve("resource\\icon.png");
    // An empty resolved path means the data has no icon, and a failed load also falls back to the
    // painted coin.
    if (!path.empty()) icon = IMG_Load(path.c_str());
    if (!icon) icon = makeDefaultIcon();
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlPlatform::toggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    setFullScreen(!full);
}

void SdlPlatform::setFullScreen(bool full) {
    // A headless run has no screen to fill.
    if (headless_ || !window_) return;
    bool now = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Desktop full screen keeps the display mode and only covers the screen; a request for the
    // current state does nothing.
    if (now != full) SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlPlatform::processMessages() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) windowActive_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) windowActive_ = false;
            break;
        case SDL_KEYDOWN:
            // Held Alt+Enter repeats are ignored so that the mode does not flip back and forth.
            // The event still reaches SdlInput afterwards.
            if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) && !event.key.repeat)
                toggleFullScreen();
            break;
        default:
            break;
        }
        input_->handleEvent(event);
    }
    // closed_ is never cleared here, so once a quit or close arrives every later call returns
    // false.
    return !closed_;
}

int SdlPlatform::loadSound(std::string_view gamePath, bool background) {
    // The file store is not shared with the decoding thread: resolve here.
    return audio_->load(data_.resolve(gamePath), background);
}
