/*
 * Checks the SDL input layer in two ways. The first calls SdlInput's static mappings with
 * hand-built values: scancodes to the game's key codes below 256, held keys and controller
 * readings to pad bits, stick axes to −1000..1000, and window points to the 1280 × 720 picture.
 * The second feeds the shared platform with events pushed into SDL's queue. There each sample is
 * processMessages followed by pollInput into a RawInput, and a press released within one batch
 * reads down in one sample and up in the next.
 */
#include "platform/sdl/SdlInput.h"
#include "SharedPlatform.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// These are spot checks of the table. SDL_SCANCODE_UNKNOWN gives 0, which is the code for no key.
TEST(SdlInputTest, KeysTheGameNamesLandInTheirSlots) {
    const struct {
        SDL_Scancode scancode;
        int code;
    } cases[] = {
        {SDL_SCANCODE_SPACE, 57},  {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_RSHIFT, 54},
        {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},  {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_ESCAPE, 1},  {SDL_SCANCODE_F1, 59},     {SDL_SCANCODE_F6, 64},
        {SDL_SCANCODE_F10, 68},    {SDL_SCANCODE_F11, 87},    {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_UP, 200},    {SDL_SCANCODE_LEFT, 203},  {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_DOWN, 208},  {SDL_SCANCODE_A, 30},      {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_1, 2},       {SDL_SCANCODE_0, 11},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlInput::keyCodeOfScancode(c.scancode), c.code) << c.code;
    EXPECT_EQ(SdlInput::keyCodeOfScancode(SDL_SCANCODE_UNKNOWN), 0);
}

TEST(SdlInputTest, EveryNamedKeyIsReachableAndNoTwoKeysShareASlot) {
    std::set<int> reached;
    // Code 0 means unmapped and is skipped. Any other code must be a slot below 256 that only one
    // scancode reaches.
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        int code = SdlInput::keyCodeOfScancode(static_cast<SDL_Scancode>(sc));
        if (code == 0) continue;
        EXPECT_LT(code, 256);
        EXPECT_TRUE(reached.insert(code).second) << "slot " << code << " used twice";
    }
    // Every code that keyNameFromCode gives a name must be produced by some scancode.
    for (int code = 0; code < 256; ++code) {
        if (keyNameFromCode(code)) {
            EXPECT_TRUE(reached.count(code)) << keyNameFromCode(code) << " has no key";
        }
    }
}

TEST(SdlInputTest, KeyTableAndKeyboardPadBits) {
    // The array is indexed by scancode, the layout of SDL's keyboard state array.
    Uint8 state[SDL_NUM_SCANCODES] = {};
    state[SDL_SCANCODE_SPACE] = 1;
    state[SDL_SCANCODE_LEFT] = 1;
    state[SDL_SCANCODE_Z] = 1;
    state[SDL_SCANCODE_W] = 1;
    std::array<uint8_t, 256> keys{};
    keys[100] = 1; // stale entries are cleared
    SdlInput::fillKeyTable(state, SDL_NUM_SCANCODES, keys);
    EXPECT_EQ(keys[KeyCode::Space], 1);
    EXPECT_EQ(keys[KeyCode::Left], 1);
    EXPECT_EQ(keys[100], 0);
    // The four held keys give exactly these three bits and no others.
    EXPECT_EQ(SdlInput::keyboardPadBits(keys), PadBit::Left | PadBit::Button1 | PadBit::Button8);

    const struct {
        int code;
        int bit;
    } padKeys[] = {
        {KeyCode::Down, PadBit::Down}, {KeyCode::Right, PadBit::Right}, {KeyCode::Up, PadBit::Up},
        {KeyCode::X, PadBit::Button2}, {KeyCode::C, PadBit::Button3},   {KeyCode::A, PadBit::Button4},
        {KeyCode::S, PadBit::Button5}, {KeyCode::D, PadBit::Button6},   {KeyCode::Q, PadBit::Button7}};
    // The table is cleared before each key, so each key alone must set only its own bit.
    for (const auto& k : padKeys) {
        keys.fill(0);
        keys[static_cast<size_t>(k.code)] = 1;
        EXPECT_EQ(SdlInput::keyboardPadBits(keys), k.bit) << k.code;
    }
}

TEST(SdlInputTest, ControllerButtonsAndStick) {
    SdlInput::ControllerReading reading;
    // A default reading, with nothing pressed and the stick at rest, gives no bits.
    EXPECT_EQ(SdlInput::controllerPadBits(reading), 0);
    // Buttons are read by index: index 0 sets Button1 and index 7 sets Button8.
    reading.buttons = {true, false, false, false, false, false, false, true}; // A and Start
    reading.dpadUp = true;
    EXPECT_EQ(SdlInput::controllerPadBits(reading), PadBit::Button1 | PadBit::Button8 | PadBit::Up);

    SdlInput::ControllerReading stick;
    // Full left and a Y of 20000 set Left and Down, so a positive Y counts as down.
    stick.axisX = -32768;
    stick.axisY = 20000;
    EXPECT_EQ(SdlInput::controllerPadBits(stick), PadBit::Left | PadBit::Down);
    stick.axisX = 3000; // inside the dead zone
    stick.axisY = 0;
    EXPECT_EQ(SdlInput::controllerPadBits(stick), 0);

    // Axis values scale to ±1000, so 16384, half of full travel, gives 500. A value of 2000 is
    // inside the dead zone and gives 0.
    EXPECT_EQ(SdlInput::analogFromAxis(-32768), -1000);
    EXPECT_EQ(SdlInput::analogFromAxis(32767), 1000);
    EXPECT_EQ(SdlInput::analogFromAxis(16384), 500);
    EXPECT_EQ(SdlInput::analogFromAxis(2000), 0);
}

// The 1280 × 720 picture is scaled to fit the window and centred. 1920 × 1080 is 1.5 times, so
// (960,540) maps to (640,360). 1280 × 1000 keeps scale 1 with 140-row bars, so window row 0 maps
// to −140. 2000 × 720 has 360-column bars, so column 1999 maps to 1639, because points in the bars
// are not clamped.
TEST(SdlInputTest, MouseMapsThroughTheLetterBox) {
    const struct {
        int windowWidth, windowHeight, windowX, windowY, wantX, wantY;
    } cases[] = {
        {1280, 720, 0, 0, 0, 0},        {1280, 720, 1279, 719, 1279, 719}, {1920, 1080, 960, 540, 640, 360},
        {640, 360, 320, 180, 640, 360}, {1280, 1000, 0, 140, 0, 0},        {1280, 1000, 0, 0, 0, -140},
        {2000, 720, 360, 0, 0, 0},      {2000, 720, 1999, 719, 1639, 719},
    };
    for (const auto& c : cases) {
        int x = -1, y = -1;
        SdlInput::windowToPicture(c.windowX, c.windowY, c.windowWidth, c.windowHeight, x, y);
        EXPECT_EQ(x, c.wantX) << c.windowWidth << "x" << c.windowHeight << " at " << c.windowX << ","
                              << c.windowY;
        EXPECT_EQ(y, c.wantY) << c.windowWidth << "x" << c.windowHeight << " at " << c.windowX << ","
                              << c.windowY;
    }
}

// Presses whose release comes before the next sample (a touchpad tap, a synthetic click, a quick
// key tap) are pushed as a press and a release in one batch, as X delivers them.
void pushKey(SDL_Scancode scancode, bool down) {
    // The event is zeroed and only type, state and scancode are set. SDL_PushEvent queues it for
    // the platform's next processMessages.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

void pushMouseButton(Uint8 button, bool down, int x, int y) {
    // The button's position is set here, and it becomes the pointer position reported by the
    // sample that handles this event.
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

TEST(SdlInputTest, AClickBetweenTwoSamplesIsDownInOneAndUpInTheNextWhereItHappened) {
    SdlPlatform& platform = SharedPlatform::get();
    RawInput input;
    // The first sample drains anything still pending and records where the real pointer rests.
    platform.processMessages();
    platform.pollInput(input);
    // The device's pointer, which pushed events do not move.
    const int restX = input.mouseX, restY = input.mouseY;

    pushMouseButton(SDL_BUTTON_LEFT, true, 300, 200);
    pushMouseButton(SDL_BUTTON_LEFT, false, 302, 201);
    platform.processMessages();
    platform.pollInput(input);
    // The value 1 is the left button, and mouseClicked reads 1 only in the sample that saw the
    // press.
    EXPECT_EQ(input.mouseButtons, 1);
    EXPECT_EQ(input.mouseClicked, 1);
    EXPECT_EQ(input.mouseX, 300);
    EXPECT_EQ(input.mouseY, 200);
    platform.processMessages();
    platform.pollInput(input);
    EXPECT_EQ(input.mouseButtons, 0) << "the release follows in the next sample";
    EXPECT_EQ(input.mouseClicked, 0);
    EXPECT_EQ(input.mouseX, 302) << "the release is seen where it happened";
    EXPECT_EQ(input.mouseY, 201);
    platform.processMessages();
    platform.pollInput(input);
    EXPECT_EQ(input.mouseX, restX) << "then the pointer is where the device says";
    EXPECT_EQ(input.mouseY, restY);

    pushMouseButton(SDL_BUTTON_RIGHT, true, 10, 10);
    pushMouseButton(SDL_BUTTON_RIGHT, false, 10, 10);
    platform.processMessages();
    platform.pollInput(input);
    // The value 2 is the right button.
    EXPECT_EQ(input.mouseButtons, 2);
    // No processMessages runs between these two polls, so pollInput itself delivers the held-back
    // release.
    platform.pollInput(input);
    EXPECT_EQ(input.mouseButtons, 0);
}

TEST(SdlInputTest, AKeyTappedBetweenTwoSamplesIsDownInOneAndUpInTheNext) {
    SdlPlatform& platform = SharedPlatform::get();
    RawInput input;
    // The two keys' presses and releases are interleaved in one batch, and both must read down
    // together and then up together.
    pushKey(SDL_SCANCODE_RETURN, true);
    pushKey(SDL_SCANCODE_Z, true);
    pushKey(SDL_SCANCODE_RETURN, false);
    pushKey(SDL_SCANCODE_Z, false);
    platform.processMessages();
    platform.pollInput(input);
    EXPECT_EQ(input.keys[KeyCode::Return], 1);
    EXPECT_EQ(input.keys[KeyCode::Z], 1);
    EXPECT_EQ(input.padBits & PadBit::Button1, PadBit::Button1) << "Z is also the pad's first button";
    platform.processMessages();
    platform.pollInput(input);
    EXPECT_EQ(input.keys[KeyCode::Return], 0);
    EXPECT_EQ(input.keys[KeyCode::Z], 0);
    EXPECT_EQ(input.padBits, 0);
}

TEST(SdlInputTest, APadButtonTappedBetweenTwoSamplesIsDownInOneAndUpInTheNext) {
    SdlPlatform& platform = SharedPlatform::get();
    // SDL drops pad presses while no window has the keyboard focus, as an offscreen one never has.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // This attaches a virtual controller with 6 axes, 15 buttons and no hats. Where SDL cannot
    // attach one, the test is skipped instead of failing.
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    if (device < 0) GTEST_SKIP() << "no virtual game controller: " << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    platform.processMessages(); // the platform opens the controller when it is announced
    RawInput input;
    platform.pollInput(input);
    EXPECT_EQ(input.padBits, 0);

    // The virtual controller maps its buttons in SDL's order: 0 is A, 11 is the D-pad's up.
    for (const auto& tap : {std::pair{SDL_CONTROLLER_BUTTON_A, PadBit::Button1},
                            std::pair{SDL_CONTROLLER_BUTTON_DPAD_UP, PadBit::Up}}) {
        // Press and release go through SDL updates with no sample in between, so both reach the
        // platform in a single processMessages batch.
        SDL_JoystickSetVirtualButton(joystick, tap.first, SDL_PRESSED);
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(joystick, tap.first, SDL_RELEASED);
        SDL_JoystickUpdate();
        platform.processMessages();
        platform.pollInput(input);
        EXPECT_EQ(input.padBits, tap.second) << "button " << tap.first;
        platform.processMessages();
        platform.pollInput(input);
        EXPECT_EQ(input.padBits, 0) << "button " << tap.first;
    }
    // A press held over samples reads as the device.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    SDL_JoystickUpdate();
    // A button held across samples must read down in each of them, not only in the first.
    for (int i = 0; i < 3; ++i) {
        platform.processMessages();
        platform.pollInput(input);
        EXPECT_EQ(input.padBits, PadBit::Button2) << "sample " << i;
    }
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_RELEASED);
    SDL_JoystickUpdate();
    platform.processMessages();
    platform.pollInput(input);
    EXPECT_EQ(input.padBits, 0);

    // The joystick is closed and detached, and a final processMessages lets the platform see the
    // controller go. The hint is then reset so later tests get SDL's default.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    platform.processMessages();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
}

} // namespace
