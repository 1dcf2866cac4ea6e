#pragma once
#include "platform/RawInput.h"

#include <array>
#include <cstdint>

class ScreenTargets;

// Random input for soak runs: mouse moves, clicks, holds and the wheel, taps and holds of the
// keys the game reads (Escape and F12 included, rarely, since they start over) and pad bits.
// Half of the clicks go to a target on screen so that the run gets past the menus. It has a
// generator of its own: the same seed gives the same input whatever the game draws from its own.
class MonkeyInput {
  public:
    explicit MonkeyInput(uint64_t seed);

    // Changes the held state into the sample of the next frame.
    void fill(RawInput& state, const ScreenTargets& targets);

  private:
    uint64_t next();
    // 0..n-1
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(int perTenThousand) { return below(10000) < perTenThousand; }
    void aimAt(RawInput& state, const ScreenTargets& targets);
    void holdKey(RawInput& state, int code, int frames);

    uint64_t state_;
    int clicksToRelease_ = 0;
    std::array<int, 256> keyFramesLeft_{};
    int leftHoldLeft_ = 0;
    int rightHoldLeft_ = 0;
    int padFramesLeft_ = 0;
};
