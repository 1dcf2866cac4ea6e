#pragma once
#include "ui/SceneBase.h"

#include <string_view>

// The covers that sweep a band across the screen: the band grows while the cover comes in, fills
// the screen while it holds and shrinks while it goes away. Its texts drift along with `scroll`.
class SceneCoverBanner : public SceneCoverBase {
  public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 720;

    void setUp() override {}
    // The tick closes the cover once it has gone away; a click halves what is left of the hold.
    bool handleCommand(int command) override;

    // Band height of the current phase, without advancing it.
    double bandHeight() const;
    // Alpha of the texts: rising over the first 30 frames of the hold, falling while going away.
    double textAlpha() const;
    // Alpha of a cover's veil: rising while coming in, full while holding, falling while going away.
    double phaseAlpha() const;
    // The horizontal drift of the texts for the current `scroll`, in pixels.
    int drift() const { return scroll / kScrollPerPixel; }

  protected:
    // `scroll` grows by 10 each frame after the coming in; the texts move one pixel per 40 of it,
    // which lets a name drift slowly across its card instead of leaving the screen in two seconds.
    static constexpr int kScrollPerPixel = 40;

    // Advances the running phase by one frame (each banner frame, from its draw) and returns the
    // band height for this frame.
    double stepPhases();
    // Draws image record k stretched across the screen, centred on y 360 with the given height.
    void drawBand(int image, double height);
    // Draws image record k at its own size at (x, y) with the given alpha (times the scene's fade).
    void drawPicture(int image, int x, int y, double alpha);
    // A black box over the whole screen with the given alpha (times the scene's fade).
    void drawBlackScreen(double alpha);
    // One text line with its alpha and scale; a text that is exactly "-" is no text.
    void drawLine(int font, std::string_view text, int x, int y, double scale, double alpha);
    // Sets alpha blending to alpha times the scene's fade.
    void setAlpha(double alpha);
    // Back to a neutral draw state before a cover draws.
    void beginDraw();
};
