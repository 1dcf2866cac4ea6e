/*
 * Plays sound effects from numbered ogg files, loading each on its first play and caching its
 * handle in its SoundSe row. Each play sets the volume again and plays the effect once. A missing
 * file is cached as handle -1 and stays silent until release() resets the row.
 */
#include "sound/GadgetSoundSe.h"

#include "data/GadgetTableSet.h"
#include "platform/Platform.h"
#include "save/SaveDataBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

void GadgetSoundSe::clearRunTimeState() {
    for (SoundSeRecord& row : tables->soundSe) row.handle = 0;
}

void GadgetSoundSe::play(int se, double scale) {
    if (!bound() || se < 0 || se >= kEffectCount) return;
    SoundSeRecord& row = tables->soundSe[static_cast<size_t>(se)];
    if (!row.valid) return;
    if (row.handle == 0) {
        char path[32];
        std::snprintf(path, sizeof path, "resource\\se\\se%03d.ogg", se);
        const int handle = platform_->loadSound(path, false);
        // A missing file keeps a negative handle: the effect stays silent and is not tried again.
        row.handle = handle > 0 ? handle : -1;
    }
    if (row.handle < 0) return;

    // Effects play at 70% of the platform volume: setting 100 gives 255, then 178.
    int volume = static_cast<int>(volumeFromSetting(saveData->system.seVolume, true) * 0.7);
    if (volume > 0) {
        // Callers pass factors like 0.8 or 1.0; anything else still ends inside 1..255.
        const double scaled = scale > 0 ? std::min(volume * scale, 255.0) : 0.0;
        const int64_t withRecord = static_cast<int64_t>(scaled) * row.volume / 100;
        // The lower bound of 1 keeps a positive setting audible even with scale 0 or record volume
        // 0.
        volume = static_cast<int>(std::clamp<int64_t>(withRecord, 1, 255));
    }
    platform_->setSoundVolume(row.handle, volume);
    platform_->playSound(row.handle, false, true);
}

// -1 releases every effect; resetting a negative handle to 0 lets the next play try a missing file
// again.
void GadgetSoundSe::release(int se) {
    if (!bound()) return;
    auto releaseOne = [&](SoundSeRecord& row) {
        if (row.handle > 0) platform_->deleteSound(row.handle);
        row.handle = 0;
    };
    if (se == -1) {
        for (SoundSeRecord& row : tables->soundSe) releaseOne(row);
    } else if (se >= 0 && se < kEffectCount) {
        releaseOne(tables->soundSe[static_cast<size_t>(se)]);
    }
}
