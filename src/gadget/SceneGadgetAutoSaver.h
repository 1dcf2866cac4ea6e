#pragma once
#include "gadget/SceneGadgetBase.h"

class SaveStore;

// Keeps the ten most recent automatic saves at each turn end.
class SceneGadgetAutoSaver : public SceneGadgetBase {
public:
    void setStore(SaveStore* store) { store_ = store; }
    void autoSave();

private:
    SaveStore* store_ = nullptr;
};
