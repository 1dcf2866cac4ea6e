#include "event/ManagerEvent.h"

#include "save/SaveDataBlock.h"

void ManagerEvent::init(ManagerGadget* gadget, const GadgetTableSet* tables, SaveDataBlock* save,
                        SoundSet* sound) {
    gadget_ = gadget;
    tables_ = tables;
    save_ = save;
    sound_ = sound;
    reset();
}

void ManagerEvent::reset() {
    queuedDetails_ = 0;
    pendingSelection_ = false;
    pendingMessages_ = 0;
    for (std::string& slot : messageSlots_) slot.clear();
    startedEvents_.clear();
}

void ManagerEvent::clearPending() {
    queuedDetails_ = 0;
    pendingSelection_ = false;
    startedEvents_.clear();
}

bool ManagerEvent::start(int n, bool markSeen, bool keepRead, bool force) {
    (void)keepRead; // decides the lines' read marks once lines are queued
    if (n < 0 || n >= GameState::kEvents) return false;
    if (save_) {
        if (save_->game.eventSeen[n] && !force) return false;
        if (markSeen) save_->game.eventSeen[n] = 1;
        // The caller writes the system save (a new game does so right after the prologue starts).
        save_->system.eventRead[n] = 1;
    }
    startedEvents_.push_back(n);
    return true;
}
