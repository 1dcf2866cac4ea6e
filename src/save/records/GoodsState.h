#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The shop's record of one ShopGoods row.
struct GoodsState {
    uint8_t priority;   // set = shown without colour and skipped by production
    uint8_t discovered; // known in this play-through
    uint8_t reserved2[2];
    int32_t stock;      // 0..999
    int32_t goodsSales; // this turn's sales
    int32_t reserved12;
};
static_assert(std::is_trivially_copyable_v<GoodsState> && sizeof(GoodsState) == 16);
static_assert(offsetof(GoodsState, stock) == 4);
