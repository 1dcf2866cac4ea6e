#pragma once
#include "sim/base/InterfaceUnitBase.h"

// The shop's history of achievements, kept in the system save across play-throughs, with the
// price bonus they give; and the one-time tips of a play-through.
class InterfaceAchievement : public InterfaceUnitBase {
  public:
    static constexpr int kRows = 300;
    static constexpr int kSkillDiscoveries = 299;
    static constexpr int kTipPopupKind = 1;
    static constexpr int kAchievementPopupKind = 3;

    // Unlocks every row whose condition holds, recomputes the price bonus and writes the system
    // save once when anything unlocked. Returns the number of rows unlocked by this call.
    int checkAchievements();
    // The sum of the bonuses of the unlocked rows 1..299.
    int32_t priceBonus() const;
    // Posts tip t the first time only; a shown tip is listed in the memo from then on.
    void showTipOnce(int tip);
    // The tips of the once-a-second pass: 4, 5, 3, 6, 7, and 11, 8, 10, 9 once unlocked.
    void showTurnTips();
    int unlockedCount() const;

  private:
    bool holds(int row) const;
};
