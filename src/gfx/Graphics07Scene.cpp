/*
 * Handles image groups. Group s is the sheet "resource\cg\imagearchive_%02d.png"; loadImageGroup
 * loads it once, cuts every Image record naming sheet s into that record's handle, deletes the
 * sheet and marks the group in groupLoaded_. Releasing deletes those handles, sets them to 0 and
 * clears the flag, so the next load cuts them again. loadedGroupCount counts the set flags.
 */
#include "gfx/Graphics07Scene.h"

#include "data/GadgetTableSet.h"

#include <cstdio>

void Graphics07Scene::initialise(GadgetTableSet* tables) {
    Graphics06EventCg::initialise(tables);
    releaseImageGroups(-1);
    groupLoaded_ = {};
}

void Graphics07Scene::resetDrawState() {
    Graphics06EventCg::resetDrawState();
}

std::string Graphics07Scene::imageGroupPath(int s) {
    char path[64];
    std::snprintf(path, sizeof path, "resource\\cg\\imagearchive_%02d.png", s);
    return path;
}

void Graphics07Scene::loadImageGroup(int s) {
    // A group already marked loaded returns at once until it is released.
    if (!tables_ || !platform_ || s < 0 || s >= kGroupCount || groupLoaded_[static_cast<size_t>(s)]) return;
    int sheet = platform_->loadImage(imageGroupPath(s));
    // Starts at 1, so record 0 is never cut here.
    for (size_t k = 1; k < tables_->image.size(); ++k) {
        ImageRecord& image = tables_->image[k];
        // A positive handle is already cut (or was set by hand): keep it.
        if (image.sheet != s || image.handle > 0) continue;
        // A failed sheet leaves -1, which is not positive, so a later load of the group tries
        // these records again.
        image.handle = sheet > 0 ? platform_->deriveImage(sheet, image.cellX, image.cellY, image.cellWidth,
                                                          image.cellHeight)
                                 : -1;
    }
    platform_->deleteImage(sheet);
    groupLoaded_[static_cast<size_t>(s)] = true;
}

void Graphics07Scene::releaseImageGroups(int s) {
    // -1 covers groups 1 … kGroupCount-1; group 0 is released only when named.
    if (s == -1) {
        for (int g = 1; g < kGroupCount; ++g) releaseOneGroup(g);
    } else if (s >= 0 && s < kGroupCount) {
        releaseOneGroup(s);
    }
}

void Graphics07Scene::releaseOneGroup(int s) {
    if (tables_) {
        for (ImageRecord& image : tables_->image) {
            // Handles of 0 or -1 are left as they are.
            if (image.sheet != s || image.handle <= 0) continue;
            if (platform_) platform_->deleteImage(image.handle);
            image.handle = 0;
        }
    }
    groupLoaded_[static_cast<size_t>(s)] = false;
}

int Graphics07Scene::loadedGroupCount() const {
    int n = 0;
    for (bool loaded : groupLoaded_) n += loaded ? 1 : 0;
    return n;
}
