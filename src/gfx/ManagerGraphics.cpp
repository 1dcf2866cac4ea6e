/*
 * Attaches the platform, zeroes the fade, then initialises every image family.
 */
#include "gfx/ManagerGraphics.h"

void ManagerGraphics::init(Platform* platform, GadgetTableSet* tables) {
    attachPlatform(platform);
    fadeElapsed_ = fadeTotal_ = 0;
    initialise(tables);
}
