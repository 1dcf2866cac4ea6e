#pragma once
#include "sound/GadgetSoundBase.h"

struct SoundMeRecord;

// Musical effects (jingles): one at a time, looping for a given number of frames, then fading
// out over 100 frames and released. The state of each lives in its SoundMe record.
class GadgetSoundMe : public GadgetSoundBase {
  public:
    static constexpr int kMeCount = 15;
    static constexpr int kUntilStopped = -1;

    // Stops and releases every jingle at once.
    void stopAll() override;
    void applyVolume() override;

    // Plays the jingle for `length` frames (kUntilStopped: until stop); me 0 stops all.
    void play(int me, int length);
    // Lets the jingle (-1 = every jingle) fade out.
    void stop(int me);
    // Per-frame step: lengths, fades, release, volumes.
    void frame();

    // The volume setting the jingles follow: the option dialog's jingle volume once the player
    // set it; before that the ME volume of the system save when positive, else the BGM volume.
    int volumeSetting() const;

  protected:
    void clearRunTimeState() override;

  private:
    SoundMeRecord* record(int me) const;
    void release(SoundMeRecord& row);
};
