/*
 * Opens the caution banner with phases of 60, 180 and 60 frames, then draws the band and the
 * drifting sign.
 */
#include "ui/SceneCoverCaution.h"

#include "gadget/ManagerSceneGadget.h"

void SceneCoverCaution::open() {
    SceneCoverBase::open();
    setPhases(60, 180, 60);
    scroll = 0;
    playSe(60);
    ctx_.sceneGadget->background2.reset();
}

void SceneCoverCaution::draw() {
    beginDraw();
    drawBand(kBandImage, stepPhases());
    drawPicture(kSignImage, 320 + drift(), 230, textAlpha());
}
