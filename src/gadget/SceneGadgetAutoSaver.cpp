#include "gadget/SceneGadgetAutoSaver.h"

#include "save/SaveStore.h"

void SceneGadgetAutoSaver::autoSave() {
    if (store_) store_->autoSave();
}

void SceneGadgetAutoSaver::saveSystem() {
    if (store_) store_->saveSystem();
}
