#pragma once
#include <array>

class Platform;
class GadgetTableSet;
struct SaveDataBlock;

// The three sound players held together: background music, sound effects and jingles.
// This is the frame spine's part of them (binding, stopping, volumes, the per-frame step);
// tracks, fades and loop points come with the sound tables.
class GadgetSoundBgm {
public:
    void bind(Platform* platform, SaveDataBlock* save, const GadgetTableSet* tables);
    void stop();
    void applyVolume();
    void frameStep() {}
    int currentHandle() const { return handle_; }

private:
    Platform* platform_ = nullptr;
    SaveDataBlock* save_ = nullptr;
    int handle_ = 0;
};

class GadgetSoundSe {
public:
    static constexpr int kCount = 120;
    void bind(Platform* platform, SaveDataBlock* save, const GadgetTableSet* tables);
    void play(int number);
    void stopAll();

private:
    Platform* platform_ = nullptr;
    SaveDataBlock* save_ = nullptr;
    std::array<int, kCount> handles_{};
};

class GadgetSoundMe {
public:
    void bind(Platform* platform, SaveDataBlock* save, const GadgetTableSet* tables);
    void stop();
    void applyVolume();
    void frameStep() {}

private:
    Platform* platform_ = nullptr;
    SaveDataBlock* save_ = nullptr;
    int handle_ = 0;
};

class SoundSet {
public:
    void bind(Platform* platform, SaveDataBlock* save, const GadgetTableSet* tables) {
        bgm.bind(platform, save, tables);
        se.bind(platform, save, tables);
        me.bind(platform, save, tables);
    }
    void stopAll() {
        bgm.stop();
        se.stopAll();
        me.stop();
    }

    GadgetSoundBgm bgm;
    GadgetSoundSe se;
    GadgetSoundMe me;
};
