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

  private:
    SaveStore* store_ = nullptr;
};
