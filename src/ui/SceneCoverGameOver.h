#pragma once
#include "ui/SceneCoverBanner.h"

// The game-over screen; once it has gone away the program returns to the title.
class SceneCoverGameOver : public SceneCoverBanner {
  public:
    static constexpr int kBandImage = 374;

    void open() override;
    // The tick asks for the soft reset once the cover has gone away; a click halves the hold.
    bool handleCommand(int command) override;
    void draw() override;
};
