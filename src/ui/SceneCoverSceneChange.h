#pragma once
#include "ui/SceneCoverBanner.h"

// The place card between story scenes: the screen goes dark behind a band and the place name
// that the event engine stored in the scene-parameter trailer fades in and out.
class SceneCoverSceneChange : public SceneCoverBanner {
  public:
    static constexpr int kBandImage = 375;
    static constexpr int kPlaceCardBackground = 37;

    void open() override;
    // Every delivered command runs the phases on and takes the input from the scenes below.
    bool handleCommand(int command) override;
    void draw() override;
};
