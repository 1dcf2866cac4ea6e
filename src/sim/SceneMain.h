#pragma once
#include "scene/SceneBase.h"

// The main game: the shop field, the menus and the day cycle.
// Until the shop is built it shows the shop's background and claims only the tick, which keeps
// the program running while it is open.
class SceneMain : public SceneBase {
  public:
    static constexpr int kShopBackground = 1;

    void setUp() override {}
    bool handleCommand(int command) override { return command == 0; }
    void draw() override;
};
