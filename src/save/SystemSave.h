#pragma once
#include "save/RecordBytes.h"
#include "save/UnitCarryOver.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// The system save ("savesys.dat"): settings, total play time and everything that carries over
// between play-throughs. Saved byte for byte, so every field sits at its file offset; the
// reserved arrays keep bytes that the game writes (some of them by the defaults) but does not
// name. Little-endian.
struct SystemSave {
    uint8_t invalid; // 1 = no data
    uint8_t reserved1[3];
    UnitCarryOver carryOver[150];

    uint8_t historyUnlocked[300]; // achievements; survive a declined carry-over
    uint8_t carriedFlagsA[300];   // erased when carry-over is declined
    uint8_t carriedFlagsB[250];   // erased when carry-over is declined
    uint8_t foundMaterial[200];   // found in any play-through; erased when carry-over is declined
    // Survive a declined carry-over. Bytes 1..99 are the play-through marks: unit u was once
    // contracted by the shop, which lets the story offer it again in later play-throughs.
    uint8_t keptFlags[100];
    uint8_t reserved21554[2];
    int32_t carriedValues[10];  // erased when carry-over is declined
    int32_t bestSiireLevel[50]; // highest level of each purchasing destination in any play-through
    uint8_t eventRead[2000];    // one byte per event number

    // Settings and counters area (4000 bytes from 23796).
    uint8_t reserved23796[48];
    int32_t systemFrameCount; // total play time in frames
    uint8_t reserved23848[88];
    int32_t gameSpeed; // 0 slow, 1 medium, 2 fast
    uint8_t reserved23940[8];
    int32_t helpTextDelay; // 0 off, 1 slow, 2 fast
    uint8_t reserved23952[68];
    int32_t menusDoNotPause;
    uint8_t reserved24024[4];
    // Actions assigned to input commands.
    int32_t rightReleaseAction; // command 8
    uint8_t reserved24032[20];
    int32_t ctrlAction;      // command 6
    int32_t enterAction;     // command 5
    int32_t shiftAction;     // command 4
    int32_t spaceAction;     // command 7
    int32_t command11Action; // command 11
    int32_t command17Action; // command 17
    int32_t command18Action; // command 18
    uint8_t reserved24080[12];
    int32_t command12Action; // command 12
    uint8_t reserved24096[8];
    int32_t bgmVolume;
    int32_t meVolume;
    int32_t seVolume;
    uint8_t reserved24116[8];
    int32_t lastSavedSlot;
    uint8_t reserved24128[20];
    int32_t gamesStarted; // at most 1000
    // Settings the option dialog added later, kept in bytes nothing else uses.
    // Both hold 0 in older files, which keeps the older behaviour.
    int32_t jingleVolumeChoice; // 0: never chosen (meVolume, else the BGM volume, rules); v + 1: volume v
    int32_t displayModeChoice;  // 0: never chosen (fullScreen decides), 1: window, 2: full screen
    uint8_t reserved24160[3636];

    // Byte settings area (1000 bytes from 27796).
    uint8_t reserved27796[6];
    uint8_t fullScreen; // read at start-up only
    uint8_t muteAll;
    uint8_t reserved27804;
    uint8_t messageSceneSetting;
    uint8_t reserved27806[3];
    uint8_t messageSceneToggle; // toggled from the message scene
    uint8_t showFrameRate;
    uint8_t reserved27811[4];
    uint8_t loadShowsAutoSlots; // the load dialog's page; cleared whenever a save or load dialog opens
    uint8_t firstGameStarted;
    uint8_t optionSwitches[12]; // bytes 27817 .. 27828
    uint8_t reserved27829[967];

    static constexpr int kPrologueEvent = 446;
    static constexpr int kPlayThroughMarks = 100;

    // The play-through mark of unit u (1..99); anything else has none.
    bool playThroughMark(int unit) const {
        return unit > 0 && unit < kPlayThroughMarks && keptFlags[unit] != 0;
    }
    // Sets the mark; true when it was not set before (so the file needs writing).
    bool setPlayThroughMark(int unit) {
        if (unit <= 0 || unit >= kPlayThroughMarks || keptFlags[unit] != 0) return false;
        keptFlags[unit] = 1;
        return true;
    }

    // The volume the jingles play at, 0 .. 100.
    int jingleVolume() const;
    void setJingleVolume(int volume);
    // Whether the window should show full screen, by the player's choice or the older flag.
    bool fullScreenWanted() const {
        return displayModeChoice == 2 || (displayModeChoice == 0 && fullScreen != 0);
    }
    void setFullScreenWanted(bool full) { displayModeChoice = full ? 2 : 1; }

    bool prologueSeen() const { return eventRead[kPrologueEvent] != 0; }
    void setPrologueSeen(bool seen) { eventRead[kPrologueEvent] = seen ? 1 : 0; }

    // Access by payload offset (see RecordBytes).
    int32_t int32At(size_t offset) const { return RecordBytes::int32At(*this, offset); }
    void setInt32At(size_t offset, int32_t value) { RecordBytes::setInt32At(*this, offset, value); }
    uint8_t byteAt(size_t offset) const { return RecordBytes::byteAt(*this, offset); }
    void setByteAt(size_t offset, uint8_t value) { RecordBytes::setByteAt(*this, offset, value); }
};

static_assert(std::is_trivially_copyable_v<SystemSave> && std::is_standard_layout_v<SystemSave>);
static_assert(sizeof(SystemSave) == 28796);
static_assert(offsetof(SystemSave, invalid) == 0);
static_assert(offsetof(SystemSave, carryOver) == 4);
static_assert(offsetof(SystemSave, historyUnlocked) == 20404);
static_assert(offsetof(SystemSave, carriedFlagsA) == 20704);
static_assert(offsetof(SystemSave, carriedFlagsB) == 21004);
static_assert(offsetof(SystemSave, foundMaterial) == 21254);
static_assert(offsetof(SystemSave, keptFlags) == 21454);
static_assert(sizeof(SystemSave::keptFlags) == SystemSave::kPlayThroughMarks); // the marks fill it
static_assert(offsetof(SystemSave, carriedValues) == 21556);
static_assert(offsetof(SystemSave, bestSiireLevel) == 21596);
static_assert(offsetof(SystemSave, eventRead) == 21796);
static_assert(offsetof(SystemSave, eventRead) + SystemSave::kPrologueEvent == 22242);
static_assert(offsetof(SystemSave, reserved23796) == 23796);
static_assert(offsetof(SystemSave, systemFrameCount) == 23844);
static_assert(offsetof(SystemSave, gameSpeed) == 23936);
static_assert(offsetof(SystemSave, helpTextDelay) == 23948);
static_assert(offsetof(SystemSave, menusDoNotPause) == 24020);
static_assert(offsetof(SystemSave, rightReleaseAction) == 24028);
static_assert(offsetof(SystemSave, ctrlAction) == 24052);
static_assert(offsetof(SystemSave, enterAction) == 24056);
static_assert(offsetof(SystemSave, shiftAction) == 24060);
static_assert(offsetof(SystemSave, spaceAction) == 24064);
static_assert(offsetof(SystemSave, command11Action) == 24068);
static_assert(offsetof(SystemSave, command17Action) == 24072);
static_assert(offsetof(SystemSave, command18Action) == 24076);
static_assert(offsetof(SystemSave, command12Action) == 24092);
static_assert(offsetof(SystemSave, bgmVolume) == 24104);
static_assert(offsetof(SystemSave, meVolume) == 24108);
static_assert(offsetof(SystemSave, seVolume) == 24112);
static_assert(offsetof(SystemSave, lastSavedSlot) == 24124);
static_assert(offsetof(SystemSave, gamesStarted) == 24148);
static_assert(offsetof(SystemSave, jingleVolumeChoice) == 24152);
static_assert(offsetof(SystemSave, displayModeChoice) == 24156);
static_assert(offsetof(SystemSave, reserved27796) == 27796);
static_assert(offsetof(SystemSave, fullScreen) == 27802);
static_assert(offsetof(SystemSave, muteAll) == 27803);
static_assert(offsetof(SystemSave, messageSceneSetting) == 27805);
static_assert(offsetof(SystemSave, messageSceneToggle) == 27809);
static_assert(offsetof(SystemSave, showFrameRate) == 27810);
static_assert(offsetof(SystemSave, loadShowsAutoSlots) == 27815);
static_assert(offsetof(SystemSave, firstGameStarted) == 27816);
static_assert(offsetof(SystemSave, optionSwitches) == 27817);
static_assert(offsetof(SystemSave, optionSwitches) + sizeof(SystemSave::optionSwitches) - 1 == 27828);

// Writes the defaults of a system save that could not be loaded. The 150 carry-over records are
// left as they are.
void applySystemDefaults(SystemSave& system);

// The values the defaults give the settings (volumes, speed, switches, key assignment, mute and
// the window and jingle choices), without clearing anything else: what the option dialog's
// reset button restores. Play time, counters and carry-over data stay.
void applySettingDefaults(SystemSave& system);

// A new game without carry-over: forget what the earlier play-throughs left behind, except the
// achievements, the event-read flags, the kept flags and the settings.
void declineCarryOver(SystemSave& system);
