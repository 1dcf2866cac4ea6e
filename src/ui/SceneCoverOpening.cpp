#include "ui/SceneCoverOpening.h"

#include "sound/SoundSet.h"

#include <algorithm>

void SceneCoverOpening::open() {
    SceneCoverBase::open();
    setPhases(30, 180, 30);
    scroll = 1;
    if (ctx_.sound) ctx_.sound->bgm.play(kOpeningMusic, true);
}

bool SceneCoverOpening::handleCommand(int command) {
    if (command == 0 && outLeft == 0) {
        if (scroll >= kPageCount) {
            close();
        } else {
            ++scroll;
            setPhases(30, 180, 30);
        }
    }
    if ((command == 3 || command == 8) && inLeft < 1 && holdLeft > 0) {
        holdLeft = 0;
        playSe(16);
    }
    return true;
}

void SceneCoverOpening::draw() {
    beginDraw();
    // The pages run their phases here, as the banners do, but they are pictures, not a band.
    if (inLeft > 0)
        inLeft -= 1;
    else if (holdLeft > 0)
        holdLeft -= 1;
    else
        outLeft = std::max(0.0, outLeft - 1);
    drawBlackScreen(1.0);
    drawPicture(pageImage(std::clamp(scroll, 0, kPageCount)), 0, 0, phaseAlpha());
}
