/*
 * A scene-change cover whose phases advance in handleCommand, not in draw. Every command counts
 * one timer down through countDown, and a tick counts down once more, so a frame with only the
 * tick advances up to two frames. Each command also switches controller input off, and the cover
 * closes itself when the going away ends.
 */
#include "ui/SceneCoverSceneChange.h"

#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "scene/SceneParam.h"

#include <algorithm>

void SceneCoverSceneChange::open() {
    SceneCoverBase::open();
    setPhases(90, 210, 30);
    scroll = 0;
}

bool SceneCoverSceneChange::handleCommand(int command) {
    countDown();
    ctx_.gadget->controller.inputAvailable = false;
    if (command != 0) return true;
    if (inLeft > 0) {
        inLeft -= 1;
    } else if (holdLeft > 0) {
        holdLeft -= 1;
    } else {
        outLeft -= 1;
        if (outLeft <= 0) {
            outLeft = 0;
            close();
        }
    }
    return true;
}

void SceneCoverSceneChange::draw() {
    beginDraw();
    drawBand(kBandImage, bandHeight());
    drawBlackScreen(phaseAlpha());
    if (inLeft > 0) return;

    scroll += 10;
    // The place card waits in the second background layer for when the cover goes away.
    ctx_.sceneGadget->background2.show(kPlaceCardBackground, 2);
    // held counts the frames of hold passed: the black veil is full after 60 of them, and the name
    // fades in over 30.
    double held = holdLength - std::max(0.0, holdLeft);
    drawBlackScreen(std::min(1.0, held / 60));
    std::string name = ctx_.params->placeName == "-" ? std::string() : ctx_.params->placeName;
    double alpha = holdLeft > 0 ? held / 30 : outLeft / 30;
    drawLine(5, name, 420 + drift(), 350, 1.5, std::min(1.0, alpha));
}
