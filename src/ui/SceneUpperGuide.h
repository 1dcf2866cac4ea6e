#pragma once
#include "scene/SceneBase.h"

// The guide overlay, always open above the other scenes.
// The screen itself is laid out later; the scene already takes part in the scene pass with
// its record, its fades and its place in the update and draw order.
class SceneUpperGuide : public SceneBase {
public:
    void setUp() override {}
    // An overlay never claims the frame: the scenes below it keep their input.
    bool handleCommand(int) override { return false; }
};
