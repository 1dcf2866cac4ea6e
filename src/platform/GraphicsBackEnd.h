#pragma once
#include "platform/Platform.h"

#include <cstdint>
#include <string>
#include <string_view>

// What a platform hands its image and drawing calls to: a renderer that makes pixels, or the
// null back end of a headless run that only keeps the image handles and their sizes.
class GraphicsBackEnd {
  public:
    static constexpr int kPictureWidth = 1280;
    static constexpr int kPictureHeight = 720;

    virtual ~GraphicsBackEnd() = default;

    // --- images ---
    virtual int loadImage(std::string_view gamePath) = 0;
    // Decodes ahead what a later loadImage of the same path needs; nothing without pixels.
    virtual void prefetchImage(std::string_view /*gamePath*/) {}
    virtual int deriveImage(int source, int x, int y, int width, int height) = 0;
    virtual void deleteImage(int handle) = 0;
    virtual bool imageSize(int handle, int& width, int& height) const = 0;
    virtual int makeScreenImage(int width, int height) = 0;
    virtual void captureScreen(int handle) = 0;
    virtual size_t imageCount() const = 0;

    // --- drawing ---
    virtual void clear() = 0;
    virtual void drawImage(int x, int y, int handle, bool transparent) = 0;
    virtual void drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) = 0;
    virtual void drawRotated(double cx, double cy, double scale, double angle, int handle,
                             bool transparent) = 0;
    virtual void drawPart(int x, int y, int srcX, int srcY, int width, int height, int handle,
                          bool transparent) = 0;
    virtual void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) = 0;
    virtual void setBlend(BlendMode mode, int param) = 0;
    virtual void setBrightness(int red, int green, int blue) = 0;
    virtual void beginMask(int maskImage) = 0;
    virtual void endMask() = 0;

    // --- the finished picture ---
    // Shows the picture in the window.
    virtual void present() = 0;
    // Finishes the picture without showing it (no window to show it in).
    virtual void flush() = 0;
    virtual bool saveScreenshot(const std::string& pngPath) = 0;
    // One pixel of the picture; false when there are no pixels.
    virtual bool readPixel(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue) = 0;
};
