/*
 * Counts each guide picture's fade-out down by one per drawn frame and frees that picture's image
 * when its count reaches zero.
 */
#include "ui/SceneUpperGuide.h"

#include "gfx/ManagerGraphics.h"

void SceneUpperGuide::resetGuides() {
    if (ctx_.params) ctx_.params->guideRequest = 0;
    fadeOut_.fill(kFadeFrames);
    // Slot 0 is unused because guides are numbered from 1.
    fadeOut_[0] = 0;
}

void SceneUpperGuide::open() {
    SceneBase::open();
    resetGuides();
}

void SceneUpperGuide::draw() {
    for (int k = 1; k <= kGuideCount; ++k) {
        int& left = fadeOut_[static_cast<size_t>(k)];
        if (left <= 0) continue;
        if (--left == 0 && ctx_.graphics) ctx_.graphics->releaseGuide(k);
    }
}
