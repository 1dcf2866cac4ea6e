#include "gadget/ManagerSceneGadget.h"

void ManagerSceneGadget::bind(ManagerGadget* gadget, ManagerEvent* event, ManagerGraphics* graphics,
                              SoundSet* sound, SaveDataBlock* save, const GadgetTableSet* tables,
                              SceneParamTable* params) {
    for (SceneGadgetBase* g : all_) g->bind(gadget, event, graphics, sound, save, tables, params);
}

void ManagerSceneGadget::reset() {
    for (SceneGadgetBase* g : all_) g->reset();
}
