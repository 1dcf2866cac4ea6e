#pragma once
#include "platform/GraphicsBackEnd.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <memory>
#include <string>

class FileStore;

struct SdlPlatformConfig {
    // No window on a screen, no sound device: the offscreen video driver (GLES2 through Mesa
    // when it works, else the software renderer) and the dummy audio driver.
    bool headless = false;
    // False: a headless run that nobody looks at. No renderer is made; images keep their
    // handles and sizes and drawing does nothing (the null graphics back end).
    bool drawPixels = true;
    bool fullScreen = false;
    // Keep the unchanged leading drawings of a frame as one picture (NUBERUKA_LAYER_CACHE=0 in
    // the environment turns it off, to compare pictures with and without it).
    bool cacheLayers = true;
    std::string titleUtf8;
};

// The platform over SDL2: a resizable window showing the 1280 × 720 picture letter-boxed,
// drawing through SdlGraphics, input through SdlInput and sound through SdlAudio.
// Only one may exist at a time (SDL itself is process-wide).
class SdlPlatform final : public Platform {
  public:
    ~SdlPlatform() override;

    // --- window and frame ---
    bool processMessages() override;
    void clearScreen() override { graphics_->clear(); }
    // A headless run has nobody to show the picture to: it is only finished.
    void flip() override {
        if (headless_)
            graphics_->flush();
        else
            graphics_->present();
    }

    // --- images ---
    int loadImage(std::string_view gamePath) override { return graphics_->loadImage(gamePath); }
    void prefetchImage(std::string_view gamePath) override { graphics_->prefetchImage(gamePath); }
    int deriveImage(int source, int x, int y, int width, int height) override {
        return graphics_->deriveImage(source, x, y, width, height);
    }
    void deleteImage(int handle) override { graphics_->deleteImage(handle); }
    bool imageSize(int handle, int& width, int& height) override {
        return graphics_->imageSize(handle, width, height);
    }
    int makeScreenImage(int width, int height) override { return graphics_->makeScreenImage(width, height); }
    void captureScreen(int handle) override { graphics_->captureScreen(handle); }

    // --- drawing ---
    void drawImage(int x, int y, int handle, bool transparent) override {
        graphics_->drawImage(x, y, handle, transparent);
    }
    void drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) override {
        graphics_->drawStretched(x1, y1, x2, y2, handle, transparent);
    }
    void drawRotated(double cx, double cy, double scale, double angle, int handle,
                     bool transparent) override {
        graphics_->drawRotated(cx, cy, scale, angle, handle, transparent);
    }
    void drawPart(int x, int y, int srcX, int srcY, int width, int height, int handle,
                  bool transparent) override {
        graphics_->drawPart(x, y, srcX, srcY, width, height, handle, transparent);
    }
    void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) override {
        graphics_->drawBox(x1, y1, x2, y2, colour, filled);
    }
    void setBlend(BlendMode mode, int param) override { graphics_->setBlend(mode, param); }
    void setBrightness(int red, int green, int blue) override { graphics_->setBrightness(red, green, blue); }
    void beginMask(int maskImage) override { graphics_->beginMask(maskImage); }
    void endMask() override { graphics_->endMask(); }
    bool saveScreenshot(const std::string& pngPath) override { return graphics_->saveScreenshot(pngPath); }

    // --- input ---
    void pollInput(RawInput& out) override { input_->sample(window_, headless_ || windowActive_, out); }

    // --- sound ---
    int loadSound(std::string_view gamePath, bool background) override;
    int soundLoadState(int handle) override { return audio_->loadState(handle); }
    void playSound(int handle, bool loop, bool fromTop) override { audio_->play(handle, loop, fromTop); }
    void stopSound(int handle) override { audio_->stop(handle); }
    bool soundPlaying(int handle) override { return audio_->playing(handle); }
    void setSoundPosition(int handle, int64_t sample) override { audio_->setPosition(handle, sample); }
    void setLoopStartSamples(int handle, int64_t sample) override {
        audio_->setLoopStartSamples(handle, sample);
    }
    void setLoopStartMilliseconds(int handle, int64_t ms) override {
        audio_->setLoopStartMilliseconds(handle, ms);
    }
    void setSoundVolume(int handle, int volume) override { audio_->setVolume(handle, volume); }
    void deleteSound(int handle) override { audio_->remove(handle); }

    // --- beyond the game's needs: tests, tools and diagnostics ---
    bool readPixel(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue) {
        return graphics_->readPixel(x, y, red, green, blue);
    }
    // "none" when no pixels are drawn.
    const std::string& rendererName() const { return rendererName_; }
    const char* audioDriverName() const { return audio_->driverName(); }
    bool audioDeviceOpen() const { return audio_->deviceOpen(); }
    bool subtractSupported() const { return raster_ && raster_->subtractSupported(); }
    size_t imageCount() const { return graphics_->imageCount(); }
    // The layer cache of a renderer that draws pixels; nullptr without one.
    SdlGraphics* raster() { return raster_; }
    void toggleFullScreen();
    void setFullScreen(bool full) override;

  private:
    friend std::unique_ptr<SdlPlatform> createSdlPlatform(const SdlPlatformConfig& config,
                                                          const FileStore& data);
    explicit SdlPlatform(const FileStore& data);
    bool start(const SdlPlatformConfig& config);
    bool createRenderer();
    bool tryRenderer(const std::string& name);
    void setIcon();

    const FileStore& data_;
    bool headless_ = false;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    std::unique_ptr<GraphicsBackEnd> graphics_;
    SdlGraphics* raster_ = nullptr; // graphics_ when it draws pixels
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlAudio> audio_;
    bool windowActive_ = true;
    bool closed_ = false;
};

// Starts SDL and opens the window, renderer and sound device. nullptr (with a message on
// standard error) when SDL, the window or every renderer fails.
std::unique_ptr<SdlPlatform> createSdlPlatform(const SdlPlatformConfig& config, const FileStore& data);
