#pragma once
#include "data/GadgetTableSet.h"
#include "platform/RecordingPlatform.h"
#include "save/SaveDataBlock.h"
#include "sound/SoundSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The sound set bound to its own tables, save block and a recording platform. Volume settings
// start at 100 and not muted, so that the numbers in the tests are easy to follow; rows are
// made valid by the tests that use them.
class SoundFixture : public ::testing::Test {
  protected:
    using Kind = RecordingPlatform::SoundKind;

    void SetUp() override { reset(); }

    // Everything afresh: tables, save block, recording platform and an unbound sound set. The
    // table tests call it before each case.
    void reset() {
        platform = RecordingPlatform();
        sound = SoundSet();
        tables = std::make_unique<GadgetTableSet>();
        save = std::make_unique<SaveDataBlock>();
        applySystemDefaults(save->system);
        save->system.bgmVolume = 100;
        save->system.seVolume = 100;
        save->system.meVolume = 0;
        save->system.muteAll = 0;
    }

    void bind() { sound.bind(&platform, save.get(), tables.get()); }

    SoundBgmRecord& bgmRow(int track, int volume = 100) {
        SoundBgmRecord& row = tables->soundBgm[static_cast<size_t>(track)];
        row.valid = true;
        row.index = track;
        row.volume = volume;
        return row;
    }
    SoundMeRecord& meRow(int me, int volume = 100) {
        SoundMeRecord& row = tables->soundMe[static_cast<size_t>(me)];
        row.valid = true;
        row.index = me;
        row.volume = volume;
        return row;
    }
    SoundSeRecord& seRow(int se, int volume = 100) {
        SoundSeRecord& row = tables->soundSe[static_cast<size_t>(se)];
        row.valid = true;
        row.index = se;
        row.volume = volume;
        return row;
    }

    // The recorded calls of one kind, in order.
    std::vector<RecordingPlatform::SoundCall> calls(Kind kind) const {
        std::vector<RecordingPlatform::SoundCall> out;
        for (const auto& call : platform.soundCalls)
            if (call.kind == kind) out.push_back(call);
        return out;
    }
    int volumeOf(int handle) const {
        const RecordingPlatform::SoundInfo* info = platform.sound(handle);
        return info ? info->volume : -1;
    }
    bool playing(int handle) const {
        const RecordingPlatform::SoundInfo* info = platform.sound(handle);
        return info && info->playing;
    }
    bool deleted(int handle) const {
        const RecordingPlatform::SoundInfo* info = platform.sound(handle);
        return !info || info->deleted;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            sound.bgm.frame();
            sound.me.frame();
        }
    }

    std::unique_ptr<GadgetTableSet> tables;
    std::unique_ptr<SaveDataBlock> save;
    RecordingPlatform platform;
    SoundSet sound;
};
