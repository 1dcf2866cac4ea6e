#include "ui/SceneCoverGameOver.h"

#include "gadget/ManagerGadget.h"
#include "sound/SoundSet.h"

void SceneCoverGameOver::open() {
    SceneCoverBase::open();
    setPhases(30, 180, 30);
    scroll = 0;
    if (ctx_.sound) ctx_.sound->bgm.fadeOutOrStop(-1, false);
    playSe(68);
}

bool SceneCoverGameOver::handleCommand(int command) {
    if (command == 0 && outLeft == 0) ctx_.gadget->softResetRequested = true;
    if (command == 3 || command == 8) holdLeft /= 2;
    return true;
}

void SceneCoverGameOver::draw() {
    // Music that an event or the shop starts meanwhile must not play over the game over.
    if (ctx_.sound) ctx_.sound->bgm.fadeOutOrStop(-1, false);
    beginDraw();
    double height = stepPhases();
    // The band, then the black veil over it, then the text on top.
    drawBand(kBandImage, height);
    drawBlackScreen(phaseAlpha());
    drawLine(4, "げーむおーばー", 479 + drift(), 336, 1.0, textAlpha());
}
