/*
 * Plays background music from numbered ogg files, keeping each track's handle, playing flag, fade
 * level and preload marks in its SoundBgm row. play() stops the previous track at once, loads the
 * new one on demand and waits up to loadWaitMilliseconds before starting it. Fade requests and
 * play(0) only clear playing; frame() then counts fadeLevel down and stops the sound. frame() also
 * starts at most one background preload per call, deletes the handles of tracks that are neither
 * current, preloaded for the run, nor still fading, and pushes volumes. Each public method does
 * nothing until bind has supplied platform, save data and tables.
 */
#include "sound/GadgetSoundBgm.h"

#include "data/GadgetTableSet.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "save/SaveDataBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// Track 7 gives bgm\bgm007.ogg; a failed load becomes handle 0, so the row counts as not loaded.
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

// Called from bind, so handles carried by freshly loaded tables are dropped before use.
void GadgetSoundBgm::clearRunTimeState() {
    for (SoundBgmRecord& row : tables->soundBgm) {
        row.preloaded = false;
        row.playing = false;
        row.fadeLevel = 0;
        row.handle = 0;
    }
    currentTrack = 0;
}

void GadgetSoundBgm::stopAtOnce(SoundBgmRecord& row) {
    row.playing = false;
    row.fadeLevel = 0;
    if (row.handle > 0) platform_->stopSound(row.handle);
}

void GadgetSoundBgm::stopAll() {
    if (!bound()) return;
    for (SoundBgmRecord& row : tables->soundBgm)
        if (row.handle != 0) stopAtOnce(row);
    currentTrack = 0;
}

void GadgetSoundBgm::applyVolume() {
    if (!bound()) return;
    // Music plays at half the platform volume: setting 100 gives 255, then 127.
    const int64_t half = volumeFromSetting(saveData->system.bgmVolume, true) / 2;
    for (const SoundBgmRecord& row : tables->soundBgm) {
        if (row.handle <= 0) continue;
        // Example: half 127, fade 50 and record volume 80 give 63, then 50.
        const int64_t faded = half * std::clamp(row.fadeLevel, 0, 100) / 100;
        const int64_t volume = faded * row.volume / 100;
        platform_->setSoundVolume(row.handle, static_cast<int>(std::clamp<int64_t>(volume, 0, 255)));
    }
}

// State 0 means ready and a negative state means failed, which deletes the handle so the row is
// loaded again later; a positive state is polled every millisecond.
bool GadgetSoundBgm::waitForLoad(SoundBgmRecord& row) {
    // The game waits for an on-demand track, but never for ever: past the limit the platform
    // keeps the settings and the play request and starts the track once it is decoded.
    const int start = Clock::milliseconds();
    for (;;) {
        const int state = platform_->soundLoadState(row.handle);
        if (state == 0) return true;
        if (state < 0) {
            platform_->deleteSound(row.handle);
            row.handle = 0;
            return false;
        }
        if (Clock::milliseconds() - start >= loadWaitMilliseconds) return true;
        Clock::sleepMilliseconds(1);
    }
}

void GadgetSoundBgm::play(int track, bool topFlag) {
    // Asking for the current track again changes nothing; to restart it, stop it first.
    if (!bound() || track == currentTrack) return;
    if (track == 0) {
        // Silenced tracks are stopped by the next frame step.
        for (SoundBgmRecord& row : tables->soundBgm) {
            if (row.handle == 0) continue;
            row.playing = false;
            row.fadeLevel = 0;
        }
        currentTrack = 0;
        applyVolume();
        return;
    }
    SoundBgmRecord* row = record(track);
    if (!row) return;

    // The old track stops immediately, so there is no cross-fade.
    if (currentTrack != 0) stopAtOnce(tables->soundBgm[static_cast<size_t>(currentTrack)]);
    currentTrack = track;

    // A preload that failed in the background is tried once more, now.
    if (row->handle > 0 && platform_->soundLoadState(row->handle) < 0) {
        platform_->deleteSound(row->handle);
        row->handle = 0;
    }
    // On-demand load for a track that was never preloaded or whose preload failed.
    if (row->handle == 0) {
        row->handle = loadTrack(*platform_, track);
        if (row->handle == 0 || !waitForLoad(*row)) return;
    }

    const int handle = row->handle;
    platform_->stopSound(handle);
    if (!topFlag) {
        platform_->stopSound(handle);
        platform_->setSoundPosition(handle, row->startPosition);
    }
    // secondLoopSetting chooses whether loopValue is read as milliseconds or as samples.
    if (row->loopValue != 0) {
        if (row->secondLoopSetting != 0)
            platform_->setLoopStartMilliseconds(handle, row->loopValue);
        else
            platform_->setLoopStartSamples(handle, row->loopValue);
    }
    platform_->playSound(handle, true, topFlag);
    row->playing = true;
    // Full fade level; frame() counts it down only after playing is cleared.
    row->fadeLevel = 100;
    applyVolume();
}

void GadgetSoundBgm::fadeOutOrStop(int track, bool fade) {
    if (!bound()) return;
    auto stopOne = [&](SoundBgmRecord& row) {
        if (fade)
            row.playing = false;
        else
            stopAtOnce(row);
    };
    // -1 covers every track and also clears the current track.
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
    // The preload flag keeps frame()'s release loop from deleting this track.
    row->preload = true; // kept loaded for the rest of the run, as every preloaded track
    if (row->handle == 0) row->handle = loadTrack(*platform_, track);
    // preloaded stops frame() from starting a second background load of the same track.
    row->preloaded = true;
}

void GadgetSoundBgm::frame() {
    if (!bound()) return;
    for (SoundBgmRecord& row : tables->soundBgm) {
        if (row.handle == 0 || row.playing) continue;
        // From 100 a track falls silent after 100 frames, and its sound is stopped once the level
        // drops below 1.
        if (row.fadeLevel > 0) --row.fadeLevel;
        if (row.fadeLevel < 1 && row.handle > 0 && platform_->soundPlaying(row.handle))
            platform_->stopSound(row.handle);
    }

    // One background load started per frame, so that a long preload list does not queue at once.
    for (int track = 0; track < kTrackCount; ++track) {
        SoundBgmRecord& row = tables->soundBgm[static_cast<size_t>(track)];
        if (!row.valid || !row.preload || row.handle != 0 || row.preloaded) continue;
        row.handle = loadTrack(*platform_, track);
        row.preloaded = true;
        break;
    }

    for (int track = 0; track < kTrackCount; ++track) {
        SoundBgmRecord& row = tables->soundBgm[static_cast<size_t>(track)];
        // A track is released only when it is not current, not kept preloaded and fully faded.
        if (track == currentTrack || row.handle == 0 || row.preload || row.fadeLevel >= 1) continue;
        if (row.handle > 0) {
            platform_->stopSound(row.handle);
            platform_->deleteSound(row.handle);
        }
        row.handle = 0;
        row.preloaded = false;
    }

    applyVolume();
}
