#pragma once
#include "app/ManagerScene.h"
#include "data/GadgetTableSet.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gfx/ManagerGraphics.h"
#include "save/SaveDataBlock.h"
#include "sound/SoundSet.h"

// Every long-lived object of the game. The program keeps one static instance; tests make
// their own so that no test depends on another's state.
struct GameSystems {
    GadgetTableSet tables;
    SaveDataBlock save;
    SoundSet sound;
    ManagerGadget gadget;
    ManagerGraphics graphics;
    ManagerEvent event;
    ManagerScene scene;
};
