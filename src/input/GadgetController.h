#pragma once
#include "input/GadgetBase.h"
#include "platform/RawInput.h"

#include <array>
#include <cstdint>

// Input command codes handed to the scenes.
namespace Command {
inline constexpr int Tick = 0;
// Arrow keys and the pad's directions: on the press, then repeated while held.
inline constexpr int KeyUp = 1;
inline constexpr int KeyDown = 2;
inline constexpr int KeyLeft = 9;
inline constexpr int KeyRight = 10;
inline constexpr int LeftRelease = 3;
inline constexpr int ShiftHeld = 4;
inline constexpr int EnterHeld = 5;
inline constexpr int CtrlHeld = 6;
inline constexpr int SpaceHeld = 7;
inline constexpr int RightClick = 8;
inline constexpr int RightPress = 23;
inline constexpr int LeftPress = 24;
inline constexpr int WheelUp = 25;
inline constexpr int WheelDown = 26;
// Return pressed: decides in lists and dialogs. No code below 27 is left, and scenes number
// their own targets from 27 upwards, so it stands well apart.
inline constexpr int KeyDecide = 99;
} // namespace Command

// Samples the devices once per frame and turns the samples into the frame's input commands.
class GadgetController : public GadgetBase {
  public:
    static constexpr int kMaxCommands = 32;

    void init() override { reset(); }
    void reset();

    void sample(const RawInput& input);
    void buildCommands();

    bool means(int command, int action) const;
    bool isHeld(bool left) const;
    bool windowActive() const { return windowActive_; }

    // The frame's commands, in the order they were built.
    const int* commands() const { return commandList_.data(); }
    int commandCount() const { return commandCount_; }

    bool leftPrev = false, rightPrev = false;
    bool leftNow = false, rightNow = false;
    bool leftPrev2 = false, rightPrev2 = false;
    bool wheelUpPrev = false, wheelDownPrev = false;
    bool wheelUpNow = false, wheelDownNow = false;
    int padLock = 0;
    int padPrev = 0, padNow = 0;
    int analogX = 0, analogY = 0;
    std::array<uint8_t, 256> keysPrev{}, keysNow{};
    int sampleCount = 0;
    int mouseY = 0, mouseX = 0;
    int leftHoldFrames = 0;
    int rightHoldFrames = 0;
    int wheelLock = 0;
    int cycleCount = 0;
    std::array<int, 4> countdowns{};
    int commandHold = 0;
    int commandSuppress = 0;
    bool inputAvailable = false;
    std::array<int, 4> directionHeldFrames{}; // up, down, left, right

    // A held direction repeats after this many frames, then every kDirectionRepeatEvery frames.
    static constexpr int kDirectionRepeatAfter = 20;
    static constexpr int kDirectionRepeatEvery = 5;

  private:
    void add(int command);
    // The action a key assignment gives the command, or 0 when it has none.
    int assignedAction(int command) const;

    std::array<int, kMaxCommands> commandList_{};
    int commandCount_ = 0;
    bool windowActive_ = true;
    bool returnSwallowed_ = false; // Return went down with Alt: the full-screen key, not the game's
};
