/*
 * Turns an amount of work into a randomly varied experience gain, and a level into the experience
 * needed for the next one. Both use 64-bit or double arithmetic and clamp, so no input can
 * overflow the int32 result.
 */
#include "sim/unit/InterfaceUnitExp.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

int32_t InterfaceUnitExp::rollExpGain(int32_t amount) const {
    double a = amount;
    int first = Random::R(10);
    int second = Random::R(10);
    // With both draws at 0 and amount 3, the gain is trunc(1.0 × 10) = 10, which returns 20.
    double gain = std::trunc(((100.0 + first) - 0.05 * second) / 100.0 * (a * a + 1.0));
    // Twice the gain must still be an int32; huge amounts saturate instead of wrapping.
    gain = std::min(gain, std::numeric_limits<int32_t>::max() / 2.0);
    return 2 * static_cast<int32_t>(gain);
}

int32_t InterfaceUnitExp::expToNextLevel(int32_t level) const {
    // Level 9 gives n = 10 and needs 2000. A level below -1 makes n negative, and the result is
    // kNegativeNeed.
    int64_t n = std::min<int64_t>(static_cast<int64_t>(level) + 1, kLevelCurveCap);
    double need = std::trunc(2.0 * static_cast<double>(n) * static_cast<double>(n) * static_cast<double>(n));
    if (need < 0) return kNegativeNeed;
    return static_cast<int32_t>(need);
}
