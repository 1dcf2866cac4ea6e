#pragma once
#include "sim/base/InterfaceUnitBase.h"

#include <cstdint>

// Experience: the random gain for an amount of work and the curve of levels.
class InterfaceUnitExp : public InterfaceUnitBase {
  public:
    static constexpr int32_t kLevelCurveCap = 1000;
    static constexpr int32_t kNegativeNeed = 999999999;

    // 2 x trunc(((100 + R(10)) - 0.05 R(10)) / 100 x (a^2 + 1)), kept inside int32.
    int32_t rollExpGain(int32_t amount) const;
    // trunc(2 n^3) with n = min(level + 1, 1000): at most 2,000,000,000.
    int32_t expToNextLevel(int32_t level) const;
};
