/*
 * Opening sets phases of 30, 120 and 30 frames; each draw advances them, then writes the current
 * stage's name and first subtitle from the stage table.
 */
#include "ui/SceneCoverStageStart.h"

#include "data/GadgetTableSet.h"
#include "save/SaveDataBlock.h"

void SceneCoverStageStart::open() {
    SceneCoverBase::open();
    setPhases(30, 120, 30);
    scroll = 0;
}

void SceneCoverStageStart::draw() {
    beginDraw();
    drawBand(kBandImage, stepPhases());
    int stage = ctx_.save->game.stage;
    // A stage index outside the table leaves only the band drawn.
    if (stage < 0 || stage >= static_cast<int>(ctx_.tables->stage.size())) return;
    const StageRecord& row = ctx_.tables->stage[static_cast<size_t>(stage)];
    double alpha = textAlpha();
    drawLine(5, row.name, 320 + drift(), 320, 1.5, alpha);
    drawLine(5, row.subtitle[0], 470 + drift(), 370, 1.0, alpha);
}
