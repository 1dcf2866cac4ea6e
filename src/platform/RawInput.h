#pragma once
#include <array>
#include <cstdint>

// One sample of everything the game reads from the input devices.
struct RawInput {
    std::array<uint8_t, 256> keys{}; // non-zero while held
    int padBits = 0;                 // combined keyboard and first-pad bits (PadBit)
    int analogX = 0;                 // first pad's stick, -1000..1000
    int analogY = 0;
    int mouseX = 0; // in the 1280 x 720 picture
    int mouseY = 0;
    int mouseButtons = 0; // bit 1 left, bit 2 right
    // Buttons down in this sample whose release has come already (a whole click between two
    // samples): they read as up in the next sample. Replays write these as clicks.
    int mouseClicked = 0;
    int wheel = 0; // rotation since the previous sample; positive is up
    bool windowActive = true;
};
