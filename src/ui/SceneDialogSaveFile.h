#pragma once
#include "scene/SceneBase.h"

// The save dialog and, bound to another id, the load dialog.
// Until the slot lists exist the dialog closes itself on its first tick, so that "continue" on
// the title opens it and returns to the menu's screen without a trace.
class SceneDialogSaveFile : public SceneDialogBase {
  public:
    void setUp() override {}
    bool handleCommand(int command) override {
        if (command == 0) close();
        return false;
    }
    void prepare() override {}
};
