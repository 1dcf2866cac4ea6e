/*
 * Loads and frees guide pictures directly in their ImageGuide records, and wraps the platform's
 * mask drawing. Guide calls do nothing without tables or with an out-of-range k, and mask calls do
 * nothing without a platform.
 */
#include "gfx/Graphics13Guide.h"

#include "data/GadgetTableSet.h"

void Graphics13Guide::initialise(GadgetTableSet* tables) {
    Graphics12EnemyGraph::initialise(tables);
}

void Graphics13Guide::resetDrawState() {
    Graphics12EnemyGraph::resetDrawState();
}

void Graphics13Guide::loadGuide(int k) {
    if (!tables_ || k < 0 || k >= static_cast<int>(tables_->imageGuide.size())) return;
    int32_t& slot = tables_->imageGuide[static_cast<size_t>(k)].handle;
    // Any nonzero handle counts as loaded, so repeated calls load only once until releaseGuide.
    if (slot == 0) slot = loadNumberedImage("resource\\guide\\%03d.png", k);
}

void Graphics13Guide::releaseGuide(int k) {
    if (!tables_ || k < 0 || k >= static_cast<int>(tables_->imageGuide.size())) return;
    releaseSlot(tables_->imageGuide[static_cast<size_t>(k)].handle);
}

void Graphics13Guide::beginMaskDraw(int mask) {
    if (!platform_) return;
    // The mask covers the picture's own rectangle from the top left corner; a handle without a
    // picture masks nothing.
    int width = 0, height = 0;
    // Without a size reported for the handle, no mask begins.
    if (!platform_->imageSize(mask, width, height)) return;
    platform_->beginMask(mask);
}

void Graphics13Guide::endMaskDraw() {
    if (platform_) platform_->endMask();
}
