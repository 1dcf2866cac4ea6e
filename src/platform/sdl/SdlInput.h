#pragma once
#include "platform/PressLatch.h"
#include "platform/RawInput.h"

#include <SDL.h>

#include <array>
#include <cstdint>

// Keyboard, first game controller, mouse and wheel, turned into the game's RawInput.
// The pure mapping functions are public so that they can be checked without devices.
class SdlInput {
  public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The game's key code of an SDL scan code (the fixed scan-code numbering of KeyCodes.h);
    // 0 for keys that have no slot.
    static int keyCodeOfScancode(SDL_Scancode scancode);
    // Fills the 256-entry table from SDL's keyboard state array.
    static void fillKeyTable(const Uint8* sdlState, int sdlKeyCount, std::array<uint8_t, 256>& keys);
    // Arrows → direction bits; Z X C A S D Q W → Button1..Button8.
    static int keyboardPadBits(const std::array<uint8_t, 256>& keys);

    // One reading of a game controller, in SDL's own units.
    struct ControllerReading {
        bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
        // A B X Y, left and right shoulder, Back, Start
        std::array<bool, 8> buttons{};
        int16_t axisX = 0, axisY = 0;
    };
    // D-pad and stick → direction bits; buttons → Button1..Button8.
    static int controllerPadBits(const ControllerReading& reading);
    // SDL axis value → -1000..1000 with a small dead zone around the centre.
    static int analogFromAxis(int16_t axis);

    // Where a window position falls in the letter-boxed 1280 × 720 picture. Positions in
    // the bars map outside 0..1279 / 0..719.
    static void windowToPicture(int windowX, int windowY, int windowWidth, int windowHeight, int& pictureX,
                                int& pictureY);

    // Event handling, called from the platform's message pump with every event.
    void handleEvent(const SDL_Event& event);
    void openFirstController();
    // Fills out from the current device state and the presses and releases since the last sample
    // (a press that began and ended in between reads as down now and up in the next sample);
    // reads and resets the wheel counter.
    void sample(SDL_Window* window, bool windowActive, RawInput& out);

  private:
    ControllerReading readController() const;
    // The latch of a controller button (D-pad up, down, left, right, then the eight buttons).
    PressLatch* controllerLatch(int sdlButton);

    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID controllerId_ = -1;
    int wheel_ = 0;
    std::array<PressLatch, 256> keyLatches_{}; // by game key code
    std::array<PressLatch, 2> mouseLatches_{}; // left, right
    std::array<PressLatch, 12> controllerLatches_{};
};
