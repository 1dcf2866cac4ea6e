#pragma once
#include "sound/GadgetSoundBase.h"

// Sound effects: one-shot sounds, any number at once. A handle is made on the first play of an
// effect and kept (in its SoundSe record) until the effects are released.
class GadgetSoundSe : public GadgetSoundBase {
  public:
    static constexpr int kEffectCount = 120;

    void stopAll() override { release(-1); }
    // Effects take the volume setting when they start; nothing to push afterwards.
    void applyVolume() override {}

    // scale: factor on the effect's volume, 1.0 = normal.
    void play(int se, double scale);
    // Deletes the effect's handle (-1 = every effect).
    void release(int se);

  protected:
    void clearRunTimeState() override;
};
