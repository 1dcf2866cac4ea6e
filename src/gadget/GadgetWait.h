/*
 * Holds frame cycles wrapping at 60, 600 and 6000, a battle cycle, two random values redrawn in
 * battle, and arrays of countdown timers.
 */
#pragma once
#include "input/GadgetBase.h"

#include <array>
#include <cstdint>

// The game's frame cycles and countdown timers.
class GadgetWait : public GadgetBase {
  public:
    void init() override;
    void update();
    void updateBattle();

    int32_t cycle600 = 0;
    int32_t cycle6000 = 0;
    int32_t cycle60 = 0;
    int32_t battleCycle600 = 0;
    double randomA = 0;
    double randomB = 0;
    std::array<double, 150> battleTimers{};
    std::array<double, 200> timers{};
};
