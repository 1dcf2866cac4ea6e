/*
 * Counts frames in groups, timing each group from the clock at its first frame to the clock at its
 * last, then draws the resulting rate, truncated, when the meter is shown.
 */
#include "gadget/SceneGadgetFps.h"

#include "gfx/ManagerGraphics.h"
#include "save/SaveDataBlock.h"

void SceneGadgetFps::reset() {
    frame_ = 0;
    start_ = 0;
    fps = 0;
}

bool SceneGadgetFps::shown() const {
    return save_ && save_->system.showFrameRate != 0 && save_->system.optionSwitches[9] == 0;
}

void SceneGadgetFps::measure(int nowMilliseconds) {
    if (frame_ == 0) start_ = nowMilliseconds;
    if (frame_ == kGroupFrames - 1) {
        double perFrame = (nowMilliseconds - start_) / static_cast<double>(kGroupFrames);
        // For example, a group spanning 1000 ms gives 20 ms per frame and 50 fps; a zero or
        // negative span leaves fps at 0.
        fps = perFrame > 0 ? 1000.0 / perFrame : 0.0;
        frame_ = 0;
    } else {
        ++frame_;
    }

    if (!shown() || !graphics_) return;
    graphics_->resetDrawState();
    graphics_->x1 = kX;
    graphics_->y1 = kY;
    graphics_->drawNumber(kNumberFont, static_cast<int>(fps));
}
