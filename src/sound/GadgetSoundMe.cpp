/*
 * Plays jingles from numbered ogg files, keeping each one's handle, playing flag, fade level and
 * remaining length in its SoundMe row. play() releases any other loaded jingle before loading a
 * new one, so at most one is held at a time. frame() counts the length down, then fades the level
 * from 100 and releases the jingle when it drops below 1; stop() only clears the length and the
 * playing flag, leaving the fade to frame(). Volumes follow volumeSetting() at the full platform
 * range.
 */
#include "sound/GadgetSoundMe.h"

#include "data/GadgetTableSet.h"
#include "platform/Platform.h"
#include "save/SaveDataBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

SoundMeRecord* GadgetSoundMe::record(int me) const {
    if (!tables || me < 0 || me >= kMeCount) return nullptr;
    SoundMeRecord& row = tables->soundMe[static_cast<size_t>(me)];
    return row.valid ? &row : nullptr;
}

void GadgetSoundMe::clearRunTimeState() {
    for (SoundMeRecord& row : tables->soundMe) {
        row.playing = false;
        row.fadeLevel = 0;
        row.handle = 0;
        row.playLength = 0;
    }
}

// With no save data bound the jingles use setting 0.
int GadgetSoundMe::volumeSetting() const {
    if (!saveData) return 0;
    return saveData->system.jingleVolume();
}

// A negative handle from a missing file is not passed to the platform, but the row is still reset
// to 0.
void GadgetSoundMe::release(SoundMeRecord& row) {
    if (row.handle > 0) {
        platform_->stopSound(row.handle);
        platform_->deleteSound(row.handle);
    }
    row.playing = false;
    row.fadeLevel = 0;
    row.handle = 0;
    row.playLength = 0;
}

void GadgetSoundMe::stopAll() {
    if (!bound()) return;
    for (SoundMeRecord& row : tables->soundMe)
        if (row.handle != 0) release(row);
}

void GadgetSoundMe::applyVolume() {
    if (!bound()) return;
    // Unlike music, jingles use the full platform volume, not half.
    const int64_t full = volumeFromSetting(volumeSetting(), true);
    for (const SoundMeRecord& row : tables->soundMe) {
        if (row.handle <= 0) continue;
        const int64_t faded = full * std::clamp(row.fadeLevel, 0, 100) / 100;
        const int64_t volume = faded * row.volume / 100;
        platform_->setSoundVolume(row.handle, static_cast<int>(std::clamp<int64_t>(volume, 0, 255)));
    }
}

void GadgetSoundMe::play(int me, int length) {
    if (!bound()) return;
    if (me == 0) {
        stopAll();
        return;
    }
    SoundMeRecord* row = record(me);
    if (!row) return;
    // An already loaded jingle is not restarted; only its length and fade are renewed while it
    // keeps playing.
    if (row->handle != 0) {
        row->playLength = length;
        // It may be fading out (stopped, or its length ran out): it is wanted after all.
        row->playing = true;
        row->fadeLevel = 100;
        return;
    }

    // Releasing the others first keeps at most one jingle loaded.
    stopAll();
    char path[32];
    std::snprintf(path, sizeof path, "resource\\me\\me%03d.ogg", me);
    const int handle = platform_->loadSound(path, false);
    // A missing file keeps a negative handle, so the slot still runs its course and then clears.
    row->handle = handle > 0 ? handle : -1;
    row->playLength = length;
    row->playing = true;
    row->fadeLevel = 100;
    if (handle > 0) platform_->playSound(handle, true, true);
    applyVolume();
}

// Clearing the length makes the next frame step start the fade at once.
void GadgetSoundMe::stop(int me) {
    if (!bound()) return;
    auto fadeOut = [](SoundMeRecord& row) {
        if (row.handle == 0) return;
        row.playing = false;
        row.playLength = 0;
    };
    if (me == -1) {
        for (SoundMeRecord& row : tables->soundMe) fadeOut(row);
    } else if (me >= 0 && me < kMeCount) {
        fadeOut(tables->soundMe[static_cast<size_t>(me)]);
    }
}

void GadgetSoundMe::frame() {
    if (!bound()) return;
    for (SoundMeRecord& row : tables->soundMe) {
        if (row.handle == 0) continue;
        // A jingle that plays until stopped waits here while playing; after stop() its length is
        // 0, so it fades.
        if (row.playLength == kUntilStopped && row.playing) continue;
        // Example: length 60 counts down for 60 frames, then the fade from 100 releases the jingle
        // on the 100th following frame.
        if (row.playLength > 0) {
            --row.playLength;
        } else if (--row.fadeLevel < 1) {
            release(row);
        }
    }
    applyVolume();
}
