#pragma once

class ManagerGadget;
class ManagerEvent;
class ManagerGraphics;
class SoundSet;
struct SaveDataBlock;
class GadgetTableSet;
struct SceneParamTable;

// The on-screen widgets several scenes share. A gadget holds state and draws itself when a
// scene asks it to; it never decides when it is drawn.
class SceneGadgetBase {
  public:
    virtual ~SceneGadgetBase() = default;

    virtual void bind(ManagerGadget* gadget, ManagerEvent* event, ManagerGraphics* graphics, SoundSet* sound,
                      SaveDataBlock* save, const GadgetTableSet* tables, SceneParamTable* params) {
        gadget_ = gadget;
        event_ = event;
        graphics_ = graphics;
        sound_ = sound;
        save_ = save;
        tables_ = tables;
        params_ = params;
        initialise();
        reset();
    }
    virtual void initialise() {}
    virtual void reset() {}

    int imageGroup = 0;

  protected:
    ManagerGadget* gadget_ = nullptr;
    ManagerEvent* event_ = nullptr;
    ManagerGraphics* graphics_ = nullptr;
    SoundSet* sound_ = nullptr;
    SaveDataBlock* save_ = nullptr;
    const GadgetTableSet* tables_ = nullptr;
    SceneParamTable* params_ = nullptr;
};
