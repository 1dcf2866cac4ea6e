/*
 * Turns each frame's device sample into command codes. sample must run before buildCommands in
 * each frame. It shifts the current states into the previous ones (two frames back for the mouse
 * buttons), swallows an Alt+Return, applies the pad lock and updates the hold counters.
 * buildCommands compares these states to add edge and held commands to a list of at most 32. means
 * reads a command against an action number, mixing fixed wheel and hold rules with the player's
 * key assignments from the save block.
 */
#include "input/GadgetController.h"

#include "platform/KeyCodes.h"
#include "save/SaveDataBlock.h"

#include <iterator>

namespace {

// Pairs a command with a member pointer into SystemSave.
struct KeyAssignment {
    int command;
    int32_t SystemSave::*action; // where the player's choice is saved
};

// The nine commands whose action the player may assign.
constexpr KeyAssignment kAssignments[] = {
    {Command::RightClick, &SystemSave::rightReleaseAction},
    {12, &SystemSave::command12Action},
    {11, &SystemSave::command11Action},
    {17, &SystemSave::command17Action},
    {18, &SystemSave::command18Action},
    {Command::SpaceHeld, &SystemSave::spaceAction},
    {Command::CtrlHeld, &SystemSave::ctrlAction},
    {Command::ShiftHeld, &SystemSave::shiftAction},
    {Command::EnterHeld, &SystemSave::enterAction},
};

// One pad button bit and the command added on its press edge.
struct PadCommand {
    int bit;
    int command;
};

// Bits 0x10 … 0x800 give commands 13 … 22, skipping 17 and 18.
constexpr PadCommand kPadCommands[] = {
    {0x10, 13}, {0x20, 14}, {0x40, 15}, {0x80, 16}, {0x100, 19}, {0x200, 20}, {0x400, 21}, {0x800, 22},
};

} // namespace

void GadgetController::reset() {
    leftPrev = rightPrev = leftNow = rightNow = leftPrev2 = rightPrev2 = false;
    wheelUpPrev = wheelDownPrev = wheelUpNow = wheelDownNow = false;
    padLock = padPrev = padNow = analogX = analogY = 0;
    keysPrev.fill(0);
    keysNow.fill(0);
    sampleCount = mouseX = mouseY = 0;
    leftHoldFrames = rightHoldFrames = wheelLock = cycleCount = 0;
    countdowns.fill(0);
    commandHold = commandSuppress = 0;
    inputAvailable = false;
    directionHeldFrames.fill(0);
    commandCount_ = 0;
    windowActive_ = true;
    returnSwallowed_ = false;
}

void GadgetController::sample(const RawInput& input) {
    padPrev = padNow;
    keysPrev = keysNow;

    int buttons = input.padBits;
    analogX = input.analogX;
    analogY = input.analogY;
    keysNow = input.keys;
    // Alt+Return switches between window and full screen in the device layer; that Return is not
    // the game's. Pressed with Alt held, it stays swallowed until it is let go, so neither its
    // press (decide) nor its hold reaches the scenes, whatever happens to Alt meanwhile.
    if (!keysNow[KeyCode::Return])
        returnSwallowed_ = false;
    else if (!keysPrev[KeyCode::Return] && (keysNow[KeyCode::LAlt] || keysNow[KeyCode::RAlt]))
        returnSwallowed_ = true;
    // The raw key was checked above before this clear, so the next frame's keysPrev holds 0 for a
    // swallowed Return. The flag stays set anyway, because only a release clears it.
    if (returnSwallowed_) keysNow[KeyCode::Return] = 0;

    padNow = buttons;
    // While the lock counts down, the pad reads as released. A button still down when the lock
    // ends therefore shows as a fresh press.
    if (padLock > 0) {
        padNow = 0;
        --padLock;
    }

    ++sampleCount;
    mouseX = input.mouseX;
    mouseY = input.mouseY;
    windowActive_ = input.windowActive;

    leftPrev2 = leftPrev;
    leftPrev = leftNow;
    rightPrev2 = rightPrev;
    rightPrev = rightNow;
    wheelUpPrev = wheelUpNow;
    wheelDownPrev = wheelDownNow;

    leftNow = (input.mouseButtons & 1) != 0;
    rightNow = (input.mouseButtons & 2) != 0;

    wheelUpNow = input.wheel > 0;
    wheelDownNow = input.wheel < 0;

    // A button counts as held only when it is down in three successive samples. The count caps at
    // 999 and drops to 0 on any gap.
    if (leftPrev2 && leftPrev && leftNow) {
        if (leftHoldFrames < 999) ++leftHoldFrames;
    } else {
        leftHoldFrames = 0;
    }
    if (rightPrev2 && rightPrev && rightNow) {
        if (rightHoldFrames < 999) ++rightHoldFrames;
    } else {
        // For example, from 10 the count goes 4, 1, -1, and stays at -1 because -1 / 2 truncates
        // to 0.
        rightHoldFrames = rightHoldFrames / 2 - 1; // decays and settles at -1
    }

    if (wheelLock > 0) --wheelLock;
    // Wraps to 0 after 6000.
    if (++cycleCount > 6000) cycleCount = 0;
}

void GadgetController::add(int command) {
    // Commands beyond 32 in one frame are dropped.
    if (commandCount_ < kMaxCommands) commandList_[commandCount_++] = command;
}

void GadgetController::buildCommands() {
    // Emptying comes first, so a suppressed frame yields no commands and its countdowns pause.
    commandCount_ = 0;
    if (commandHold > 0) --commandHold;
    if (commandSuppress > 0) {
        --commandSuppress;
        return;
    }
    for (int& timer : countdowns)
        if (timer > 0) --timer;

    if (leftNow && !leftPrev) add(Command::LeftPress);
    if (rightNow && !rightPrev) add(Command::RightPress);

    // At most one of wheel, left release or short right click is added per frame, in this
    // priority. A wheel command sets a lock of 3, which sample counts down, so wheel commands come
    // at most once every three frames.
    if (wheelUpNow && wheelLock < 1) {
        add(Command::WheelUp);
        wheelLock = 3;
    } else if (wheelDownNow && wheelLock < 1) {
        add(Command::WheelDown);
        wheelLock = 3;
    } else if (leftPrev && !leftNow) {
        add(Command::LeftRelease);
    } else if ((rightPrev && !rightNow && rightHoldFrames < 5) ||
               (keysNow[KeyCode::Backspace] && !keysPrev[KeyCode::Backspace])) {
        add(Command::RightClick); // a short right click, or Backspace, which cancels like one
    }

    // Holding both Shift keys or both Ctrl keys adds the command twice.
    if (keysNow[KeyCode::Space]) add(Command::SpaceHeld);
    if (keysNow[KeyCode::LShift]) add(Command::ShiftHeld);
    if (keysNow[KeyCode::RShift]) add(Command::ShiftHeld);
    if (keysNow[KeyCode::Return]) add(Command::EnterHeld);
    if (keysNow[KeyCode::LCtrl]) add(Command::CtrlHeld);
    if (keysNow[KeyCode::RCtrl]) add(Command::CtrlHeld);

    for (const PadCommand& pad : kPadCommands)
        if ((padNow & pad.bit) && !(padPrev & pad.bit)) add(pad.command);

    // Moving and deciding in lists and dialogs with the arrow keys and the pad's directions.
    // The arrow keys also arrive as direction bits from the device layer; either is enough.
    static constexpr struct {
        int bit;
        int key;
        int command;
    } kDirections[] = {
        {PadBit::Up, KeyCode::Up, Command::KeyUp},
        {PadBit::Down, KeyCode::Down, Command::KeyDown},
        {PadBit::Left, KeyCode::Left, Command::KeyLeft},
        {PadBit::Right, KeyCode::Right, Command::KeyRight},
    };
    // A held direction fires at held 1, then 25, 30, 35 and so on.
    for (size_t d = 0; d < std::size(kDirections); ++d) {
        int& held = directionHeldFrames[d];
        if (!(padNow & kDirections[d].bit) && !keysNow[static_cast<size_t>(kDirections[d].key)]) {
            held = 0;
            continue;
        }
        ++held;
        if (held == 1 ||
            (held > kDirectionRepeatAfter && (held - kDirectionRepeatAfter) % kDirectionRepeatEvery == 0))
            add(kDirections[d].command);
        // Past 1000, held drops to 20, so the next repeat comes at held 25.
        if (held > 1000) held = kDirectionRepeatAfter; // keeps repeating without growing
    }
    // Only the press edge of Return decides, and a swallowed Return never reaches it.
    if (keysNow[KeyCode::Return] && !keysPrev[KeyCode::Return]) add(Command::KeyDecide);
}

bool GadgetController::isHeld(bool left) const {
    return left ? (leftPrev2 && leftPrev && leftNow) : (rightPrev2 && rightPrev && rightNow);
}

// Scans the nine assignments. A command without one, or a missing save block, gives 0.
int GadgetController::assignedAction(int command) const {
    if (!save_) return 0;
    for (const KeyAssignment& a : kAssignments)
        if (a.command == command) return save_->system.*a.action;
    return 0;
}

// The fixed rules come first. WheelUp means action 5 and WheelDown means action 1. Action 4
// matches any command while the right button is held or after the left has been held over 20
// frames. Otherwise the saved assignment must equal the action, and an assignment of 0 never
// matches.
bool GadgetController::means(int command, int action) const {
    if (command == Command::WheelUp && action == 5) return true;
    if (isHeld(false) && action == 4) return true;
    if (command == Command::WheelDown && action == 1) return true;
    if (action == 4 && leftHoldFrames > 20) return true;
    int assigned = assignedAction(command);
    return assigned != 0 && assigned == action;
}
