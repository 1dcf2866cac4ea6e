#pragma once
#include "scene/SceneBase.h"

// A yes/no question.
// The screen itself is laid out later; the scene already takes part in the scene pass with
// its record, its fades and its place in the update and draw order.
class SceneDialogSelecterYesNo : public SceneDialogBase {
public:
    void setUp() override {}
    bool handleCommand(int command) override { return command == 0; }
    void prepare() override {}
};
