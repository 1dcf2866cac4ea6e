#pragma once
#include "gadget/GadgetCharacter.h"
#include "gadget/GadgetVoiceRandom.h"
#include "gadget/GadgetWait.h"
#include "gadget/GadgetWorkArea.h"
#include "input/GadgetController.h"

// Holder of the small shared gadgets every scene and interface object reaches.
class ManagerGadget {
  public:
    void bindAll(const GadgetTableSet* tables, SaveDataBlock* save);
    void softReset();

    GadgetController controller;
    GadgetCharacter character;
    GadgetWait wait;
    GadgetVoiceRandom voice;
    GadgetWorkArea work; // the shop logic's run-time lists

    bool softResetRequested = false;
    // Escape or F12 went down during a game: the main scene asks before the soft reset. Dropped
    // at the end of the frame when nobody took it (the main scene was not taking input).
    bool resetQuestionAsked = false;
    bool noSceneClaimed = false;
};
