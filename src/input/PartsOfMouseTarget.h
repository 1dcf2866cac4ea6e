#pragma once
#include <array>
#include <cstdint>
#include <string>

class GadgetController;
class ManagerGraphics;

// A clickable area that a scene lays out while drawing. Only targets laid out in the last draw
// (not stale) can be hovered.
class PartsOfMouseTarget {
  public:
    static constexpr int kMaxRipples = 8;

    virtual ~PartsOfMouseTarget() = default;
    virtual void draw(ManagerGraphics& graphics);

    void drawFaded(ManagerGraphics& graphics, int layer, double alpha);
    // The hit test of one frame. helpTextDelay is the saved setting (0 off, 1 slow, 2 fast).
    void updateHover(const GadgetController& controller, bool& anyHovered, bool trackPress,
                     int helpTextDelay);
    // Places the target for this frame's draw and clears stale.
    void layOut(int left, int top, int right, int bottom);
    void addRipple(int timer);
    int rippleCount() const { return rippleCount_; }

    bool showTooltip = false;
    int tooltipDelay = 0;
    bool visible = true;
    bool enabled = true;
    bool dimmed = false;
    bool clickable = true;
    bool stale = true;
    bool hovered = false;
    bool drawAsBox = false;
    bool rippleOnHover = false;
    uint32_t textColour = 0xFFFFFF;
    uint32_t boxColour = 0x000000;
    int left = 0, right = 0, top = 0, bottom = 0;
    int labelOffsetX = 0, labelOffsetY = 0;
    std::string label;
    int labelFont = 0;
    int image = 0;
    int hoverFrames = 0;
    int pressDepth = 0;
    int red = 255, green = 255, blue = 255;

  private:
    void drawRipples(ManagerGraphics& graphics, double alpha);

    std::array<int, kMaxRipples> ripples_{};
    int rippleCount_ = 0;
};
