#pragma once
#include "gadget/SceneGadgetBase.h"

// Measures frames per second over groups of 50 frames and shows the value at the top right.
class SceneGadgetFps : public SceneGadgetBase {
  public:
    static constexpr int kGroupFrames = 50;
    static constexpr int kNumberFont = 3;
    static constexpr int kX = 1233;
    static constexpr int kY = 0;

    void reset() override;
    // Every frame, after the scene pass, with the millisecond clock; also draws the meter.
    void measure(int nowMilliseconds);
    // The meter shows while the system save asks for it (byte 27810) and the option switch
    // "frame-rate display off" (byte 27826) is cleared: the switch can only hide it.
    bool shown() const;

    double fps = 0;

  private:
    int frame_ = 0;
    int start_ = 0;
};
