/*
 * Opening sets phases of 30, 240 and 30 frames, plays a sound and fades or stops the music; each
 * draw then advances the phases.
 */
#include "ui/SceneCoverStageEnd.h"

#include "sound/SoundSet.h"

void SceneCoverStageEnd::open() {
    SceneCoverBase::open();
    setPhases(30, 240, 30);
    scroll = 0;
    playSe(51);
    if (ctx_.sound) ctx_.sound->bgm.fadeOutOrStop(-1, false);
}

void SceneCoverStageEnd::draw() {
    beginDraw();
    drawBand(kBandImage, stepPhases());
    drawLine(4, "ステージクリア！", 456 + drift(), 336, 1.0, textAlpha());
}
