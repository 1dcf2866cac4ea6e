#pragma once
#include "sim/base/InterfaceNavigation.h"
#include "sim/base/InterfaceUnitBase.h"
#include "sim/economy/InterfaceSiire.h"

#include <cstdint>

// Production and invention: what a back-office unit makes while it is at work, from which
// materials, at what cost to its hit points, and the study it does when nothing can be made.
class InterfaceProduction : public InterfaceUnitBase {
  public:
    static constexpr int kGoods = 250;
    static constexpr int kMaterials = 200;
    static constexpr int kOutTimer = 600;
    static constexpr int kStudyTimer = 6000;
    static constexpr int kNoMaterialHint = 341;
    static constexpr int kRankHint = 342;
    static constexpr int kInventionHint = 354;

    void onBound() override;

    // Whether every material of goods g is in stock (or the goods needs none).
    bool hasMaterials(int goods) const;
    // One step of a unit at work in department 1, 4 or 9.
    void productionStep(int unit);

    // The candidates of a step (test and page use): count, the goods in `out` (250 entries) and
    // the quantity base s of the scan that produced them.
    struct Candidates {
        int count = 0;
        int32_t base = 0;
        bool invented = false;
        int16_t goods[kGoods] = {};
    };
    void scan(int unit, Candidates& out);

    InterfaceSiire siire;
    InterfaceNavigation navigation;

  private:
    void hint(int n);
    int32_t strength(const UnitState& u, int bumon);
};
