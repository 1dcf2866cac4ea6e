#pragma once

// Key codes of the 256-entry key table the game reads. The numbers the game logic names
// (Space 57, Shift 42/54, Enter 28, Ctrl 29/157) are fixed; the others follow the same
// scan-code numbering so that every key has one stable slot.
namespace KeyCode {
inline constexpr int Escape = 1;
inline constexpr int Digit1 = 2; // 1..9 are 2..10, 0 is 11
inline constexpr int Digit0 = 11;
inline constexpr int Backspace = 14;
inline constexpr int Tab = 15;
inline constexpr int Q = 16, W = 17, E = 18, R = 19, T = 20, Y = 21, U = 22, I = 23, O = 24, P = 25;
inline constexpr int Return = 28;
inline constexpr int LCtrl = 29;
inline constexpr int A = 30, S = 31, D = 32, F = 33, G = 34, H = 35, J = 36, K = 37, L = 38;
inline constexpr int LShift = 42;
inline constexpr int Z = 44, X = 45, C = 46, V = 47, B = 48, N = 49, M = 50;
inline constexpr int RShift = 54;
inline constexpr int LAlt = 56;
inline constexpr int Space = 57;
inline constexpr int F1 = 59; // F1..F10 are 59..68
inline constexpr int F6 = 64;
inline constexpr int F10 = 68;
inline constexpr int F11 = 87;
inline constexpr int F12 = 88;
inline constexpr int RCtrl = 157;
inline constexpr int RAlt = 184;
inline constexpr int Up = 200;
inline constexpr int Left = 203;
inline constexpr int Right = 205;
inline constexpr int Down = 208;
} // namespace KeyCode

// Bits of the combined keyboard-and-first-pad button state.
namespace PadBit {
inline constexpr int Down = 0x1;
inline constexpr int Left = 0x2;
inline constexpr int Right = 0x4;
inline constexpr int Up = 0x8;
inline constexpr int Button1 = 0x10;  // pad A, key Z
inline constexpr int Button2 = 0x20;  // pad B, key X
inline constexpr int Button3 = 0x40;  // pad X, key C
inline constexpr int Button4 = 0x80;  // pad Y, key A
inline constexpr int Button5 = 0x100; // left shoulder, key S
inline constexpr int Button6 = 0x200; // right shoulder, key D
inline constexpr int Button7 = 0x400; // back, key Q
inline constexpr int Button8 = 0x800; // start, key W
} // namespace PadBit

// Maps a script key name ("Escape", "F6", "A", "0", "LShift", ...) to its code; -1 when unknown.
int keyCodeFromName(const char* name);
// The script name of a key code, or nullptr for codes that have no name.
const char* keyNameFromCode(int code);
