#pragma once
#include "platform/Platform.h"

#include <cstdint>
#include <string>

class GadgetTableSet;

// The single image and text drawing service of the game. Every scene draws through it; it owns
// the shared draw state (blend, brightness, the scene's fade) and the image families named by
// the tables.
class ManagerGraphics {
public:
    void init(Platform* platform, const GadgetTableSet* tables);
    Platform* platform() const { return platform_; }

    // --- shared draw state ---
    void setBlend(BlendMode mode, int param);
    void resetBlend() { setBlend(BlendMode::None, 255); }
    void setBrightness(int red, int green, int blue);
    // The fade of the scene being drawn: frames elapsed and the fade's length.
    void setFade(double elapsed, double total) {
        fadeElapsed_ = elapsed;
        fadeTotal_ = total;
    }
    double fadeElapsed() const { return fadeElapsed_; }
    double fadeTotal() const { return fadeTotal_; }

    // --- primitives ---
    void drawImage(int x, int y, int handle, bool transparent);
    void drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent);
    void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled);
    void drawText(int x, int y, const std::string& text, int font, uint32_t colour);

    // --- image groups of the scenes ---
    void loadImageGroup(int group);
    void releaseImageGroups(int group);
    int loadedGroupCount() const;

private:
    Platform* platform_ = nullptr;
    const GadgetTableSet* tables_ = nullptr;
    double fadeElapsed_ = 0;
    double fadeTotal_ = 0;
    bool groupLoaded_[70] = {};
};
