#pragma once
#include "sound/GadgetSoundBase.h"

struct SoundBgmRecord;

// Background music: one current looping track at a time, switched without a cross-fade,
// faded out over at most 100 frames when asked to. A track's handle, playing flag, fade level
// and preloaded mark live in the run-time columns of its SoundBgm record.
class GadgetSoundBgm : public GadgetSoundBase {
  public:
    static constexpr int kTrackCount = 150;
    // How long play() waits for a track that loads in the background before it lets the
    // platform start the track by itself once the load is done.
    static constexpr int kDefaultLoadWaitMilliseconds = 5000;

    void stopAll() override;
    void applyVolume() override;

    // Makes the track current and plays it looping (0 = silence every track). Asking for the
    // current track again leaves it playing. topFlag false starts at the track's start position.
    void play(int track, bool topFlag);
    // Stops the track (-1 = every track and no current track any more) at once, or lets it fade.
    void fadeOutOrStop(int track, bool fade);
    // Starts loading the track in the background now and keeps it loaded for the whole run,
    // so that a later play does not wait for it.
    void preload(int track);
    // Per-frame step: fades, background preloads, release of silent tracks, volumes.
    void frame();

    int currentTrack = 0;
    int loadWaitMilliseconds = kDefaultLoadWaitMilliseconds;

  protected:
    void clearRunTimeState() override;

  private:
    SoundBgmRecord* record(int track) const;
    bool waitForLoad(SoundBgmRecord& row);
    void stopAtOnce(SoundBgmRecord& row);
};
