#pragma once
#include "gadget/SceneGadgetBackground.h"

// An event-picture layer (ImageStillDetail stills): switches like a background but always
// cross-fades, drawn at its offset.
class SceneGadgetBackgroundEventCg : public SceneGadgetBase {
  public:
    void reset() override;

    // Still n (0 = none); the transition only decides which timers run.
    void show(int n, int transition);
    void drawPicture();

    int current() const { return state_.current; }
    int previous() const { return state_.previous; }
    const PictureSwitch& state() const { return state_; }

    int offsetX = 0;
    int offsetY = 0;
    // A still that stays loaded when it leaves the screen (0: none).
    int keepPicture = 0;

  private:
    void release(int picture);

    PictureSwitch state_;
};
