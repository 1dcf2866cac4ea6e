/*
 * Binds and resets the 27 shared scene gadgets as one group, walking the all_ array in member
 * order. It also serves as the notification sink. Popups and navigation lines go straight to their
 * gadgets, system-save requests are counted and passed to the auto saver, and spoken lines wait in
 * a queue until a scene pops them one at a time.
 */
#include "gadget/ManagerSceneGadget.h"

void ManagerSceneGadget::bind(ManagerGadget* gadget, ManagerEvent* event, ManagerGraphics* graphics,
                              SoundSet* sound, SaveDataBlock* save, const GadgetTableSet* tables,
                              SceneParamTable* params) {
    for (SceneGadgetBase* g : all_) g->bind(gadget, event, graphics, sound, save, tables, params);
    // Makes failed writes that the auto saver reports come back into this sink as spoken lines.
    autoSaver.setNotices(this);
}

void ManagerSceneGadget::reset() {
    for (SceneGadgetBase* g : all_) g->reset();
    systemSaveRequests_ = 0;
    speech_.clear();
}

void ManagerSceneGadget::addPopup(std::string_view text, int kind) {
    popup.addPopup(text, kind);
}

void ManagerSceneGadget::addNavigationLine(std::string_view text, int style) {
    navigation.addLine(text, style);
}

void ManagerSceneGadget::saveSystemNow() {
    // The count rises even when the auto saver has no store and so writes nothing, so readers see
    // every request made.
    ++systemSaveRequests_;
    autoSaver.saveSystem();
}

void ManagerSceneGadget::say(std::string_view text, int face) {
    speech_.push_back({std::string(text), face});
}

bool ManagerSceneGadget::popSpeech(Speech& out) {
    // On an empty queue, out is left untouched and false tells the caller there is nothing to
    // show.
    if (speech_.empty()) return false;
    out = std::move(speech_.front());
    speech_.pop_front();
    return true;
}

void ManagerSceneGadget::clearNotices() {
    speech_.clear();
    popup.reset();
    navigation.reset();
    systemSaveRequests_ = 0;
}
