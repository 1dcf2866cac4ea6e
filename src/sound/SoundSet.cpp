/*
 * Start-up and soft reset reach all three players in one fixed order; a mute change goes only to
 * music and jingles.
 */
#include "sound/SoundSet.h"

void SoundSet::bind(Platform* platform, SaveDataBlock* saveData, GadgetTableSet* tables) {
    se.bind(platform, saveData, tables);
    bgm.bind(platform, saveData, tables);
    me.bind(platform, saveData, tables);
}

void SoundSet::stopAll() {
    se.stopAll();
    bgm.stopAll();
    me.stopAll();
}

void SoundSet::applyMute() {
    bgm.applyVolume();
    me.applyVolume();
}
