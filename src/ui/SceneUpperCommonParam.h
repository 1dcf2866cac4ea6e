#pragma once
#include "scene/SceneBase.h"

// The strip of common parameters, always open.
// The screen itself is laid out later; the scene already takes part in the scene pass with
// its record, its fades and its place in the update and draw order.
class SceneUpperCommonParam : public SceneBase {
public:
    void setUp() override {}
    // An overlay never claims the frame: the scenes below it keep their input.
    bool handleCommand(int) override { return false; }
};
