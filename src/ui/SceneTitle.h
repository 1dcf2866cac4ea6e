#pragma once
#include "ui/SceneBase.h"

#include <cstdint>

// The title screen: a curtain opens on the scrolling title layers, the logo drops in and
// bounces, and a click opens the menu (new game, continue, options, quit).
class SceneTitle : public SceneBase {
  public:
    static constexpr int kBackgroundImage = 30;
    static constexpr int kLightImage = 31;
    static constexpr int kLogoImage = 32;
    static constexpr int kCurtainUpperImage = 33;
    static constexpr int kCurtainLowerImage = 34;
    static constexpr int kTitleMusic = 37;
    // The font of the prompt and the version text.
    static constexpr int kTextFont = 5;
    // The dark plate behind the prompt at (500, 600): left, top, right, bottom, and its colours.
    static constexpr int kPromptPlate[4] = {478, 591, 796, 631};
    static constexpr uint32_t kPromptPlateColour = 0x120E24;
    static constexpr int kPromptPlateAlpha = 235;
    static constexpr uint32_t kPromptPlateEdgeColour = 0xFFF3D6;
    static constexpr int kPromptPlateEdgeAlpha = 110;

    // Codes of the menu entries.
    static constexpr int kNewGame = 11;
    static constexpr int kContinue = 12;
    static constexpr int kOptions = 13;
    static constexpr int kQuit = 14;

    void setUp() override;
    void open() override;
    // Always claims the frame: while the title is open the program keeps running.
    bool handleCommand(int command) override;
    void draw() override;

    // triangle(t, p): 0 at t = 0, 1 at t = p / 2, 0 again at t = p.
    static double triangle(double t, double period);

    bool showVersion = false;
    int curtainLeft = 0;
    int introLeft = 0;
    int introLength = 120;
    int promptFadeLeft = 0;
    double bounceSpeed = 1;
    double bounceOffset = -720;

  private:
    void askMenu();
    void drawLayers(double fade);
    void drawCurtain();
};
