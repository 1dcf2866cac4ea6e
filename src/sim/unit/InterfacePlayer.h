#pragma once
#include "sim/base/InterfaceNavigation.h"
#include "sim/base/InterfaceUnitBase.h"
#include "sim/unit/InterfaceUnitBumon.h"
#include "sim/unit/InterfaceUnitChara.h"
#include "sim/unit/InterfaceUnitExp.h"
#include "sim/unit/InterfaceUnitGinou.h"
#include "sim/unit/InterfaceUnitItem.h"
#include "sim/unit/InterfaceUnitShop.h"
#include "sim/unit/InterfaceUnitSkill.h"

#include <cstdint>

// The player's organisation as a whole: money, work power, the per-turn refresh and a new game.
class InterfacePlayer : public InterfaceUnitBase {
  public:
    static constexpr int32_t kMoneyCap = 999999999;
    static constexpr int32_t kStartMoney = 1000;
    static constexpr int32_t kStartStock = 20;
    static constexpr int kSupportMenuEvent = 154;
    static constexpr int kPurchasingEvent = 246;

    void onBound() override;

    // money += amount; a shortfall turns into debt. Money stays within 0..999,999,999, debt
    // within 0..999,999,999.
    void addMoney(int32_t amount);
    // One unit's contribution to its department (and its wage).
    int32_t workPower(int unit);
    // Per-turn department bounds and work power.
    void refreshBumons();
    // The full start-of-turn refresh.
    void refreshAll();
    // A fresh game: departments, units and the shop lists.
    void newGame();
    // The departments of a new game.
    void resetBumons();

    InterfaceNavigation navigation;
    InterfaceUnitChara unitChara;
    InterfaceUnitItem unitItem;
    InterfaceUnitSkill unitSkill;
    InterfaceUnitShop unitShop;
    InterfaceUnitExp unitExp;
    InterfaceUnitBumon unitBumon;
    InterfaceUnitGinou unitGinou;

  private:
    void mergeCarriedRecords();
    void refreshMenuBytes();
    void refreshDestinations();
    void refreshSlotLimits();
    void refreshPlacementBudget();
};
