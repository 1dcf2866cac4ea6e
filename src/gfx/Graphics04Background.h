#pragma once
#include "gfx/Graphics03Icon.h"

// The full-screen backgrounds of ImageBackground, loaded on their first draw.
class Graphics04Background : public Graphics03Icon {
  public:
    static constexpr int kBackgroundCount = 120;

    void initialise(GadgetTableSet* tables) override;
    void resetDrawState() override;

    // Background k (1 … 119) over the whole screen, opaque; loads it on first use.
    void drawBackground(int k);
    // Frees background k, or every background for -1; the next draw loads it again.
    void releaseBackgrounds(int k);
};
