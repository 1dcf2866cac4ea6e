#pragma once

class Platform;
class GadgetTableSet;
struct SaveDataBlock;

// What the three sound players share: the save data block with the volume settings and the
// mute flag, the gadget tables whose run-time columns hold every sound's handle and state,
// and the platform that plays them.
class GadgetSoundBase {
  public:
    // Every sound is loaded with room for this many simultaneous voices.
    static constexpr int kVoicesPerSound = 3;

    virtual ~GadgetSoundBase() = default;

    // Stores the pointers, forgets any run-time state the freshly loaded tables carry (a
    // handle in a data file would name some other sound) and stops everything.
    virtual void bind(Platform* platform, SaveDataBlock* saveData, GadgetTableSet* tables);
    virtual void stopAll() = 0;
    // Pushes the current volume of every loaded sound to the platform.
    virtual void applyVolume() = 0;

    // A 0..100 setting as a platform volume 0..255; 0 while everything is muted (when asked).
    // A positive setting never gives 0.
    int volumeFromSetting(int setting, bool honourMute) const;

    SaveDataBlock* saveData = nullptr;
    GadgetTableSet* tables = nullptr;

  protected:
    virtual void clearRunTimeState() = 0;
    bool bound() const { return platform_ && saveData && tables; }

    Platform* platform_ = nullptr;
};
