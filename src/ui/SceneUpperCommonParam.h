#pragma once
#include "ui/SceneBase.h"

// The strip of common parameters. The scene manager keeps it open and draws it, but it shows
// nothing and never takes input.
class SceneUpperCommonParam : public SceneBase {
  public:
    void setUp() override {}
    // An overlay never claims the frame: the scenes below it keep their input.
    bool handleCommand(int) override { return false; }
};
