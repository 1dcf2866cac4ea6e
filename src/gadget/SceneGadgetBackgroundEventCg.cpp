/*
 * Event-still layer that reuses PictureSwitch for its picture numbers and timers. Whatever the
 * mode, it draws as a cross-fade driven only by the cover timer, at offsetX and offsetY. A still
 * is freed by deleting the image handle kept in the table's still records and zeroing that handle.
 */
#include "gadget/SceneGadgetBackgroundEventCg.h"

#include "data/GadgetTableSet.h"
#include "gfx/ManagerGraphics.h"

void SceneGadgetBackgroundEventCg::reset() {
    imageGroup = SceneGadgetBackground::kImageGroup;
    release(state_.current);
    release(state_.previous);
    state_.clear();
}

void SceneGadgetBackgroundEventCg::show(int n, int transition) {
    // Only the still that PictureSwitch hands back is freed. Still 0 and keepPicture are never
    // passed here.
    int unused = 0;
    if (state_.show(n, transition, keepPicture, unused)) release(unused);
}

void SceneGadgetBackgroundEventCg::drawPicture() {
    state_.advance();
    if (!graphics_) return;
    // While the cover timer runs, the previous still is drawn opaque under the incoming one.
    if (state_.coverTimer > 0) {
        graphics_->setBlend(BlendMode::None, 0);
        graphics_->drawStill(state_.previous, offsetX, offsetY);
    }
    // The current still's alpha rises from 0 when cover starts to 255 once the timer reaches 0.
    // Hold and uncover timers from mode 1 still run but change nothing in the drawing.
    graphics_->setBlend(BlendMode::Alpha,
                        static_cast<int>((1 - state_.coverTimer / PictureSwitch::kCoverLength) * 255));
    graphics_->drawStill(state_.current, offsetX, offsetY);
    graphics_->setBlend(BlendMode::None, 0);
}

void SceneGadgetBackgroundEventCg::release(int picture) {
    // Only the one still: the others on screen keep their images.
    GadgetTableSet* tables = graphics_ ? graphics_->tables() : nullptr;
    // Still 0 means none, so it and numbers outside 1 to kStillCount − 1 are ignored.
    if (!tables || picture < 1 || picture >= Graphics06EventCg::kStillCount) return;
    int32_t& slot = tables->imageStillDetail[static_cast<size_t>(picture)].handle;
    if (slot != 0 && graphics_->platform()) graphics_->platform()->deleteImage(slot);
    // The slot is zeroed even when there is no platform to delete through, so the still counts as
    // unloaded either way.
    slot = 0;
}
