#pragma once
#include "input/PartsOfMouseTarget.h"
#include "scene/SceneContext.h"

#include <cstdint>

class SceneMain;
struct SceneParam;

// What the pages of the management menu share: the scene they belong to, its context, and the
// few drawing helpers of the menu's house style.
class MenuPage {
  public:
    // The house palette of the menu.
    static constexpr uint32_t kNight = 0x1B2340;
    static constexpr uint32_t kNightLight = 0x2C3A63;
    static constexpr uint32_t kHoney = 0xE8B04A;
    static constexpr uint32_t kCoral = 0xF08A6C;
    static constexpr uint32_t kMint = 0x8FD9B6;
    static constexpr uint32_t kInk = 0x2A1E1A;
    static constexpr uint32_t kDim = 0x8088A0;
    static constexpr uint32_t kWhite = 0xFFFFFF;
    static constexpr int kPageLeft = 60;
    static constexpr int kPageTop = 160;
    static constexpr int kMoveSe = 58;
    static constexpr int kOpenSe = 28;
    static constexpr int kToggleSe = 16;
    static constexpr int kScrollSe = 62;

    void attach(SceneMain* scene, const SceneContext& context, SceneParam* param) {
        scene_ = scene;
        ctx_ = context;
        param_ = param;
    }

  protected:
    void playSe(int se) const;
    void drawLabel(int x, int y, const char* text, uint32_t colour = kWhite, int font = 5) const;
    void drawBox(int left, int top, int right, int bottom, uint32_t colour, bool filled) const;
    // Lays the target out and draws its plate, lit while focused or hovered.
    void plate(PartsOfMouseTarget& t, int left, int top, int right, int bottom, bool focused) const;
    // A bar of value / maximum in a frame.
    void bar(int left, int top, int width, int height, int value, int maximum, uint32_t colour) const;
    // The unit's small face (variant 1) and its dot sprite standing still.
    void drawFace(int charaId, int left, int top, int size) const;
    void drawDot(int charaId, int left, int top, int size) const;

    SceneMain* scene_ = nullptr;
    SceneContext ctx_{};
    SceneParam* param_ = nullptr;
};
