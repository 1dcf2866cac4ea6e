#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// What one unit carries from one play-through into the next (kept in the system save, record u
// of 150). The layout belongs to the file format, so the offsets are fixed. Every byte not named
// here is 0.
struct UnitCarryOver {
    int32_t reserved0;
    // The largest technique bonus the unit ever reached in department d is word 2 d; the words
    // in between are unused and stay 0.
    int32_t bestGinouBonusWords[19];
    int32_t rememberedSkills[4]; // one skill id per slot, 0 = none
    int32_t reserved96;
    int32_t epithetChoice;  // which of the character's three epithets is shown, 0..2
    int32_t callNameChoice; // which of the character's four call names is used, 0..3
    uint8_t reserved108[28];

    static constexpr int kDepartments = 10;

    int32_t bestGinouBonus(int department) const { return bestGinouBonusWords[2 * department]; }
    int32_t& bestGinouBonus(int department) { return bestGinouBonusWords[2 * department]; }
};

static_assert(std::is_trivially_copyable_v<UnitCarryOver> && std::is_standard_layout_v<UnitCarryOver>);
static_assert(sizeof(UnitCarryOver) == 136);
static_assert(offsetof(UnitCarryOver, bestGinouBonusWords) == 4);
static_assert(offsetof(UnitCarryOver, bestGinouBonusWords) + 4 * 2 * (UnitCarryOver::kDepartments - 1) == 76);
static_assert(offsetof(UnitCarryOver, rememberedSkills) == 80);
static_assert(offsetof(UnitCarryOver, epithetChoice) == 100);
static_assert(offsetof(UnitCarryOver, callNameChoice) == 104);
