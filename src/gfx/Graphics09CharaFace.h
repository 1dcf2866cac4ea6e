#pragma once
#include "gfx/Graphics08MapTipQuarter.h"

#include <array>

// The small faces "resource\chara_s\iNNN_VV.png": three variants per character, loaded on
// first use and kept for the rest of the run.
class Graphics09CharaFace : public Graphics08MapTipQuarter {
  public:
    static constexpr int kCharaCount = 500;

    void initialise(GadgetTableSet* tables) override;
    void resetDrawState() override;

    // -1 for a variant outside 1 … 3 or a character outside 0 … 499.
    int faceHandle(int chara, int variant);

  private:
    std::array<std::array<int, 4>, kCharaCount> faceHandles_{}; // variant 0 is never filled
};
