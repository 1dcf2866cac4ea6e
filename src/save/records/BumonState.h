#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// One department (record 0 belongs to none; 1 料理 … 9 開発). Standby (10) has no record.
struct BumonState {
    static constexpr int kCount = 10;
    static constexpr int kMembers = 10;

    int32_t turnValues[28]; // the turn and economy cycles' own values
    int32_t level;          // 0..200
    int32_t exp;
    int32_t otherValues[13]; // a new game sets [2] and [6] to 100
    int32_t slotLimit;       // usable member slots, at most 10
    int32_t levelCap;        // 20..999: units above it may not join
    int32_t growthRate;      // percent, at most 400
    int32_t ginouLimit;      // technique rank up to which members' techniques grow, at most 11
    int32_t ginouRate;       // percent of technique growth bonus, at most 50
    int32_t efficiency;      // percent, 50..300
    int32_t investCount;     // investments made in the growth rates
    int32_t workPower;       // recomputed each turn
    int32_t reservedValues[48];
    int32_t members[kMembers]; // unit indexes; 0 = empty
    int32_t reservedTail[2];
};

static_assert(std::is_trivially_copyable_v<BumonState> && std::is_standard_layout_v<BumonState>);
static_assert(sizeof(BumonState) == 444);
static_assert(offsetof(BumonState, level) == 112);
static_assert(offsetof(BumonState, exp) == 116);
static_assert(offsetof(BumonState, slotLimit) == 172);
static_assert(offsetof(BumonState, levelCap) == 176);
static_assert(offsetof(BumonState, growthRate) == 180);
static_assert(offsetof(BumonState, ginouLimit) == 184);
static_assert(offsetof(BumonState, ginouRate) == 188);
static_assert(offsetof(BumonState, efficiency) == 192);
static_assert(offsetof(BumonState, workPower) == 200);
static_assert(offsetof(BumonState, members) == 396);
