#pragma once
#include "platform/Platform.h"

#include <array>
#include <cstdint>
#include <string>

class GadgetTableSet;

// The root of the graphics chain: the platform, the tables and the draw state shared by every
// draw operation. Scenes set the rectangle, the offsets and easeStep right before each draw.
class Graphics01Base {
  public:
    virtual ~Graphics01Base() = default;

    // Keeps the tables and brings every image family to its initial state (base classes first).
    virtual void initialise(GadgetTableSet* tables);
    // Resets the easing state, the blend mode, the brightness and the text colours.
    virtual void resetDrawState();

    void attachPlatform(Platform* platform) { platform_ = platform; }
    Platform* platform() const { return platform_; }
    GadgetTableSet* tables() const { return tables_; }

    // The slide-in displacement of edge e (0 x1, 1 y1, 2 x2, 3 y2) at the current easeStep.
    int easedDisplacement(int edge) const;
    // Draws `handle` stretched to the eased rectangle, moved by the origin, with transparency.
    void drawCurrent();

    // --- draws through the draw state ---
    // Image record k at (x1, y1) in its own size; a record number outside the table draws nothing.
    void drawImage(int k);
    // The slide-in flash: while easeStep < 30 an additive copy is drawn first (k = -1: the
    // current handle instead of a record).
    void drawImageFlash(int k);
    // The part of the eased rectangle inside the clip rectangle, unscaled (both moved by the origin).
    void drawClipped();
    // A box over the eased rectangle (the origin is not added).
    void drawEasedBox(uint32_t colour, bool filled);
    // Additive blending that pulses over 120 frames when blink is set, steady otherwise.
    void setBlinkAlpha(bool blink, double alpha, int frame);
    // drawCurrent twice: alpha-blended, then additive; leaves blending off.
    void drawGlow(double alpha);
    // One of the three splash pictures, the third in half of the calls; loaded on first use.
    int randomSplash();

    // --- primitives ---
    void setBlend(BlendMode mode, int param); // param clamped to 0 … 255
    void setBrightness(int red, int green, int blue);
    void drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent);
    void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled);

    // --- shared draw state ---
    int originX = 0, originY = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // x2/y2: exclusive corner
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    int handle = 0;
    double easeStep = 0;
    std::array<int, 4> edgeOffset{};                           // x1, y1, x2, y2
    std::array<bool, 4> edgeFastCurve{true, true, true, true}; // per edge: fast or slow curve
    std::array<double, 100> easeSlow{};
    std::array<double, 100> easeFast{};
    std::array<int, 3> splashHandle{};
    uint32_t textColor = 0xFFFFFF;
    uint32_t highlightColor = 0x9BFF90;
    double drawScale = 1.0;
    double textScale = 1.0;

  protected:
    // Loads a picture whose path is a pattern with one number ("resource\bg\bg%03d.jpg").
    int loadNumberedImage(const char* pattern, int number);
    int loadNumberedImage(const char* pattern, int number, int second);
    // Deletes a handle slot that holds a handle and zeroes it.
    void releaseSlot(int32_t& slot);

    Platform* platform_ = nullptr;
    GadgetTableSet* tables_ = nullptr;
};
