#pragma once
#include "gfx/Graphics07Scene.h"

// The quarter map tips: thirteen handle slots per ImageMapTipQuarter record. Nothing fills them
// any more; they are only released.
class Graphics08MapTipQuarter : public Graphics07Scene {
  public:
    void initialise(GadgetTableSet* tables) override;
    void resetDrawState() override;

    void releaseMapTips();
};
