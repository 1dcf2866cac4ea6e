#pragma once
#include "platform/Platform.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class FileStore;

// Images and drawing over an SDL renderer. Everything is drawn into a 1280 × 720 render
// target, the back buffer; the window only ever sees it letter-boxed in present().
class SdlGraphics {
  public:
    static constexpr int kPictureWidth = 1280;
    static constexpr int kPictureHeight = 720;

    SdlGraphics(SDL_Renderer* renderer, const FileStore& data);
    ~SdlGraphics();
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    // Makes the back buffer; false when the renderer cannot draw into textures.
    bool init();
    // False on renderers without custom blend modes (the software one): subtractive drawing
    // is then skipped.
    bool subtractSupported() const { return subtractSupported_; }

    // --- images ---
    int loadImage(std::string_view gamePath);
    int loadImageFile(const std::string& realPath);
    int deriveImage(int source, int x, int y, int width, int height);
    void deleteImage(int handle);
    bool imageSize(int handle, int& width, int& height) const;
    int makeScreenImage(int width, int height);
    void captureScreen(int handle);
    size_t imageCount() const { return images_.size(); }

    // --- drawing ---
    void clear();
    void drawImage(int x, int y, int handle, bool transparent);
    void drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent);
    void drawRotated(double cx, double cy, double scale, double angle, int handle, bool transparent);
    void drawPart(int x, int y, int srcX, int srcY, int width, int height, int handle, bool transparent);
    void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled);
    void setBlend(BlendMode mode, int param);
    void setBrightness(int red, int green, int blue);
    void beginMask(int maskImage);
    void endMask();

    // --- the finished picture ---
    // Shows the back buffer letter-boxed in the window.
    void present();
    // Hands the queued drawing to the renderer without showing it (no window to show it in).
    void flush() { SDL_RenderFlush(renderer_); }
    bool saveScreenshot(const std::string& pngPath);
    // One pixel of the back buffer.
    bool readPixel(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue);

  private:
    // One texture and the variants made from it on demand. Derived images share it; the
    // last handle that refers to it frees it.
    struct Sheet {
        SDL_Texture* texture = nullptr;
        SDL_Texture* opaque = nullptr;     // colour channels only, for drawing without transparency
        SDL_Texture* silhouette = nullptr; // white with the image's alpha, for masks
        std::string path;                  // where it was loaded from; empty for screen images
        int width = 0;
        int height = 0;
        bool hasAlpha = false;
        bool isTarget = false;
        ~Sheet();
    };
    struct Image {
        std::shared_ptr<Sheet> sheet;
        SDL_Rect rect{}; // the part of the sheet this handle shows
    };

    const Image* find(int handle) const;
    int addImage(Image image);
    void selectTarget(SDL_Texture* target);
    SDL_Texture* opaqueTexture(Sheet& sheet);
    SDL_Texture* silhouetteTexture(Sheet& sheet);
    // Draws src of the image's sheet into dst with the current blend state.
    void drawTexture(const Image& image, const SDL_Rect& src, const SDL_FRect& dst, double degrees,
                     SDL_RendererFlip flip, bool transparent);
    void fillRect(const SDL_Rect& rect);
    bool readBackBuffer(const SDL_Rect& rect, Uint32 format, void* pixels, int pitch);

    SDL_Renderer* renderer_;
    const FileStore& data_;
    SDL_Texture* backBuffer_ = nullptr;
    SDL_Texture* maskLayer_ = nullptr;     // the picture plus what was drawn while masking
    SDL_Texture* maskComposite_ = nullptr; // that layer cut out by the mask's alpha
    SDL_Texture* currentTarget_ = nullptr;
    bool masking_ = false;
    Image maskImage_;

    BlendMode blendMode_ = BlendMode::None;
    int blendParam_ = 255;
    uint8_t bright_[3] = {255, 255, 255};
    SDL_BlendMode subtractBlend_;
    bool subtractSupported_ = false;

    int nextHandle_ = 1;
    std::map<int, Image> images_;
};
