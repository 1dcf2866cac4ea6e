#pragma once
#include "gfx/Graphics12EnemyGraph.h"

// The guide pictures "resource\guide\NNN.png" of ImageGuide, and the mask screen.
class Graphics13Guide : public Graphics12EnemyGraph {
  public:
    void initialise(GadgetTableSet* tables) override;
    void resetDrawState() override;

    // Loads guide picture k into its record when it holds none yet.
    void loadGuide(int k);
    // Frees guide picture k; the guide overlay does this after showing it.
    void releaseGuide(int k);
    // Later draws reach the screen only where the mask picture is opaque, until endMaskDraw.
    void beginMaskDraw(int mask);
    void endMaskDraw();
};
