#pragma once
#include "gfx/Graphics09CharaFace.h"

#include <array>

// The dot sprites "resource\charadot\dotNNN.png": four rows (directions) of three frames, cut
// on first use into a walk cycle of four (frame 3 is frame 1 again).
class Graphics10CharaDot : public Graphics09CharaFace {
  public:
    void initialise(GadgetTableSet* tables) override;
    void resetDrawState() override;

    // The cell of (direction 0 … 3, frame 0 … 3) of ImageCharaDot record chara; -1 for values
    // outside those ranges.
    int dotHandle(int chara, int direction, int frame);

  private:
    std::array<std::array<int, 16>, kCharaCount> dotHandles_{}; // direction × 4 + frame
};
