#pragma once
#include "gfx/Graphics05Number.h"

// The event stills of ImageStillDetail: full-screen pictures named by path, loaded on first draw.
class Graphics06EventCg : public Graphics05Number {
  public:
    static constexpr int kStillCount = 2500;

    void initialise(GadgetTableSet* tables) override;
    void resetDrawState() override;

    // Still k at (x, y) in screen size, opaque; 0, -1 and numbers outside the table draw nothing.
    void drawStill(int k, int x, int y);
    // Frees every still (records 1 … 2499).
    void releaseStills();
};
