#pragma once
#include "sim/base/InterfaceUnitBase.h"
#include "sim/unit/InterfacePlayer.h"

// The choices that follow some events: asks the question of an EventSelecter record with the
// event-choice dialog and starts the event of the answer. Run once per frame while no event
// line waits to be played.
class InterfaceEventSelecter : public InterfaceUnitBase {
  public:
    static constexpr int kCostlyEventA = 118; // choosing it costs 5,000,000
    static constexpr int kCostlyEventB = 444; // choosing it costs 100,000,000
    static constexpr int32_t kCostA = 5000000;
    static constexpr int32_t kCostB = 100000000;

    void onBound() override { bindMember(player); }
    void run();

    InterfacePlayer player;

  private:
    void ask(int record);
    void answer(int choice);
};
