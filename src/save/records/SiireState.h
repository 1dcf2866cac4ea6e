/*
 * Fixed 16-byte record of one purchasing destination: experience, an unlocked byte and a level,
 * with its layout checked at compile time.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// One purchasing destination (ShopSiire row).
struct SiireState {
    int32_t siireExp;
    uint8_t unlocked;
    uint8_t reserved5[3];
    int32_t siireLevel; // 0..200
    int32_t reserved12;
};
static_assert(std::is_trivially_copyable_v<SiireState> && sizeof(SiireState) == 16);
static_assert(offsetof(SiireState, siireLevel) == 8);
