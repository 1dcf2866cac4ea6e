#pragma once
#include "app/GameSystems.h"
#include "input/GadgetController.h"
#include "platform/KeyCodes.h"
#include "platform/RecordingPlatform.h"
#include "save/SystemSave.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

// The game's systems over a recording platform, with a few scenes driven frame by frame in the
// order of the scene pass: devices sampled, commands built, scenes updated top down and drawn
// bottom up. Image records get sizes and handles so that the dialogs lay out their targets.
class DialogFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        sys = std::make_unique<GameSystems>();
        applySystemDefaults(sys->save.system);
        sys->gadget.bindAll(&sys->tables, &sys->save);
        sys->graphics.init(&platform, &sys->tables);
        sys->event.init(&sys->gadget, &sys->tables, &sys->save, &sys->sound);
        sys->scene.setUp(&sys->gadget, &sys->event, &sys->graphics, &sys->sound, &sys->save, &sys->tables);
        const int sized[][3] = {{165, 1000, 680}, {166, 320, 62}, {300, 648, 23}, {302, 160, 44},
                                {303, 160, 44},   {304, 160, 44}, {305, 160, 44}, {306, 160, 44},
                                {309, 228, 44},   {310, 52, 44},  {311, 52, 44},  {312, 52, 44},
                                {313, 52, 44},    {314, 52, 44},  {315, 52, 44},  {155, 920, 500},
                                {158, 260, 62},   {340, 759, 54}, {341, 759, 54}, {342, 102, 61},
                                {343, 102, 61},   {344, 102, 61}, {345, 102, 61}, {192, 660, 300},
                                {193, 180, 62},   {350, 200, 60}, {351, 200, 60}, {352, 200, 60}};
        for (const auto& s : sized) {
            ImageRecord& r = sys->tables.image[static_cast<size_t>(s[0])];
            r.valid = true;
            r.handle = 5000 + s[0]; // a handle of its own; group 99 is never loaded or released
            r.sheet = 99;
            r.cellWidth = s[1];
            r.cellHeight = s[2];
        }
    }

    SceneParam& param(int id) { return sys->scene.params()[id]; }
    SceneContext context() {
        return {&sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                &sys->sound,  &sys->save,  &sys->tables,   &sys->scene.params()};
    }

    // One frame for the given scenes, listed top layer first.
    void frame() {
        GadgetController& controller = sys->gadget.controller;
        controller.sample(in);
        in.wheel = 0;
        controller.buildCommands();
        controller.inputAvailable = true;
        bool blocked = false;
        for (SceneBase* scene : scenes) blocked = scene->update(blocked) || blocked;
        for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) (*it)->drawScene();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void moveTo(int x, int y) {
        in.mouseX = x;
        in.mouseY = y;
        frame();
    }
    // Press and release; the release reaches the scenes in the last of the three frames.
    void click(int x, int y) {
        moveTo(x, y);
        in.mouseButtons = 1;
        frame();
        in.mouseButtons = 0;
        frame();
    }
    void rightClick() {
        in.mouseButtons = 2;
        frame();
        in.mouseButtons = 0;
        frame();
    }
    void wheel(int direction) {
        in.wheel = direction;
        frame();
        frames(3); // the wheel lock
    }
    void padKey(int bit) {
        in.padBits = bit;
        frame();
        in.padBits = 0;
        frame();
    }
    void returnKey() {
        in.keys[KeyCode::Return] = 1;
        frame();
        in.keys[KeyCode::Return] = 0;
        frame();
    }

    RecordingPlatform platform;
    std::unique_ptr<GameSystems> sys;
    std::vector<SceneBase*> scenes;
    RawInput in{};
};
