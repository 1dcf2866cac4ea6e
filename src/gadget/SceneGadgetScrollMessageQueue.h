#pragma once
#include "gadget/SceneGadgetScrollMessageQueueBase.h"

#include <cstdint>

// The navigation lines of the shop: coloured by style, on a backing strip, sliding in from the
// left and fading in and out.
class SceneGadgetScrollMessageQueue : public SceneGadgetScrollMessageQueueBase {
  public:
    static constexpr int kImageGroup = 34;
    static constexpr int kStripImage = 360;
    static constexpr int kFont = 5;
    static constexpr int kRestX = 50;

    void reset() override;
    void drawEntry(Entry& entry) override;

    // The text and outline colours of a style; false for a style that keeps the current ones.
    static bool styleColours(int style, uint32_t& text, uint32_t& outline);
    // Moves value a tenth of the way to target and one more unit, never past it.
    static int easeTowards(int value, int target);

  protected:
    void beginStep() override;

  private:
    uint32_t textColour_ = 0xFFFFFF;
    uint32_t outlineColour_ = 0xFFFFFF;
};
