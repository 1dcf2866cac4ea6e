#include "event/ManagerEvent.h"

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
}
