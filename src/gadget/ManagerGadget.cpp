/*
 * Binds the four table-driven gadgets to one table set and save block, and on a soft reset clears
 * all three request flags and restarts the wait gadget.
 */
#include "gadget/ManagerGadget.h"

void ManagerGadget::bindAll(const GadgetTableSet* tables, SaveDataBlock* save) {
    wait.bind(tables, save);
    controller.bind(tables, save);
    character.bind(tables, save);
    voice.bind(tables, save);
}

void ManagerGadget::softReset() {
    softResetRequested = false;
    resetQuestionAsked = false;
    noSceneClaimed = false;
    wait.init();
}
