#pragma once
#include "sim/base/InterfaceNavigation.h"
#include "sim/base/InterfaceUnitBase.h"
#include "sim/unit/InterfaceUnitSkill.h"

struct UnitState;

// Items held by units.
class InterfaceUnitItem : public InterfaceUnitBase {
  public:
    static constexpr int kItemRows = 1000;

    void onBound() override;

    // Whether the unit's equipped item instance names a UnitItem row with `key` among its four keys.
    bool hasItemKey(int key, const UnitState& unit) const;

    InterfaceUnitSkill unitSkill;
    InterfaceNavigation navigation;
};
