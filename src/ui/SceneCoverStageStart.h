#pragma once
#include "scene/SceneBase.h"

// Cover shown when a stage starts.
// The screen itself is laid out later; the scene already takes part in the scene pass with
// its record, its fades and its place in the update and draw order.
class SceneCoverStageStart : public SceneCoverBase {
public:
    void setUp() override {}
    bool handleCommand(int command) override { return command == 0; }
};
