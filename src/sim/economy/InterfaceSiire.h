#pragma once
#include "sim/base/InterfaceNavigation.h"
#include "sim/base/InterfaceUnitBase.h"
#include "sim/unit/InterfaceUnitGrowth.h"

#include <cstddef>
#include <cstdint>

// Purchasing trips: what a travelling unit finds while it is out, what the trip costs it, and
// the levels and ranks of the purchasing destinations that grow with the trips made to them.
class InterfaceSiire : public InterfaceUnitBase {
  public:
    static constexpr int kMaterials = 200;
    static constexpr int kDestinations = 50;
    static constexpr int32_t kMaxSiireLevel = 200;
    static constexpr int32_t kMaxSiireRank = 10;
    static constexpr size_t kDestinationSwitchBase = 27828; // system-save byte of destination s
    static constexpr int kOutTimer = 600;

    void onBound() override;

    // min(10, siireLevel / 20 + ShopSiire column 10); 0 for no destination.
    int32_t siireRank(int destination) const;
    // Whether destination s (1..49) is unlocked and switched on.
    bool destinationOpen(int destination) const;
    void addSiireExp(int destination, int32_t level, double factor);
    // One step of a unit out on a trip (department 6 or 7).
    void tripStep(int unit);

    // The lottery a unit would draw from now (test and page use): the number of entries in total
    // and per material. Draws the same random numbers as the step.
    int32_t fillLottery(int unit, int32_t* weights);

    // The danger of work at level L for a unit with defence K and technique T: hit points lost.
    // Shared with production.
    static void runDanger(UnitState& u, int32_t level, double defence, double technique);
    // The reward passes after a trip or a shift; destination experience for a material's
    // destinations when material > 0.
    void rewardPasses(int unit, int bumon, int32_t level, int material);

    InterfaceUnitGrowth growth;
    InterfaceNavigation navigation;
};
