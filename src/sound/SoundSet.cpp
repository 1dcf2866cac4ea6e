#include "sound/SoundSet.h"

#include "platform/Platform.h"
#include "save/SaveDataBlock.h"

#include <cstdio>

namespace {

// Saved volumes are 0..100-ish settings; the mixer takes 0..255.
int toMixerVolume(int setting) {
    int v = setting * 255 / 100;
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

bool muted(const SaveDataBlock* save) { return save && save->system.muteAll != 0; }

} // namespace

void GadgetSoundBgm::bind(Platform* platform, SaveDataBlock* save, const GadgetTableSet*) {
    platform_ = platform;
    save_ = save;
    handle_ = 0;
}

void GadgetSoundBgm::stop() {
    if (platform_ && handle_ > 0) {
        platform_->stopSound(handle_);
        platform_->deleteSound(handle_);
    }
    handle_ = 0;
}

void GadgetSoundBgm::applyVolume() {
    if (!platform_ || handle_ <= 0) return;
    platform_->setSoundVolume(handle_, muted(save_) ? 0 : toMixerVolume(save_->system.bgmVolume));
}

void GadgetSoundSe::bind(Platform* platform, SaveDataBlock* save, const GadgetTableSet*) {
    platform_ = platform;
    save_ = save;
    handles_.fill(0);
}

void GadgetSoundSe::play(int number) {
    if (!platform_ || number < 0 || number >= kCount) return;
    int& handle = handles_[static_cast<size_t>(number)];
    if (handle == 0) {
        char path[64];
        std::snprintf(path, sizeof path, "resource\\se\\se%03d.ogg", number);
        handle = platform_->loadSound(path, false);
    }
    if (handle <= 0) return; // a missing file stays silent and is not tried again
    platform_->setSoundVolume(handle, toMixerVolume(save_ ? save_->system.seVolume : 40));
    platform_->playSound(handle, false, true);
}

void GadgetSoundSe::stopAll() {
    if (!platform_) return;
    for (int& handle : handles_) {
        if (handle > 0) {
            platform_->stopSound(handle);
            platform_->deleteSound(handle);
        }
        handle = 0;
    }
}

void GadgetSoundMe::bind(Platform* platform, SaveDataBlock* save, const GadgetTableSet*) {
    platform_ = platform;
    save_ = save;
    handle_ = 0;
}

void GadgetSoundMe::stop() {
    if (platform_ && handle_ > 0) {
        platform_->stopSound(handle_);
        platform_->deleteSound(handle_);
    }
    handle_ = 0;
}

void GadgetSoundMe::applyVolume() {
    if (!platform_ || handle_ <= 0) return;
    platform_->setSoundVolume(handle_, muted(save_) ? 0 : toMixerVolume(save_->system.meVolume));
}
