#include "gadget/ManagerSceneGadget.h"

void ManagerSceneGadget::bind(ManagerGadget* gadget, ManagerEvent* event, ManagerGraphics* graphics,
                              SoundSet* sound, SaveDataBlock* save, const GadgetTableSet* tables,
                              SceneParamTable* params) {
    for (SceneGadgetBase* g : all_) g->bind(gadget, event, graphics, sound, save, tables, params);
}

void ManagerSceneGadget::reset() {
    for (SceneGadgetBase* g : all_) g->reset();
    clearNotices();
}

void ManagerSceneGadget::addPopup(std::string_view text, int kind) {
    if (popups_.size() >= kKeptNotices) popups_.pop_front();
    popups_.push_back({std::string(text), kind});
}

void ManagerSceneGadget::addNavigationLine(std::string_view text, int style) {
    if (navigationLines_.size() >= kKeptNotices) navigationLines_.pop_front();
    navigationLines_.push_back({std::string(text), style});
}

void ManagerSceneGadget::saveSystemNow() {
    ++systemSaveRequests_;
    autoSaver.saveSystem();
}

void ManagerSceneGadget::clearNotices() {
    popups_.clear();
    navigationLines_.clear();
    systemSaveRequests_ = 0;
}
