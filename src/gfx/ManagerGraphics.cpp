#include "gfx/ManagerGraphics.h"

void ManagerGraphics::init(Platform* platform, const GadgetTableSet* tables) {
    platform_ = platform;
    tables_ = tables;
    fadeElapsed_ = fadeTotal_ = 0;
    for (bool& loaded : groupLoaded_) loaded = false;
}

void ManagerGraphics::setBlend(BlendMode mode, int param) {
    if (platform_) platform_->setBlend(mode, param < 0 ? 0 : (param > 255 ? 255 : param));
}

void ManagerGraphics::setBrightness(int red, int green, int blue) {
    if (platform_) platform_->setBrightness(red, green, blue);
}

void ManagerGraphics::drawImage(int x, int y, int handle, bool transparent) {
    if (platform_ && handle > 0) platform_->drawImage(x, y, handle, transparent);
}

void ManagerGraphics::drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    if (platform_ && handle > 0) platform_->drawStretched(x1, y1, x2, y2, handle, transparent);
}

void ManagerGraphics::drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) {
    if (platform_) platform_->drawBox(x1, y1, x2, y2, colour, filled);
}

void ManagerGraphics::drawText(int, int, const std::string&, int, uint32_t) {
    // Image fonts are not loaded yet: text is drawn once the font families exist.
}

// Sheets and their cut images arrive with the image families; until then a group is only
// marked, so the scenes' open/close bookkeeping already runs as it will.
void ManagerGraphics::loadImageGroup(int group) {
    if (group >= 0 && group < 70) groupLoaded_[group] = true;
}

void ManagerGraphics::releaseImageGroups(int group) {
    if (group >= 0 && group < 70) groupLoaded_[group] = false;
}

int ManagerGraphics::loadedGroupCount() const {
    int n = 0;
    for (bool loaded : groupLoaded_) n += loaded ? 1 : 0;
    return n;
}
