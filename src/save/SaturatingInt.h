#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// Arithmetic on the int32 values of the saved records. A save file can hold any value at all
// (its digest carries no secret), so sums and products with them stop at the int32 limits
// instead of overflowing.
namespace SaturatingInt {

inline int32_t fromWide(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline int32_t add(int32_t value, int32_t delta) {
    return fromWide(int64_t{value} + delta);
}

inline int32_t multiply(int32_t value, int32_t factor) {
    return fromWide(int64_t{value} * factor);
}

} // namespace SaturatingInt
