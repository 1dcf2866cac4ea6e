#pragma once
#include "ui/SceneBase.h"

#include <array>

// The guide overlay, always open above the other scenes. It can hold the full-screen guide
// pictures, chosen by the guide request of the scene-parameter trailer; nothing in the game
// asks for one, so it only lets the pictures' fade-outs run down and frees their images.
class SceneUpperGuide : public SceneBase {
  public:
    static constexpr int kGuideCount = 49;
    static constexpr int kFadeFrames = 30;

    void setUp() override { resetGuides(); }
    void open() override;
    // An overlay never claims the frame: the scenes below it keep their input.
    bool handleCommand(int) override { return false; }
    void draw() override;

    // Fade-out frames left of guide picture k (1 … 49).
    int fadeLeft(int k) const { return fadeOut_[static_cast<size_t>(k)]; }

  private:
    void resetGuides();

    std::array<int, kGuideCount + 1> fadeOut_{};
};
