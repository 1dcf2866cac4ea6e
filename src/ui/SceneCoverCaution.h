#pragma once
#include "ui/SceneCoverBanner.h"

// The caution banner with its sign.
class SceneCoverCaution : public SceneCoverBanner {
  public:
    static constexpr int kBandImage = 372;
    static constexpr int kSignImage = 373;

    void open() override;
    void draw() override;
};
