#pragma once
#include "gadget/SceneGadgetBase.h"

// Holds a screen-sized off-screen picture for a festival effect that no screen plays.
class SceneGadgetEffectGion : public SceneGadgetBase {
  public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void initialise() override;
    int screenImage() const { return screenImage_; }

  private:
    int screenImage_ = 0;
};
