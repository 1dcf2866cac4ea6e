/*
 * Draws and frees the full-screen backgrounds of ImageBackground. A record's handle is 0 until the
 * first drawBackground for it loads "resource\bg\bg%03d.jpg". releaseBackgrounds passes each
 * chosen slot to releaseSlot.
 */
#include "gfx/Graphics04Background.h"

#include "data/GadgetTableSet.h"

void Graphics04Background::initialise(GadgetTableSet* tables) {
    Graphics03Icon::initialise(tables);
}

void Graphics04Background::resetDrawState() {
    Graphics03Icon::resetDrawState();
}

void Graphics04Background::drawBackground(int k) {
    if (!tables_ || k < 1 || k >= kBackgroundCount) return;
    int32_t& slot = tables_->imageBackground[static_cast<size_t>(k)].handle;
    // A failed load stays -1, so a missing file is tried only once.
    if (slot == 0) slot = loadNumberedImage("resource\\bg\\bg%03d.jpg", k);
    // Only a positive handle is drawn, stretched to 1280×720.
    if (slot > 0 && platform_) platform_->drawStretched(0, 0, 1280, 720, slot, false);
}

void Graphics04Background::releaseBackgrounds(int k) {
    if (!tables_) return;
    for (int b = 1; b < kBackgroundCount; ++b)
        if (k == -1 || k == b) releaseSlot(tables_->imageBackground[static_cast<size_t>(b)].handle);
}
