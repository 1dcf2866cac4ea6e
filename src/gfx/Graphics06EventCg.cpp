/*
 * Handles the event stills of ImageStillDetail. A record's handle is 0 until the first drawStill
 * for it loads the path in stillTexts[0], and only a positive handle is drawn. releaseStills
 * passes records 1 … 2499 to releaseSlot, and initialise calls it right after the number layer has
 * initialised.
 */
#include "gfx/Graphics06EventCg.h"

#include "data/GadgetTableSet.h"

void Graphics06EventCg::initialise(GadgetTableSet* tables) {
    Graphics05Number::initialise(tables);
    releaseStills();
}

void Graphics06EventCg::resetDrawState() {
    Graphics05Number::resetDrawState();
}

void Graphics06EventCg::drawStill(int k, int x, int y) {
    if (!tables_ || k <= 0 || k >= kStillCount) return;
    ImageStillDetailRecord& still = tables_->imageStillDetail[static_cast<size_t>(k)];
    if (still.handle == 0 && platform_) still.handle = platform_->loadImage(still.stillTexts[0]);
    if (still.handle > 0 && platform_) platform_->drawStretched(x, y, x + 1280, y + 720, still.handle, false);
}

void Graphics06EventCg::releaseStills() {
    if (!tables_) return;
    for (int k = 1; k < kStillCount; ++k)
        releaseSlot(tables_->imageStillDetail[static_cast<size_t>(k)].handle);
}
