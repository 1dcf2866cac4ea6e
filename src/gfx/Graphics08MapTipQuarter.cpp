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
        for (int32_t* slot : {&tip.col2, &tip.col3, &tip.col4, &tip.col5, &tip.col6, &tip.col7, &tip.col8,
                              &tip.col9, &tip.col10, &tip.col11, &tip.col12, &tip.col13, &tip.col14})
            releaseSlot(*slot);
    }
}
