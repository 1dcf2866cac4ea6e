#pragma once
#include "effect/InterfaceEffect.h"
#include "sim/base/InterfaceBase.h"

#include <array>

// Directions: short timed scripts of presentation steps (an effect, music, a sound effect or a
// jingle) read from the DirectInfo table, and the effect player that draws what they start.
class InterfaceDirect : public InterfaceBase {
  public:
    static constexpr int kRecords = 200;
    static constexpr int kMaxSteps = 400;

    struct DirectStep {
        int direction = 0;
        int delay = 0;
        int row = 0;
        int x = 0, y = 0, extra = 0;
    };

    void onBound() override;

    // Queues one step for every DirectInfo record of the direction, in record order.
    void play(int direction, int x, int y, int extra);
    // Runs the pending steps; true while steps are pending.
    bool update();
    void drawEffects(bool runUpdate) { effect.draw(runUpdate); }
    int pendingCount() const { return stepCount_; }
    const DirectStep& pendingStep(int i) const { return steps_[static_cast<size_t>(i)]; }
    // Drops the pending steps and the running effects (the owner closed).
    void reset() { onBound(); }

    InterfaceEffect effect;

  private:
    void execute(const DirectStep& step);

    std::array<DirectStep, kMaxSteps> steps_{};
    int stepCount_ = 0;
};
