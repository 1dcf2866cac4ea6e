#include "sound/GadgetSoundBgm.h"

#include "data/GadgetTableSet.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "save/SaveDataBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

int loadTrack(Platform& platform, int track) {
    char path[32];
    std::snprintf(path, sizeof path, "bgm\\bgm%03d.ogg", track);
    int handle = platform.loadSound(path, true);
    return handle > 0 ? handle : 0;
}

} // namespace

SoundBgmRecord* GadgetSoundBgm::record(int track) const {
    if (!tables || track < 0 || track >= kTrackCount) return nullptr;
    SoundBgmRecord& row = tables->soundBgm[static_cast<size_t>(track)];
    return row.valid ? &row : nullptr;
}

void GadgetSoundBgm::clearRunTimeState() {
    for (SoundBgmRecord& row : tables->soundBgm) {
        row.col2 = false;
        row.col4 = false;
        row.col6 = 0;
        row.col7 = 0;
    }
    currentTrack = 0;
}

void GadgetSoundBgm::stopAtOnce(SoundBgmRecord& row) {
    row.col4 = false;
    row.col6 = 0;
    if (row.col7 > 0) platform_->stopSound(row.col7);
}

void GadgetSoundBgm::stopAll() {
    if (!bound()) return;
    for (SoundBgmRecord& row : tables->soundBgm)
        if (row.col7 != 0) stopAtOnce(row);
    currentTrack = 0;
}

void GadgetSoundBgm::applyVolume() {
    if (!bound()) return;
    const int64_t half = volumeFromSetting(saveData->system.bgmVolume, true) / 2;
    for (const SoundBgmRecord& row : tables->soundBgm) {
        if (row.col7 <= 0) continue;
        const int64_t faded = half * std::clamp(row.col6, 0, 100) / 100;
        const int64_t volume = faded * row.col11 / 100;
        platform_->setSoundVolume(row.col7, static_cast<int>(std::clamp<int64_t>(volume, 0, 255)));
    }
}

bool GadgetSoundBgm::waitForLoad(SoundBgmRecord& row) {
    // The game waits for an on-demand track, but never for ever: past the limit the platform
    // keeps the settings and the play request and starts the track once it is decoded.
    const int start = Clock::milliseconds();
    for (;;) {
        const int state = platform_->soundLoadState(row.col7);
        if (state == 0) return true;
        if (state < 0) {
            platform_->deleteSound(row.col7);
            row.col7 = 0;
            return false;
        }
        if (Clock::milliseconds() - start >= loadWaitMilliseconds) return true;
        Clock::sleepMilliseconds(1);
    }
}

void GadgetSoundBgm::play(int track, bool topFlag) {
    if (!bound() || track == currentTrack) return;
    if (track == 0) {
        // Silenced tracks are stopped by the next frame step.
        for (SoundBgmRecord& row : tables->soundBgm) {
            if (row.col7 == 0) continue;
            row.col4 = false;
            row.col6 = 0;
        }
        currentTrack = 0;
        applyVolume();
        return;
    }
    SoundBgmRecord* row = record(track);
    if (!row) return;

    if (currentTrack != 0) stopAtOnce(tables->soundBgm[static_cast<size_t>(currentTrack)]);
    currentTrack = track;

    // A preload that failed in the background is tried once more, now.
    if (row->col7 > 0 && platform_->soundLoadState(row->col7) < 0) {
        platform_->deleteSound(row->col7);
        row->col7 = 0;
    }
    if (row->col7 == 0) {
        row->col7 = loadTrack(*platform_, track);
        if (row->col7 == 0 || !waitForLoad(*row)) return;
    }

    const int handle = row->col7;
    platform_->stopSound(handle);
    if (!topFlag) {
        platform_->stopSound(handle);
        platform_->setSoundPosition(handle, row->col5);
    }
    if (row->col9 != 0) {
        if (row->col10 != 0)
            platform_->setLoopStartMilliseconds(handle, row->col9);
        else
            platform_->setLoopStartSamples(handle, row->col9);
    }
    platform_->playSound(handle, true, topFlag);
    row->col4 = true;
    row->col6 = 100;
    applyVolume();
}

void GadgetSoundBgm::fadeOutOrStop(int track, bool fade) {
    if (!bound()) return;
    auto stopOne = [&](SoundBgmRecord& row) {
        if (fade)
            row.col4 = false;
        else
            stopAtOnce(row);
    };
    if (track == -1) {
        for (SoundBgmRecord& row : tables->soundBgm) stopOne(row);
        currentTrack = 0;
    } else {
        if (track < 0 || track >= kTrackCount) return;
        stopOne(tables->soundBgm[static_cast<size_t>(track)]);
        // A stopped track is no longer current, so that asking for it again plays it.
        if (track == currentTrack) currentTrack = 0;
    }
    applyVolume();
}

void GadgetSoundBgm::preload(int track) {
    SoundBgmRecord* row = bound() ? record(track) : nullptr;
    if (!row) return;
    row->col1 = true; // kept loaded for the rest of the run, as every preloaded track
    if (row->col7 == 0) row->col7 = loadTrack(*platform_, track);
    row->col2 = true;
}

void GadgetSoundBgm::frame() {
    if (!bound()) return;
    for (SoundBgmRecord& row : tables->soundBgm) {
        if (row.col7 == 0 || row.col4) continue;
        if (row.col6 > 0) --row.col6;
        if (row.col6 < 1 && row.col7 > 0 && platform_->soundPlaying(row.col7)) platform_->stopSound(row.col7);
    }

    // One background load started per frame, so that a long preload list does not queue at once.
    for (int track = 0; track < kTrackCount; ++track) {
        SoundBgmRecord& row = tables->soundBgm[static_cast<size_t>(track)];
        if (!row.valid || !row.col1 || row.col7 != 0 || row.col2) continue;
        row.col7 = loadTrack(*platform_, track);
        row.col2 = true;
        break;
    }

    for (int track = 0; track < kTrackCount; ++track) {
        SoundBgmRecord& row = tables->soundBgm[static_cast<size_t>(track)];
        if (track == currentTrack || row.col7 == 0 || row.col1 || row.col6 >= 1) continue;
        if (row.col7 > 0) {
            platform_->stopSound(row.col7);
            platform_->deleteSound(row.col7);
        }
        row.col7 = 0;
        row.col2 = false;
    }

    applyVolume();
}
