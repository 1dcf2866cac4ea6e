#pragma once
#include "ui/SceneCoverBanner.h"

// The banner with the name and subtitle of the stage that begins.
class SceneCoverStageStart : public SceneCoverBanner {
  public:
    static constexpr int kBandImage = 370;

    void open() override;
    void draw() override;
};
