#pragma once

class ManagerGadget;
class ManagerEvent;
class ManagerGraphics;
class ManagerSceneGadget;
class SoundSet;
struct SaveDataBlock;
class GadgetTableSet;
struct SceneParamTable;

// The long-lived objects a scene works with, handed over when it is bound.
struct SceneContext {
    ManagerGadget* gadget = nullptr;
    ManagerEvent* event = nullptr;
    ManagerGraphics* graphics = nullptr;
    ManagerSceneGadget* sceneGadget = nullptr;
    SoundSet* sound = nullptr;
    SaveDataBlock* save = nullptr;
    const GadgetTableSet* tables = nullptr;
    SceneParamTable* params = nullptr;
};
