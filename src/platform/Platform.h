#pragma once
#include "platform/RawInput.h"

#include <cstdint>
#include <string>
#include <string_view>

enum class BlendMode { None, Alpha, Add, Sub, Mul };

// Everything the game asks of the machine: the window, drawing, input devices and sound.
// Handles are ints as the game expects them: -1 is a failed load, 0 is never a valid handle.
// Paths are the game's own relative paths ("resource\bg\logo.png"); the platform maps them
// onto the data root. The game never sees a back end type.
class Platform {
  public:
    virtual ~Platform() = default;

    // --- window and frame ---
    // Pumps window messages; false once the window was closed.
    virtual bool processMessages() = 0;
    virtual void clearScreen() = 0;
    virtual void flip() = 0;
    // Window or full screen, at once. Back ends without a window ignore it.
    virtual void setFullScreen(bool /*full*/) {}

    // --- images ---
    virtual int loadImage(std::string_view gamePath) = 0;
    // A rectangle of another image; stays valid after the source is deleted.
    virtual int deriveImage(int source, int x, int y, int width, int height) = 0;
    virtual void deleteImage(int handle) = 0; // 0 and -1 are harmless
    virtual bool imageSize(int handle, int& width, int& height) = 0;
    virtual int makeScreenImage(int width, int height) = 0;
    virtual void captureScreen(int handle) = 0; // copies the current picture into the image
    // Starts decoding a picture on another thread, so that a later loadImage of the same path
    // takes it ready-made (a scene's large sheet, while the logo shows). Back ends that keep
    // no pixels ignore it.
    virtual void prefetchImage(std::string_view /*gamePath*/) {}

    // --- drawing (into the 1280 x 720 picture) ---
    virtual void drawImage(int x, int y, int handle, bool transparent) = 0;
    virtual void drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) = 0;
    // Centre (cx, cy), scale factor, angle in radians.
    virtual void drawRotated(double cx, double cy, double scale, double angle, int handle,
                             bool transparent) = 0;
    virtual void drawPart(int x, int y, int srcX, int srcY, int width, int height, int handle,
                          bool transparent) = 0;
    // Colour as 0xRRGGBB; the box spans x1..x2-1, y1..y2-1.
    virtual void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) = 0;
    virtual void setBlend(BlendMode mode, int param) = 0; // param 0..255
    virtual void setBrightness(int red, int green, int blue) = 0;
    // Mask: while on, drawing only reaches where the mask image is opaque.
    virtual void beginMask(int maskImage) = 0;
    virtual void endMask() = 0;
    virtual bool saveScreenshot(const std::string& pngPath) = 0;

    // --- input ---
    virtual void pollInput(RawInput& out) = 0;

    // --- sound ---
    virtual int loadSound(std::string_view gamePath, bool background) = 0;
    // 1 while a background load runs, 0 when ready, -1 when the load failed.
    virtual int soundLoadState(int handle) = 0;
    virtual void playSound(int handle, bool loop, bool fromTop) = 0;
    virtual void stopSound(int handle) = 0;
    virtual bool soundPlaying(int handle) = 0;
    virtual void setSoundPosition(int handle, int64_t sample) = 0;
    virtual void setLoopStartSamples(int handle, int64_t sample) = 0;
    virtual void setLoopStartMilliseconds(int handle, int64_t ms) = 0;
    virtual void setSoundVolume(int handle, int volume) = 0; // 0..255
    virtual void deleteSound(int handle) = 0;
};
