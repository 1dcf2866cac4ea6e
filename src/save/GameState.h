#pragma once
#include "save/RecordBytes.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// One of the forty 24-byte records of the game state: two reals and an id that is -1 when the
// record is empty.
struct SlotTimer {
    double firstValue;
    double secondValue;
    int32_t id;
    uint8_t reserved20[4];
};
static_assert(std::is_trivially_copyable_v<SlotTimer> && sizeof(SlotTimer) == 24);
static_assert(offsetof(SlotTimer, id) == 16);

// The running game ("save%d.dat"): everything a game needs lives here, so a save is a plain
// image of this record. The unit area stays opaque bytes until the unit records are laid out.
struct GameState {
    static constexpr size_t kUnitCount = 150;
    static constexpr size_t kUnitRecordSize = 1860;
    static constexpr size_t kSlotTimerCount = 40;

    uint8_t invalid; // 1 = no data
    uint8_t reserved1[3];
    uint8_t unitBytes[kUnitCount * kUnitRecordSize];
    uint8_t reserved279004[660];
    SlotTimer slotTimers[kSlotTimerCount];
    uint8_t reserved280624[45600];
    int32_t gameFrameCount; // play time of this game in frames
    uint8_t reserved326228[5436];
    uint8_t eventFlags[1000]; // the last 1000 bytes

    int32_t int32At(size_t offset) const { return RecordBytes::int32At(*this, offset); }
    void setInt32At(size_t offset, int32_t value) { RecordBytes::setInt32At(*this, offset, value); }
    uint8_t byteAt(size_t offset) const { return RecordBytes::byteAt(*this, offset); }
    void setByteAt(size_t offset, uint8_t value) { RecordBytes::setByteAt(*this, offset, value); }
};

static_assert(std::is_trivially_copyable_v<GameState> && std::is_standard_layout_v<GameState>);
static_assert(sizeof(GameState) == 332664);
static_assert(offsetof(GameState, unitBytes) == 4);
static_assert(offsetof(GameState, reserved279004) == 279004);
static_assert(offsetof(GameState, slotTimers) == 279664);
static_assert(offsetof(GameState, slotTimers) + offsetof(SlotTimer, id) == 279680);
static_assert(offsetof(GameState, gameFrameCount) == 326224);
static_assert(offsetof(GameState, eventFlags) == sizeof(GameState) - 1000);

// Empties a game-state record: valid, the unit records untouched, everything after them zero,
// and every SlotTimer id -1.
void resetGameState(GameState& record);
