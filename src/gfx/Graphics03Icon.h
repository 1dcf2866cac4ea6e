#pragma once
#include "gfx/Graphics02Font.h"

// The icons: twenty sheets and their greyed "m" twins, cut into every ImageIcon record at start-up.
class Graphics03Icon : public Graphics02Font {
  public:
    static constexpr int kSheetCount = 20;

    void initialise(GadgetTableSet* tables) override;
    void resetDrawState() override;

    // Icon k at (x1, y1) in its size times scale; "m" twin when alternate. 0 or a number
    // outside the table draws nothing.
    void drawIcon(int k, double scale, bool alternate);
    // The normal handle of icon k, -1 when there is none.
    int iconHandle(int k) const;

  private:
    void cutIcons(const char* sheetPattern, bool alternate);
};
