#pragma once
#include "gadget/SceneGadgetAutoSaver.h"
#include "gadget/SceneGadgetFps.h"
#include "gadget/SceneGadgetSelecter.h"

// The scene gadgets shared by all scenes, bound and reset together.
class ManagerSceneGadget {
public:
    void bind(ManagerGadget* gadget, ManagerEvent* event, ManagerGraphics* graphics, SoundSet* sound,
              SaveDataBlock* save, const GadgetTableSet* tables, SceneParamTable* params);
    void reset();

    SceneGadgetFps fps;
    SceneGadgetAutoSaver autoSaver;
    SceneGadgetSelecterYesNo selecterYesNo;
    SceneGadgetSelecterFlex selecterFlex1; // message boxes of the event scripts
    SceneGadgetSelecterFlex selecterFlex2; // event choices
    SceneGadgetSelecterFlex selecterFlex3; // skip question and system menus

private:
    SceneGadgetBase* all_[6] = {&fps, &autoSaver, &selecterYesNo, &selecterFlex1, &selecterFlex2, &selecterFlex3};
};
