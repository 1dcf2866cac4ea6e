#include "gfx/Graphics09CharaFace.h"

#include "data/GadgetTableSet.h"

void Graphics09CharaFace::initialise(GadgetTableSet* tables) {
    Graphics08MapTipQuarter::initialise(tables);
    if (!tables_) return;
    // The table's own face slots are a leftover that nothing fills; the loaded faces live in
    // faceHandles_ and survive a new initialise.
    for (ImageCharaFaceRecord& face : tables_->imageCharaFace) releaseSlot(face.handle);
}

void Graphics09CharaFace::resetDrawState() {
    Graphics08MapTipQuarter::resetDrawState();
}

int Graphics09CharaFace::faceHandle(int chara, int variant) {
    if (variant < 1 || variant > 3 || chara < 0 || chara >= kCharaCount) return -1;
    int& slot = faceHandles_[static_cast<size_t>(chara)][static_cast<size_t>(variant)];
    if (slot == 0) slot = loadNumberedImage("resource\\chara_s\\i%03d_%02d.png", chara, variant);
    return slot;
}
