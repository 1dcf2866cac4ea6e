/*
 * Turns SDL keyboard, mouse, wheel and first-game-controller state into the game's RawInput.
 * handleEvent runs for every polled event and records presses and releases in PressLatch arrays,
 * plus a running wheel total. sample then reads the live device state and lets each latch decide
 * what the frame sees. It fills RawInput with the key table, pad bits, stick values, mouse buttons
 * and a cursor position mapped into the 1280 × 720 picture. The static mapping helpers keep no
 * state, so sample is the one place where latches, the wheel counter and device readings meet, and
 * it empties the wheel counter each time.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/KeyCodes.h"

#include <algorithm>
#include <cmath>

namespace {

// code indexes the 256-entry key table and keyLatches_, so every code in the table must stay below
// 256; a code of 0 would be ignored by handleEvent.
struct ScancodeSlot {
    SDL_Scancode scancode;
    int code;
};

// SDL scan codes onto the key table's slots, which follow the classic PC keyboard scan codes
// (extended keys at 0x80 + their code).
constexpr ScancodeSlot kScancodeSlots[] = {
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, KeyCode::Digit0},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_Q, KeyCode::Q},
    {SDL_SCANCODE_W, KeyCode::W},
    {SDL_SCANCODE_E, KeyCode::E},
    {SDL_SCANCODE_R, KeyCode::R},
    {SDL_SCANCODE_T, KeyCode::T},
    {SDL_SCANCODE_Y, KeyCode::Y},
    {SDL_SCANCODE_U, KeyCode::U},
    {SDL_SCANCODE_I, KeyCode::I},
    {SDL_SCANCODE_O, KeyCode::O},
    {SDL_SCANCODE_P, KeyCode::P},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_LCTRL, KeyCode::LCtrl},
    {SDL_SCANCODE_A, KeyCode::A},
    {SDL_SCANCODE_S, KeyCode::S},
    {SDL_SCANCODE_D, KeyCode::D},
    {SDL_SCANCODE_F, KeyCode::F},
    {SDL_SCANCODE_G, KeyCode::G},
    {SDL_SCANCODE_H, KeyCode::H},
    {SDL_SCANCODE_J, KeyCode::J},
    {SDL_SCANCODE_K, KeyCode::K},
    {SDL_SCANCODE_L, KeyCode::L},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, KeyCode::LShift},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, KeyCode::Z},
    {SDL_SCANCODE_X, KeyCode::X},
    {SDL_SCANCODE_C, KeyCode::C},
    {SDL_SCANCODE_V, KeyCode::V},
    {SDL_SCANCODE_B, KeyCode::B},
    {SDL_SCANCODE_N, KeyCode::N},
    {SDL_SCANCODE_M, KeyCode::M},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, KeyCode::RShift},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, KeyCode::LAlt},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, KeyCode::F1},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, KeyCode::F6},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, KeyCode::F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, KeyCode::F11},
    {SDL_SCANCODE_F12, KeyCode::F12},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70}, // kana
    {SDL_SCANCODE_INTERNATIONAL1, 0x73}, // ro
    {SDL_SCANCODE_INTERNATIONAL4, 0x79}, // henkan
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B}, // muhenkan
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, // yen
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, KeyCode::RCtrl},
    {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, KeyCode::RAlt},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, KeyCode::Up},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, KeyCode::Left},
    {SDL_SCANCODE_RIGHT, KeyCode::Right},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, KeyCode::Down},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

// Size of the letter-boxed picture that windowToPicture maps window positions into.
constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 720;
// Stick travel that counts as a direction, in the -1000..1000 range.
constexpr int kStickDirectionThreshold = 500;
// Stick values whose magnitude is below this read as 0 in analogFromAxis, so a resting stick that
// drifts slightly reports no motion.
constexpr int kStickDeadZone = 150;

// Only these drivers report where the cursor is outside our window; the others give the
// last position inside it.
bool globalMouseIsReliable() {
    // SDL may report no current video driver, hence the null check before comparing names.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (SDL_strcmp(driver, "x11") == 0 || SDL_strcmp(driver, "windows") == 0 ||
                      SDL_strcmp(driver, "cocoa") == 0);
}

} // namespace

SdlInput::~SdlInput() {
    // Only one controller is ever held open, and copying is deleted, so this is its only close
    // besides device removal.
    if (controller_) SDL_GameControllerClose(controller_);
}

int SdlInput::keyCodeOfScancode(SDL_Scancode scancode) {
    // Linear search over the roughly hundred slots; SDL scan codes missing from the table give 0,
    // which callers treat as no key.
    for (const ScancodeSlot& slot : kScancodeSlots)
        if (slot.scancode == scancode) return slot.code;
    return 0;
}

void SdlInput::fillKeyTable(const Uint8* sdlState, int sdlKeyCount, std::array<uint8_t, 256>& keys) {
    // The table is cleared first, so keys with no slot and a null state array both leave entries
    // at 0.
    keys.fill(0);
    if (!sdlState) return;
    for (const ScancodeSlot& slot : kScancodeSlots)
        if (slot.scancode < sdlKeyCount && sdlState[slot.scancode]) keys[static_cast<size_t>(slot.code)] = 1;
}

// Reads the key table after latching, so a key tapped between two samples still sets its bit for
// one frame.
int SdlInput::keyboardPadBits(const std::array<uint8_t, 256>& keys) {
    struct KeyBit {
        int code;
        int bit;
    };
    static constexpr KeyBit kKeyBits[] = {
        {KeyCode::Down, PadBit::Down}, {KeyCode::Left, PadBit::Left}, {KeyCode::Right, PadBit::Right},
        {KeyCode::Up, PadBit::Up},     {KeyCode::Z, PadBit::Button1}, {KeyCode::X, PadBit::Button2},
        {KeyCode::C, PadBit::Button3}, {KeyCode::A, PadBit::Button4}, {KeyCode::S, PadBit::Button5},
        {KeyCode::D, PadBit::Button6}, {KeyCode::Q, PadBit::Button7}, {KeyCode::W, PadBit::Button8},
    };
    int bits = 0;
    for (const KeyBit& kb : kKeyBits)
        if (keys[static_cast<size_t>(kb.code)]) bits |= kb.bit;
    return bits;
}

int SdlInput::analogFromAxis(int16_t axis) {
    // Scales SDL's −32768..32767 into thousandths: 16384 gives 500.02, which rounds to 500; −32768
    // gives −1000.03, which rounds to −1000, and the clamp keeps the result within ±1000. A
    // reading of 4000 gives 122, which falls inside the dead zone and returns 0.
    int value = static_cast<int>(std::lround(static_cast<double>(axis) * 1000.0 / 32767.0));
    value = std::clamp(value, -1000, 1000);
    return std::abs(value) < kStickDeadZone ? 0 : value;
}

int SdlInput::controllerPadBits(const ControllerReading& reading) {
    int bits = 0;
    int x = analogFromAxis(reading.axisX);
    int y = analogFromAxis(reading.axisY);
    // The stick and the D-pad are combined, so either source sets a direction. A stick y of 500 or
    // more (about half travel) counts as Down; SDL's y axis grows downwards, so negative y means
    // Up.
    if (reading.dpadDown || y >= kStickDirectionThreshold) bits |= PadBit::Down;
    if (reading.dpadLeft || x <= -kStickDirectionThreshold) bits |= PadBit::Left;
    if (reading.dpadRight || x >= kStickDirectionThreshold) bits |= PadBit::Right;
    if (reading.dpadUp || y <= -kStickDirectionThreshold) bits |= PadBit::Up;
    static constexpr int kButtonBits[8] = {PadBit::Button1, PadBit::Button2, PadBit::Button3,
                                           PadBit::Button4, PadBit::Button5, PadBit::Button6,
                                           PadBit::Button7, PadBit::Button8};
    // Index i of reading.buttons maps to Button(i+1), following the A B X Y, shoulders, Back,
    // Start order that readController fills.
    for (size_t i = 0; i < 8; ++i)
        if (reading.buttons[i]) bits |= kButtonBits[i];
    return bits;
}

void SdlInput::windowToPicture(int windowX, int windowY, int windowWidth, int windowHeight, int& pictureX,
                               int& pictureY) {
    // With no usable window size there is nothing to scale by, so the window position passes
    // through unchanged.
    if (windowWidth <= 0 || windowHeight <= 0) {
        pictureX = windowX;
        pictureY = windowY;
        return;
    }
    // The picture is scaled by the smaller ratio and centred, so the bars go on the longer side.
    // For a 1920 × 1200 window, scale = min(1.5, 1.667) = 1.5, offsetX = 0 and offsetY = 60. The
    // point (960, 60) maps to (640, 0), and (960, 30) maps to y = −20, which lies in the top bar.
    double scale = std::min(static_cast<double>(windowWidth) / kPictureWidth,
                            static_cast<double>(windowHeight) / kPictureHeight);
    double offsetX = (windowWidth - kPictureWidth * scale) / 2.0;
    double offsetY = (windowHeight - kPictureHeight * scale) / 2.0;
    // floor rather than truncation keeps positions just left of or above the picture negative:
    // −0.5 becomes −1, not 0.
    pictureX = static_cast<int>(std::floor((windowX - offsetX) / scale));
    pictureY = static_cast<int>(std::floor((windowY - offsetY) / scale));
}

void SdlInput::openFirstController() {
    // Keeps an already open controller, so a device-added event for a second pad changes nothing.
    if (controller_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller_ = SDL_GameControllerOpen(i);
        if (controller_) {
            // The instance ID differs from the device index i; controller events identify their
            // device by instance ID, so handleEvent compares against this value.
            controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
            return;
        }
    }
}

PressLatch* SdlInput::controllerLatch(int sdlButton) {
    // The order here must match the latched pointer array in sample, which pairs
    // controllerLatches_[i] with the same button: D-pad up, down, left, right, then A B X Y,
    // shoulders, Back, Start. SDL buttons not listed return nullptr and are ignored.
    static constexpr int kLatchButtons[12] = {SDL_CONTROLLER_BUTTON_DPAD_UP,
                                              SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                              SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                              SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                              SDL_CONTROLLER_BUTTON_A,
                                              SDL_CONTROLLER_BUTTON_B,
                                              SDL_CONTROLLER_BUTTON_X,
                                              SDL_CONTROLLER_BUTTON_Y,
                                              SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                              SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                              SDL_CONTROLLER_BUTTON_BACK,
                                              SDL_CONTROLLER_BUTTON_START};
    for (size_t i = 0; i < 12; ++i)
        if (kLatchButtons[i] == sdlButton) return &controllerLatches_[i];
    return nullptr;
}

void SdlInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat events are skipped so that a latch sees only real transitions; a held key
        // stays down through the live state in sample.
        if (!event.key.repeat) {
            if (int code = keyCodeOfScancode(event.key.keysym.scancode); code > 0) {
                PressLatch& latch = keyLatches_[static_cast<size_t>(code)];
                if (event.type == SDL_KEYDOWN)
                    latch.press();
                else
                    latch.release();
            }
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT) {
            // Each latch stores the event's window position, which sample uses to place the cursor
            // where the click happened.
            PressLatch& latch = mouseLatches_[event.button.button == SDL_BUTTON_LEFT ? 0 : 1];
            if (event.type == SDL_MOUSEBUTTONDOWN)
                latch.press(event.button.x, event.button.y);
            else
                latch.release(event.button.x, event.button.y);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Events from any pad other than the one opened are dropped.
        if (controller_ && event.cbutton.which == controllerId_) {
            if (PressLatch* latch = controllerLatch(event.cbutton.button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN)
                    latch->press();
                else
                    latch->release();
            }
        }
        break;
    case SDL_MOUSEWHEEL: {
        int y = event.wheel.y;
        // Flipped wheels report inverted values, so negating gives the same sign for the same
        // physical direction. Ticks accumulate until sample reads and clears them.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        wheel_ += y;
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        openFirstController();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Only removal of the opened pad matters; another connected pad, if any, then takes its
        // place.
        if (controller_ && event.cdevice.which == controllerId_) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
            controllerId_ = -1;
            openFirstController();
        }
        break;
    default:
        break;
    }
}

SdlInput::ControllerReading SdlInput::readController() const {
    ControllerReading reading;
    // With no controller, the reading keeps its defaults: nothing pressed and both axes at 0.
    if (!controller_) return reading;
    auto pressed = [this](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(controller_, b) != 0;
    };
    reading.dpadUp = pressed(SDL_CONTROLLER_BUTTON_DPAD_UP);
    reading.dpadDown = pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    reading.dpadLeft = pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    reading.dpadRight = pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    static constexpr SDL_GameControllerButton kButtons[8] = {SDL_CONTROLLER_BUTTON_A,
                                                             SDL_CONTROLLER_BUTTON_B,
                                                             SDL_CONTROLLER_BUTTON_X,
                                                             SDL_CONTROLLER_BUTTON_Y,
                                                             SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                             SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                             SDL_CONTROLLER_BUTTON_BACK,
                                                             SDL_CONTROLLER_BUTTON_START};
    for (size_t i = 0; i < 8; ++i) reading.buttons[i] = pressed(kButtons[i]);
    reading.axisX = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
    reading.axisY = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
    return reading;
}

void SdlInput::sample(SDL_Window* window, bool windowActive, RawInput& out) {
    int keyCount = 0;
    const Uint8* state = SDL_GetKeyboardState(&keyCount);
    // Live state is filled first; each latch then overrides its entry, so a press and release that
    // both happened since the last sample still reads down once. The loop covers all 256 codes,
    // including codes with no slot.
    fillKeyTable(state, keyCount, out.keys);
    for (size_t code = 0; code < keyLatches_.size(); ++code)
        out.keys[code] = keyLatches_[code].sample(out.keys[code] != 0).down ? 1 : 0;

    ControllerReading reading = readController();
    bool* latched[12] = {&reading.dpadUp,     &reading.dpadDown,   &reading.dpadLeft,   &reading.dpadRight,
                         &reading.buttons[0], &reading.buttons[1], &reading.buttons[2], &reading.buttons[3],
                         &reading.buttons[4], &reading.buttons[5], &reading.buttons[6], &reading.buttons[7]};
    // Only the buttons pass through latches. The stick axes are taken raw, so a quick flick
    // between samples is not kept.
    for (size_t i = 0; i < 12; ++i) *latched[i] = controllerLatches_[i].sample(*latched[i]).down;
    out.padBits = keyboardPadBits(out.keys) | controllerPadBits(reading);
    out.analogX = analogFromAxis(reading.axisX);
    out.analogY = analogFromAxis(reading.axisY);

    int windowX = 0, windowY = 0;
    Uint32 buttons;
    // When the cursor is over another window and the driver gives reliable global coordinates, the
    // position is rebuilt from the screen position minus the window's position, which can fall
    // outside the window.
    if (window && SDL_GetMouseFocus() != window && globalMouseIsReliable()) {
        // Outside the window: place the cursor relative to the window so that the game sees
        // it off the picture, as it would with a captured cursor.
        int globalX = 0, globalY = 0, left = 0, top = 0;
        buttons = SDL_GetGlobalMouseState(&globalX, &globalY);
        SDL_GetWindowPosition(window, &left, &top);
        windowX = globalX - left;
        windowY = globalY - top;
    } else {
        // Otherwise SDL's window-relative state is used, which on other drivers is the last
        // position inside the window.
        buttons = SDL_GetMouseState(&windowX, &windowY);
    }
    // A press or release the device has already left behind is shown where it happened, so that a
    // click followed by a quick move still lands on what was clicked.
    out.mouseButtons = 0;
    out.mouseClicked = 0;
    // Left is checked before right, so when both buttons have a pending event position, the left
    // one's wins.
    bool positionTaken = false;
    const Uint32 masks[2] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK};
    for (int i = 0; i < 2; ++i) {
        // A button reads down if the latch saw a press since the last sample or the live mask
        // shows it held.
        PressLatch::Reading button = mouseLatches_[static_cast<size_t>(i)].sample((buttons & masks[i]) != 0);
        if (button.down) out.mouseButtons |= 1 << i;
        if (mouseLatches_[static_cast<size_t>(i)].lastWasClick()) out.mouseClicked |= 1 << i;
        if (button.atEvent && !positionTaken) {
            windowX = button.x;
            windowY = button.y;
            positionTaken = true;
        }
    }
    int width = 0, height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
    // A window size of 0 (no window) makes windowToPicture pass the position through unscaled.
    windowToPicture(windowX, windowY, width, height, out.mouseX, out.mouseY);

    out.wheel = wheel_;
    // The wheel total is cleared here, so each sample reports only the ticks since the previous
    // one.
    wheel_ = 0;
    out.windowActive = windowActive;
}
