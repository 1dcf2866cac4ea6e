#pragma once
#include "sim/base/InterfaceNavigation.h"
#include "sim/base/InterfaceUnitBase.h"
#include "sim/unit/InterfaceUnitExp.h"

#include <cstdint>

struct BumonState;

// Departments: level, experience, rank and growth.
class InterfaceUnitBumon : public InterfaceUnitBase {
  public:
    static constexpr int32_t kMaxLevel = 200;
    static constexpr int32_t kLevelsPerRank = 20;

    void onBound() override;

    // 料理 … 開発 for 1..9, 待機 for 10, empty for anything else.
    static const char* bumonName(int bumon);

    // Department rank 0..10. Caps the level and the best level at 200 and raises the level to the
    // best any earlier game reached. 0 for a number outside 0..9.
    int32_t rank(int bumon);
    // Multiplier of department experience from the growth rate and the efficiency.
    double growthFactor(int bumon) const;
    // Grows department d (0..9) by the experience of `amount` of work, with its messages.
    void addExp(int bumon, int32_t amount);
    // The department's factor in work power (also for 10 standby and 11 offered).
    static double workFactor(int bumon);

    // Department record d, or nullptr outside 0..9.
    BumonState* bumonAt(int bumon) const;
    int32_t& bestBumonLevel(int bumon) const;

    InterfaceUnitExp unitExp;
    InterfaceNavigation navigation;
};
