#pragma once
#include "gfx/Graphics04Background.h"

// Number fonts: ten digit images per font, cut on first use, and the counters drawn with them.
class Graphics05Number : public Graphics04Background {
  public:
    static constexpr int kNumberFontCount = 30;
    // Widest field drawNumber lays out; an int has at most ten digits, padding goes a little further.
    static constexpr int kMaxDigits = 16;

    void initialise(GadgetTableSet* tables) override;
    void resetDrawState() override;

    // Cuts the digits of number font k from "font\image_number_%02d.png" when valid and not loaded.
    void loadNumberFont(int font);
    // Deletes the digits of number font k, or of every number font 1 … 29 for -1.
    void releaseNumberFonts(int font);

    // Draws value right-aligned in a field of `digits` positions from (x1, y1) (-1: as long as the
    // number), in textColor; zeroPad fills the field with dimmed zeros. While progress is neither 0
    // nor -1 the digits that changed from oldValue roll over: the old digit takes the top
    // progress / progressTotal of the height, the new one the rest. The font has no minus sign: a
    // negative value shows its magnitude.
    void drawNumber(int font, int value, int digits = -1, bool zeroPad = false, int oldValue = 0,
                    int progress = 0, int progressTotal = 0);
};
