#pragma once
#include "ui/SceneCoverBanner.h"

// The banner shown when a stage is cleared.
class SceneCoverStageEnd : public SceneCoverBanner {
  public:
    static constexpr int kBandImage = 371;

    void open() override;
    void draw() override;
};
