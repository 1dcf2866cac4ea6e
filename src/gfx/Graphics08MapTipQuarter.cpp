/*
 * Releases every handle slot of each ImageMapTipQuarter record when the family is initialised;
 * without tables nothing is released.
 */
#include "gfx/Graphics08MapTipQuarter.h"

#include "data/GadgetTableSet.h"

void Graphics08MapTipQuarter::initialise(GadgetTableSet* tables) {
    Graphics07Scene::initialise(tables);
    releaseMapTips();
}

void Graphics08MapTipQuarter::resetDrawState() {
    Graphics07Scene::resetDrawState();
}

void Graphics08MapTipQuarter::releaseMapTips() {
    if (!tables_) return;
    for (ImageMapTipQuarterRecord& tip : tables_->imageMapTipQuarter) {
        for (int32_t& slot : tip.handles) releaseSlot(slot);
    }
}
