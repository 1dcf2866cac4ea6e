#pragma once
#include "ui/SceneBase.h"

// The start of a new game: the carry-over and prologue questions for a returning player, the
// play counters, the prologue, and the hand-over to the main scene behind a white fade.
class SceneStart : public SceneBase {
  public:
    static constexpr int kPrologueEvent = 446;
    static constexpr int kMaxGamesStarted = 1000;

    void setUp() override { param_->resetCounters[0] = 0; }
    void open() override;
    // Claims every input; the tick runs the steps.
    bool handleCommand(int command) override;
    void draw() override;

    int step = -3; // -3 … 4
    int waitFrames = 0;
    int fadeCount = 0; // 0 … 260
    bool skipPrologue = false;

  private:
    // The prologue question (step -2); true when it has been answered or was not needed.
    bool askPrologue();
};
