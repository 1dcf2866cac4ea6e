#pragma once
#include "gadget/SceneGadgetBase.h"

class SaveStore;

// Keeps the ten most recent automatic saves at each turn end.
class SceneGadgetAutoSaver : public SceneGadgetBase {
  public:
    void setStore(SaveStore* store) { store_ = store; }
    SaveStore* store() const { return store_; }
    void autoSave();
    // Writes the system save alone (a carried-over best value changed during play).
    void saveSystem();
    void reset() override { counter = 0; }

    // Cleared at every turn end; the turn end that finds the till empty for good holds it high
    // (nothing is saved then).
    int counter = 0;

  private:
    SaveStore* store_ = nullptr;
};
