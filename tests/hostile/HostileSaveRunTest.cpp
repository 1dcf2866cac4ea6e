// Hostile save files: the game started on save files whose envelopes are valid but whose
// payloads are generated (random values, values at the limits, field by field), and played for a
// few hundred frames through the scenes that read them. Built in every configuration; under the
// sanitizers any overflow, stray index or leak on the way stops the run.
//
// Each case writes a system save, the read flags and a slot file, starts the game on them and
// plays every stretch of kStretches in order. A later scene that reads saved values adds its own
// stretch there: how it is reached, how long it plays, and the scene that must be open.
//
// Environment:
//   NUBERUKA_HOSTILE_CASES    number of cases (default 48)
//   NUBERUKA_HOSTILE_SECONDS  no new case starts after this many seconds (default 30)
//   NUBERUKA_HOSTILE_SEED     run this one case only (each case prints its seed)
//   NUBERUKA_CONTENT_DATA     data tree to play on (default: the build's own, when built)
#include "HostilePayload.h"

#include "app/Application.h"
#include "app/GameOptions.h"
#include "app/GameSystems.h"
#include "platform/FileStore.h"
#include "platform/KeyCodes.h"
#include "platform/RecordingPlatform.h"
#include "save/SaveRecordFile.h"
#include "save/SaveStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSlot = 3; // the slot file each case writes and the loaded-game stretch reads

// What the harness hands a stretch: the running game and the case's random source.
struct HostileGame {
    GameSystems& sys;
    SaveStore& saves;
    HostilePayload& dice;
};

// Input for one frame, from the case's random source: the mouse anywhere in `area` (x1, y1, x2,
// y2), clicks, the wheel, and the keys the scenes answer to (not the soft-reset keys, which would
// leave the stretch's scene).
RawInput randomInput(HostilePayload& dice, const int (&area)[4]) {
    static constexpr int kKeys[] = {KeyCode::Up,     KeyCode::Down,  KeyCode::Left,   KeyCode::Right,
                                    KeyCode::Return, KeyCode::Space, KeyCode::LShift, KeyCode::LCtrl,
                                    KeyCode::LAlt,   KeyCode::F6};
    RawInput in{};
    in.mouseX = area[0] + static_cast<int>(dice.below(static_cast<unsigned>(area[2] - area[0])));
    in.mouseY = area[1] + static_cast<int>(dice.below(static_cast<unsigned>(area[3] - area[1])));
    const unsigned buttons = dice.below(16);
    in.mouseButtons = buttons < 3 ? 1 : buttons == 3 ? 2 : 0;
    in.wheel = dice.below(20) == 0 ? (dice.below(2) ? 1 : -1) : 0;
    if (dice.below(3) == 0) in.keys[static_cast<size_t>(kKeys[dice.below(std::size(kKeys))])] = 1;
    in.windowActive = true;
    return in;
}

// One stretch of play over the loaded saves.
struct Stretch {
    const char* name;
    // Brings the game to what the stretch plays (scene requests, a loaded game...).
    void (*begin)(HostileGame& game);
    int frames;
    int sceneId;      // must be open in some frame of the stretch
    int mouseArea[4]; // where the random pointer goes
};

// The saved game of the slot, loaded as the load dialog does (the slot buffer that passed its
// checks copied over the game state), then brought up to date and grown for one day the way the
// main scene's turn does, before the main scene opens over it.
void playLoadedGame(HostileGame& game) {
    GameSystems& sys = game.sys;
    auto buffer = std::make_unique<GameState>();
    EXPECT_TRUE(game.saves.loadSlotInto(*buffer, kSlot)) << "the slot file was accepted";
    sys.save.game = *buffer;

    InterfacePlayer& player = sys.scene.main.player;
    player.refreshAll();
    for (int unit = 0; unit < UnitState::kUnitCount; ++unit) {
        player.unitGinou.addExp(unit);
        player.unitChara.recoverHp(sys.save.game.units[unit]);
        player.unitChara.recoverCharge(sys.save.game.units[unit]);
        player.workPower(unit);
    }
    for (int bumon = 0; bumon < BumonState::kCount; ++bumon)
        player.unitBumon.addExp(bumon, static_cast<int32_t>(game.dice.random()()));
    player.addMoney(static_cast<int32_t>(game.dice.random()()));
    player.refreshAll();
    sys.scene.params()[SceneId::Main].openRequest = true;
}

const Stretch kStretches[] = {
    {"option dialog over the title",
     [](HostileGame& game) { game.sys.scene.params()[SceneId::Option].openRequest = true; },
     240,
     SceneId::Option,
     {370, 90, 1150, 580}},
    {"a new game: carry-over, prologue questions, opening",
     [](HostileGame& game) { game.sys.scene.params()[SceneId::Start].openRequest = true; },
     240,
     SceneId::Start,
     {0, 0, 1280, 720}},
    {"a loaded game in the main scene", playLoadedGame, 150, SceneId::Main, {0, 0, 1280, 720}},
};

// The fields the game reads, for the Limits shape. Whole arrays of records are listed as runs of
// words; a field that is not listed still changes in the other shapes.
#define FIELD(Record, name)                                                                                  \
    HostilePayload::Fields {                                                                                 \
        offsetof(Record, name), sizeof(Record::name), 4                                                      \
    }
#define BYTES(Record, name)                                                                                  \
    HostilePayload::Fields {                                                                                 \
        offsetof(Record, name), sizeof(Record::name), 1                                                      \
    }
const std::vector<HostilePayload::Fields> kSystemFields = {
    FIELD(SystemSave, systemFrameCount),
    FIELD(SystemSave, gameSpeed),
    FIELD(SystemSave, helpTextDelay),
    FIELD(SystemSave, menusDoNotPause),
    FIELD(SystemSave, rightReleaseAction),
    FIELD(SystemSave, ctrlAction),
    FIELD(SystemSave, enterAction),
    FIELD(SystemSave, shiftAction),
    FIELD(SystemSave, spaceAction),
    FIELD(SystemSave, command11Action),
    FIELD(SystemSave, command17Action),
    FIELD(SystemSave, command18Action),
    FIELD(SystemSave, command12Action),
    FIELD(SystemSave, bgmVolume),
    FIELD(SystemSave, meVolume),
    FIELD(SystemSave, seVolume),
    FIELD(SystemSave, lastSavedSlot),
    FIELD(SystemSave, gamesStarted),
    FIELD(SystemSave, jingleVolumeChoice),
    FIELD(SystemSave, displayModeChoice),
    FIELD(SystemSave, carriedValues),
    FIELD(SystemSave, bestSiireLevel),
    {offsetof(SystemSave, carryOver), sizeof(SystemSave::carryOver), 4, 4},
    BYTES(SystemSave, historyUnlocked),
    BYTES(SystemSave, carriedFlagsA),
    BYTES(SystemSave, carriedFlagsB),
    BYTES(SystemSave, foundMaterial),
    BYTES(SystemSave, keptFlags),
    {offsetof(SystemSave, eventRead), sizeof(SystemSave::eventRead), 1, 8},
    {offsetof(SystemSave, reserved27796), 1000, 1}, // the byte settings area
};
const std::vector<HostilePayload::Fields> kReadFlagFields = {{1, sizeof(ReadFlags) - 1, 1, 4}};
const std::vector<HostilePayload::Fields> kGameFields = {
    {offsetof(GameState, units), sizeof(GameState::units), 4, 8},
    {offsetof(GameState, money), offsetof(GameState, shopOpened) - offsetof(GameState, money), 4},
    {offsetof(GameState, shopOpened), offsetof(GameState, reserved279233) - offsetof(GameState, shopOpened),
     1},
    {offsetof(GameState, itemInstances), sizeof(GameState::itemInstances), 4, 2},
    {offsetof(GameState, bumons), sizeof(GameState::bumons), 4, 2},
    {offsetof(GameState, goods), offsetof(GameState, eventSeen) - offsetof(GameState, goods), 4, 4},
    BYTES(GameState, eventSeen),
    FIELD(GameState, bumonExpense),
    FIELD(GameState, befriendPrice),
    BYTES(GameState, shopBuyOwned),
    BYTES(GameState, shopBuyOpen),
    BYTES(GameState, tipShown),
    FIELD(GameState, goodsChoice),
    FIELD(GameState, gameFrameCount),
    BYTES(GameState, eventFlags),
};
#undef FIELD
#undef BYTES

// The payloads of one case, each with a plausible record to start from.
struct CasePayloads {
    std::unique_ptr<SaveDataBlock> block = std::make_unique<SaveDataBlock>();

    explicit CasePayloads(uint64_t seed, bool plausibleOnly) {
        auto plausible = std::make_unique<SaveDataBlock>();
        applySystemDefaults(plausible->system);
        resetGameState(plausible->game);
        HostilePayload dice(seed ^ 0x5A5A5A5A5A5A5A5Aull);
        uint64_t n = seed;
        auto make = [&](const void* from, void* to, size_t size,
                        const std::vector<HostilePayload::Fields>& read) {
            if (plausibleOnly)
                std::memcpy(to, from, size);
            else
                dice.make(HostilePayload::shapeFor(n++), from, to, size, read);
        };
        make(&plausible->system, &block->system, sizeof(SystemSave), kSystemFields);
        make(&plausible->readFlags, &block->readFlags, sizeof(ReadFlags), kReadFlagFields);
        make(&plausible->game, &block->game, sizeof(GameState), kGameFields);
    }

    void write(FileStore& folder) const {
        const auto tag = SaveRecordFile::kVersionTag;
        const auto save = SaveRecordFile::kSaveFolder;
        ASSERT_TRUE(SaveRecordFile::writeRecord(folder, save, SaveStore::kSystemFileName, &block->system,
                                                sizeof(SystemSave), tag));
        ASSERT_TRUE(SaveRecordFile::writeRecord(folder, save, SaveStore::kReadFlagsFileName,
                                                &block->readFlags, sizeof(ReadFlags), tag));
        ASSERT_TRUE(SaveRecordFile::writeRecord(folder, save, SaveStore::slotFileName(kSlot), &block->game,
                                                sizeof(GameState), tag));
    }
};

std::string contentData() {
    if (const char* given = std::getenv("NUBERUKA_CONTENT_DATA"); given && *given) return given;
    return NUBERUKA_BUILT_DATA;
}

long long environmentNumber(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoll(text, nullptr, 0) : fallback;
}

double secondsSince(const timespec& start) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) / 1e9;
}

// Starts the game on the case's save files and plays every stretch.
void playCase(uint64_t seed, bool plausibleOnly, const std::string& dataRoot) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::fprintf(stderr, "hostile saves: case seed %llu\n", static_cast<unsigned long long>(seed));

    TempFolder saveDir;
    FileStore saveFolder(saveDir.path());
    const CasePayloads payloads(seed, plausibleOnly);
    payloads.write(saveFolder);
    if (::testing::Test::HasFatalFailure()) return;

    auto sys = std::make_unique<GameSystems>();
    FileStore data(dataRoot);
    std::ostringstream diagnostics;
    SaveStore saves(sys->save, saveFolder, diagnostics);
    GameOptions options;
    options.headless = true;
    options.seed = seed;
    options.seedGiven = true;
    Application app(*sys, data, saves, options);
    app.loadSaves();
    // The generated payloads reached the game as they are: nothing was turned away as damaged.
    ASSERT_EQ(std::memcmp(&sys->save.system, &payloads.block->system, sizeof(SystemSave)), 0);
    ASSERT_EQ(std::memcmp(&sys->save.readFlags, &payloads.block->readFlags, sizeof(ReadFlags)), 0);

    RecordingPlatform platform;
    app.startUp(platform);
    HostilePayload dice(seed);
    HostileGame game{*sys, saves, dice};
    for (const Stretch& stretch : kStretches) {
        SCOPED_TRACE(stretch.name);
        stretch.begin(game);
        bool sceneSeen = false;
        for (int frame = 0; frame < stretch.frames; ++frame) {
            platform.nextInput = randomInput(dice, stretch.mouseArea);
            const int32_t playTime = sys->save.system.systemFrameCount;
            const bool goesOn = app.frame();
            sceneSeen = sceneSeen || sys->scene.params()[stretch.sceneId].active;
            EXPECT_GE(sys->save.system.systemFrameCount, playTime) << "the play time never runs backwards";
            for (const RecordingPlatform::SoundCall& call : platform.soundCalls)
                if (call.kind == RecordingPlatform::SoundKind::Volume) {
                    EXPECT_GE(call.value, 0) << "frame " << frame;
                    EXPECT_LE(call.value, 255) << "frame " << frame;
                }
            platform.clearRecords();
            if (!goesOn) break; // a random click may well have chosen to quit
        }
        EXPECT_TRUE(sceneSeen) << "scene " << stretch.sceneId << " was never open";
    }

    // Whatever the game wrote back is a save it can read again.
    auto again = std::make_unique<SaveDataBlock>();
    SaveStore reader(*again, saveFolder, diagnostics);
    saveFolder.forgetListings();
    EXPECT_TRUE(reader.loadSystem());
    EXPECT_TRUE(reader.loadReadFlags());
}

// The stretches reach what they claim with the saves a player would have: without this the
// hostile run could pass by never getting to the scenes at all.
TEST(HostileSaves, EveryStretchReachesItsSceneOnOrdinarySaves) {
    playCase(1, true, contentData());
}

TEST(HostileSaves, GeneratedPayloadsPlayThroughEveryStretch) {
    const std::string dataRoot = contentData();
    if (!std::filesystem::is_directory(std::filesystem::path(dataRoot) / "Data" / "gadget"))
        std::fprintf(stderr, "hostile saves: no content at %s, playing on empty tables\n", dataRoot.c_str());
    const long long only = environmentNumber("NUBERUKA_HOSTILE_SEED", 0);
    if (only > 0) {
        playCase(static_cast<uint64_t>(only), false, dataRoot);
        return;
    }
    const long long cases = environmentNumber("NUBERUKA_HOSTILE_CASES", 48);
    const double seconds = static_cast<double>(environmentNumber("NUBERUKA_HOSTILE_SECONDS", 30));
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    long long played = 0;
    for (long long n = 0; n < cases && !HasFailure(); ++n) {
        if (n > 0 && secondsSince(start) > seconds) break;
        playCase(static_cast<uint64_t>(1000 + n), false, dataRoot);
        ++played;
    }
    std::fprintf(stderr, "hostile saves: %lld cases in %.1f s\n", played, secondsSince(start));
    EXPECT_GT(played, 0);
}

} // namespace
