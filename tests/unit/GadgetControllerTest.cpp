/*
 * Feeds raw input frames to GadgetController and checks the commands built from them and how
 * means() reads them. Each step samples the input, then builds that frame's command list, read as
 * the span from commands() to commands() + commandCount(). SetUp gives the save block its system
 * defaults, from which means() takes its key assignments, and binds the controller to it with null
 * as the first pointer. Hold counters, the pad lock, key repeat and suppression carry over between
 * steps, so each test calls step once per frame in order.
 */
#include "input/GadgetController.h"
#include "platform/KeyCodes.h"
#include "save/SaveDataBlock.h"
#include "save/SystemSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        save = std::make_unique<SaveDataBlock>();
        applySystemDefaults(save->system);
        controller.bind(nullptr, save.get());
    }

    // Samples one frame of input and builds the commands the next scene pass sees.
    std::vector<int> step() {
        controller.sample(input);
        // The wheel is cleared after sampling so one turn is seen on one frame only.
        input.wheel = 0;
        controller.buildCommands();
        return {controller.commands(), controller.commands() + controller.commandCount()};
    }

    std::unique_ptr<SaveDataBlock> save;
    GadgetController controller;
    RawInput input{};
};

using Commands = std::vector<int>;

TEST_F(ControllerTest, AOneFrameClickGivesPressThenRelease) {
    input.mouseButtons = 1;
    // A press gives LeftPress on its frame, LeftRelease on the first frame without it, and an
    // unchanged frame gives nothing.
    EXPECT_EQ(step(), Commands({Command::LeftPress}));
    input.mouseButtons = 0;
    EXPECT_EQ(step(), Commands({Command::LeftRelease}));
    EXPECT_EQ(step(), Commands{});
}

TEST_F(ControllerTest, WheelGivesAtMostOneCommandEveryThreeFramesAndWinsOverRelease) {
    input.mouseButtons = 1;
    step();
    input.mouseButtons = 0;
    input.wheel = 1;
    // The release and the wheel fall on one frame: only the wheel is produced.
    EXPECT_EQ(step(), Commands({Command::WheelUp}));
    std::vector<Commands> seen;
    for (int i = 0; i < 6; ++i) {
        input.wheel = -1;
        seen.push_back(step());
    }
    // A wheel turned every frame gives WheelDown only on every third frame, the third and sixth of
    // these six.
    EXPECT_EQ(seen, (std::vector<Commands>{{}, {}, {Command::WheelDown}, {}, {}, {Command::WheelDown}}));
}

TEST_F(ControllerTest, ShortRightClickOnlyWhileTheHoldWasShort) {
    input.mouseButtons = 2;
    EXPECT_EQ(step(), Commands({Command::RightPress}));
    input.mouseButtons = 0;
    EXPECT_EQ(step(), Commands({Command::RightClick}));

    input.mouseButtons = 2;
    for (int i = 0; i < 30; ++i) step();
    // rightHoldFrames counts up while the button is held; 30 frames bring it to at least 20.
    EXPECT_GE(controller.rightHoldFrames, 20);
    input.mouseButtons = 0;
    EXPECT_EQ(step(), Commands{}); // the hold decays to 13 or so: no short click
    // The hold value settles at -1 after release.
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(controller.rightHoldFrames, -1);
}

TEST_F(ControllerTest, BackspaceCancelsLikeARightClickOnItsPressOnly) {
    input.keys[KeyCode::Backspace] = 1;
    EXPECT_EQ(step(), Commands({Command::RightClick}));
    EXPECT_EQ(step(), Commands{}); // held: nothing more
    input.keys[KeyCode::Backspace] = 0;
    EXPECT_EQ(step(), Commands{});
}

TEST_F(ControllerTest, HeldKeysRepeatEveryFrameAndBothShiftsCountTwice) {
    input.keys[KeyCode::Space] = 1;
    input.keys[KeyCode::LShift] = 1;
    input.keys[KeyCode::RShift] = 1;
    input.keys[KeyCode::RCtrl] = 1;
    input.keys[KeyCode::Return] = 1;
    // Held keys give one command each every frame in this order, and each Shift key adds its own
    // ShiftHeld.
    Commands expected{Command::SpaceHeld, Command::ShiftHeld, Command::ShiftHeld, Command::EnterHeld,
                      Command::CtrlHeld};
    Commands pressed = expected;
    pressed.push_back(Command::KeyDecide); // Return decides once, on the press
    EXPECT_EQ(step(), pressed);
    EXPECT_EQ(step(), expected);
}

TEST_F(ControllerTest, DirectionsFireOnPressThenRepeatWhileHeld) {
    input.padBits = PadBit::Down | PadBit::Left;
    std::vector<int> framesWithDown;
    for (int frame = 1; frame <= 32; ++frame) {
        Commands commands = step();
        if (std::count(commands.begin(), commands.end(), Command::KeyDown)) framesWithDown.push_back(frame);
        EXPECT_EQ(std::count(commands.begin(), commands.end(), Command::KeyLeft),
                  std::count(commands.begin(), commands.end(), Command::KeyDown));
    }
    // The press fires on frame 1, the first repeat waits 24 frames to frame 25, and later repeats
    // come every 5 frames.
    EXPECT_EQ(framesWithDown, (std::vector<int>{1, 25, 30}));
    input.padBits = 0;
    step();
    input.padBits = PadBit::Down;
    EXPECT_EQ(step(), (Commands{Command::KeyDown})) << "a new press fires at once";
    input.padBits = 0;
    input.keys[KeyCode::Up] = 1; // an arrow key alone, without the device layer's direction bit
    EXPECT_EQ(step(), (Commands{Command::KeyUp}));
}

TEST_F(ControllerTest, AltReturnIsTheFullScreenKeyAndNeverReachesTheScenes) {
    // Per frame: Return held, which Alt is held; what the scenes see of Return.
    struct Frame {
        bool ret;
        int alt; // 0 none, else the key code of the Alt key held
        bool decide, held;
    };
    const struct {
        const char* name;
        std::vector<Frame> frames;
    } cases[] = {
        {"Return alone decides once and then counts as held",
         {{true, 0, true, true}, {true, 0, false, true}, {false, 0, false, false}}},
        {"with left Alt nothing at all",
         {{true, KeyCode::LAlt, false, false},
          {true, KeyCode::LAlt, false, false},
          {false, 0, false, false}}},
        {"with right Alt nothing at all", {{true, KeyCode::RAlt, false, false}, {false, 0, false, false}}},
        {"letting Alt go first keeps the Return swallowed until it is released",
         {{true, KeyCode::LAlt, false, false},
          {true, 0, false, false},
          {true, 0, false, false},
          {false, 0, false, false},
          {true, 0, true, true}}},
        {"Alt pressed while Return is already held changes nothing",
         {{true, 0, true, true}, {true, KeyCode::LAlt, false, true}, {false, KeyCode::LAlt, false, false}}},
    };
    // reset and a fresh RawInput start each case with no keys down and no carried state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller.reset();
        input = RawInput{};
        int n = 0;
        for (const Frame& f : c.frames) {
            SCOPED_TRACE(n++);
            // All keys are cleared each frame so only Return and the chosen Alt are down.
            input.keys.fill(0);
            input.keys[KeyCode::Return] = f.ret ? 1 : 0;
            if (f.alt) input.keys[static_cast<size_t>(f.alt)] = 1;
            Commands got = step();
            EXPECT_EQ(std::count(got.begin(), got.end(), Command::KeyDecide), f.decide ? 1 : 0);
            EXPECT_EQ(std::count(got.begin(), got.end(), Command::EnterHeld), f.held ? 1 : 0);
            EXPECT_EQ(controller.keysNow[KeyCode::Return], f.held ? 1 : 0) << "the scenes' key table";
        }
    }
}

TEST_F(ControllerTest, PadButtonsFireOnPressAndAreLockedAfterReset) {
    input.padBits = 0x10 | 0x800;
    // Each newly pressed pad bit gives its own command once, two in one frame here.
    EXPECT_EQ(step(), Commands({13, 22}));
    EXPECT_EQ(step(), Commands{}); // held, not newly pressed
    input.padBits = 0;
    step();

    // padLock counts samples in which pad buttons give nothing; the mouse is not affected.
    controller.padLock = 60;
    input.padBits = 0x20;
    input.mouseButtons = 1;
    EXPECT_EQ(step(), Commands({Command::LeftPress})); // mouse still works
    // The button is held all along yet fires on the 61st sample, so locked samples do not count it
    // as already pressed.
    for (int i = 0; i < 59; ++i) EXPECT_EQ(step(), Commands{});
    EXPECT_EQ(step(), Commands({14})) << "the lock ends after 60 samples";
}

TEST_F(ControllerTest, SuppressedFramesBuildNoCommands) {
    // commandSuppress 2 drops the commands of the next two builds, so held Space shows on the
    // third.
    controller.commandSuppress = 2;
    input.keys[KeyCode::Space] = 1;
    EXPECT_EQ(step(), Commands{});
    EXPECT_EQ(step(), Commands{});
    EXPECT_EQ(step(), Commands({Command::SpaceHeld}));
}

TEST_F(ControllerTest, CommandsMeanActionsByTheDefaultAssignment) {
    struct Case {
        int command;
        int action;
        bool means;
    };
    // Under the defaults Space and Ctrl mean 4, Shift and Enter mean 1, a right click 3, wheel up
    // 5 and wheel down 1; LeftRelease means none of the actions asked.
    const Case cases[] = {
        {Command::WheelUp, 5, true},
        {Command::WheelDown, 1, true},
        {Command::SpaceHeld, 4, true},
        {Command::CtrlHeld, 4, true},
        {12, 4, true},
        {Command::ShiftHeld, 1, true},
        {Command::EnterHeld, 1, true},
        {Command::RightClick, 3, true},
        {11, 2, true},
        {17, 6, true},
        {18, 6, true},
        {Command::SpaceHeld, 1, false},
        {Command::LeftRelease, 1, false},
        {Command::WheelUp, 1, false},
        {Command::RightClick, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controller.means(c.command, c.action), c.means) << c.command << " -> " << c.action;

    // The Space assignment is read from the system save when means() is called, so changing it
    // moves SpaceHeld from action 4 to 2.
    save->system.spaceAction = 2;
    EXPECT_TRUE(controller.means(Command::SpaceHeld, 2));
    EXPECT_FALSE(controller.means(Command::SpaceHeld, 4));
}

TEST_F(ControllerTest, HoldingAButtonMeansSkipEveryFrame) {
    input.mouseButtons = 2;
    step();
    step();
    // Tick means action 4 once the right button has been down for three samples, not before.
    EXPECT_FALSE(controller.means(Command::Tick, 4));
    step();
    EXPECT_TRUE(controller.means(Command::Tick, 4)) << "right button down at three samples";

    input.mouseButtons = 1;
    for (int i = 0; i < 22; ++i) step();
    // After 22 samples the left counter reads 20, which is not yet enough; one more sample passes
    // 20 and Tick then means action 4.
    EXPECT_EQ(controller.leftHoldFrames, 20);
    EXPECT_FALSE(controller.means(Command::Tick, 4));
    step();
    EXPECT_TRUE(controller.means(Command::Tick, 4)) << "left button held for more than 20 frames";
}

} // namespace
