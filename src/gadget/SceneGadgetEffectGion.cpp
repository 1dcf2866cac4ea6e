/*
 * Creates the off-screen picture once, when a platform is reachable and none exists yet.
 */
#include "gadget/SceneGadgetEffectGion.h"

#include "gfx/ManagerGraphics.h"

void SceneGadgetEffectGion::initialise() {
    Platform* platform = graphics_ ? graphics_->platform() : nullptr;
    if (!platform || screenImage_ > 0) return;
    screenImage_ = platform->makeScreenImage(kWidth, kHeight);
}
