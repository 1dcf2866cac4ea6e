#pragma once
#include "gadget/SceneGadgetBase.h"

// Measures frames per second over groups of 50 frames.
class SceneGadgetFps : public SceneGadgetBase {
public:
    void reset() override {
        frame_ = 0;
        start_ = 0;
        fps = 0;
    }
    void measure(int nowMilliseconds) {
        if (frame_ == 0) start_ = nowMilliseconds;
        if (frame_ == 49) {
            double perFrame = (nowMilliseconds - start_) / 50.0;
            fps = perFrame > 0 ? 1000.0 / perFrame : 0.0;
            frame_ = 0;
            return;
        }
        ++frame_;
    }
    double fps = 0;

private:
    int frame_ = 0;
    int start_ = 0;
};
