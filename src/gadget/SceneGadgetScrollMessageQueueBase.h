#pragma once
#include "gadget/SceneGadgetScrollMessageBase.h"

#include <string_view>

// Lines that come in one after another: each waits for the one before it to have started,
// then lives its time and leaves; the lines below move up into the free place.
class SceneGadgetScrollMessageQueueBase : public SceneGadgetScrollMessageBase {
  public:
    static constexpr int kStartX = -500;
    static constexpr int kLineHeight = 23;
    static constexpr int kTop = 100;

    void addLine(std::string_view text, int style);
    void frameStep() override;

  protected:
    // Called before the walk over the lines (load pictures, reset the draw state).
    virtual void beginStep() {}
};
