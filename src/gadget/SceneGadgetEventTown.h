/*
 * Concrete town-event gadget; its only addition reports itself as available.
 */
#pragma once
#include "gadget/SceneGadgetEventTownBase.h"

class SceneGadgetEventTown : public SceneGadgetEventTownBase {
  public:
    bool available() const override { return true; }
};
