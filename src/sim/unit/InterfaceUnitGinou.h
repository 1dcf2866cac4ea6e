#pragma once
#include "sim/base/InterfaceNavigation.h"
#include "sim/base/InterfaceUnitBase.h"
#include "sim/unit/InterfaceUnitBumon.h"

// A unit's technique (ginou) ranks, one per department.
class InterfaceUnitGinou : public InterfaceUnitBase {
  public:
    static constexpr int32_t kExpPerRank = 40;
    static constexpr int kRankUpVoice = 11;

    void onBound() override;

    // Grows the unit's technique in its own department (0..9), with its messages.
    void addExp(int unit);

    InterfaceUnitBumon unitBumon;
    InterfaceNavigation navigation;
};
