#pragma once
#include "gadget/SceneGadgetScrollMessageGroupBase.h"

// Bound and reset with the other gadgets; no screen shows grouped lines.
class SceneGadgetScrollMessageGroup : public SceneGadgetScrollMessageGroupBase {
  public:
    void frameStep() override {}
    void drawEntry(Entry&) override {}
};
