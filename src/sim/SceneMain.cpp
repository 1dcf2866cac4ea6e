/*
 * Clears the draw state and draws the shop background at the alpha of the scene parameter's
 * drawAlpha scaled to 0..255, or draws nothing when no graphics manager is bound.
 */
#include "sim/SceneMain.h"

#include "gfx/ManagerGraphics.h"

void SceneMain::draw() {
    if (!ctx_.graphics) return;
    ctx_.graphics->resetDrawState();
    ctx_.graphics->setBlend(BlendMode::Alpha, static_cast<int>(param_->drawAlpha * 255));
    ctx_.graphics->drawBackground(kShopBackground);
}
