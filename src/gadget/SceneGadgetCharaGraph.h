#pragma once
#include "gadget/SceneGadgetBase.h"

#include <vector>

class SceneGadgetBackground;

// The standing portraits of an event: they slide in on their side, blink, and slide out again.
class SceneGadgetCharaGraph : public SceneGadgetBase {
  public:
    static constexpr int kLeft = 1;
    static constexpr int kRight = 2;
    static constexpr int kFrameWrap = 6000;
    static constexpr int kBlinkCycle = 240;
    static constexpr int kBlinkShift = 120; // per position in the list
    static constexpr int kHiddenFace = 28;
    static constexpr int kFaceCount = 50; // faces 1 … 49

    struct Portrait {
        int chara = 0; // EventChara record
        int face = 0;  // ImageCharaTatieFace record
        bool entering = true;
        int side = kRight;
        double x = 0;
        double alpha = 0;
    };

    void reset() override;

    // Shows chara with face on side (0: the side opposite the last portrait). A chara already
    // shown only changes face (and side when one is given).
    void showPortrait(int chara, int face, int side);
    // Every portrait slides out and is removed once off screen.
    void dismissAll();
    // Every portrait is gone at once.
    void eraseAll();
    // Moves, fades and draws the portraits in the tone of the background set by setToneBackground.
    void drawPortraits();

    // Without a background nothing is drawn.
    void setToneBackground(const SceneGadgetBackground* background) { toneBackground_ = background; }
    // The side chara stands on, 0 when it is not shown.
    int sideOf(int chara) const;
    const std::vector<Portrait>& portraits() const { return portraits_; }
    int frameCounter() const { return frameCounter_; }

    // The blink step (0 open, 1 half closed, 2 closed) at a tick of the 240-frame cycle.
    static int blinkStep(int tick);

    int brightness = 255, red = 255, green = 255, blue = 255;

  private:
    void applyTone();
    void drawPortrait(const Portrait& portrait, int position, int alpha);

    std::vector<Portrait> portraits_;
    int frameCounter_ = 0;
    const SceneGadgetBackground* toneBackground_ = nullptr;
};
