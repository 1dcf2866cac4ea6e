#pragma once
#include "sound/GadgetSoundBgm.h"
#include "sound/GadgetSoundMe.h"
#include "sound/GadgetSoundSe.h"

// The three sound players held together: background music, sound effects and jingles.
class SoundSet {
  public:
    // Start-up: the effects first, then the music, then the jingles.
    void bind(Platform* platform, SaveDataBlock* saveData, GadgetTableSet* tables);
    // Soft reset: stops (and releases the effects of) all three, in the same order.
    void stopAll();
    // After the mute flag flipped: music and jingles take the new volume at once; effects
    // take it when they next play.
    void applyMute();

    GadgetSoundBgm bgm;
    GadgetSoundSe se;
    GadgetSoundMe me;
};
