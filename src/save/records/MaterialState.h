#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The shop's record of one ShopMaterial row.
struct MaterialState {
    uint8_t priority;   // set = a trip's lottery takes it at most once
    uint8_t discovered; // found in this play-through
    uint8_t reserved2[2];
    int32_t count;
};
static_assert(std::is_trivially_copyable_v<MaterialState> && sizeof(MaterialState) == 8);
