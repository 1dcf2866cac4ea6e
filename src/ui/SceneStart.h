#pragma once
#include "scene/SceneBase.h"

// New-game set-up: the carry-over and prologue questions.
// The screen itself is laid out later; the scene already takes part in the scene pass with
// its record, its fades and its place in the update and draw order.
class SceneStart : public SceneBase {
public:
    void setUp() override {}
    bool handleCommand(int command) override { return command == 0; }
};
