/*
 * Translates between script key names and key codes using one table, which both lookups scan in
 * order. Each name and each code appears in it once, so the two lookups are inverses for every
 * entry.
 */
#include "platform/KeyCodes.h"

#include <cstring>

namespace {

struct NamedKey {
    const char* name;
    int code;
};

// The digit and F1–F10 entries use bare numbers in the KeyCode numbering; for example, "1" is 2
// and "F6" is 64. Codes with no entry, such as KeyCode::Tab, get nullptr from keyNameFromCode.
constexpr NamedKey kNamedKeys[] = {
    {"Escape", KeyCode::Escape},
    {"F1", 59},
    {"F2", 60},
    {"F3", 61},
    {"F4", 62},
    {"F5", 63},
    {"F6", 64},
    {"F7", 65},
    {"F8", 66},
    {"F9", 67},
    {"F10", 68},
    {"F11", KeyCode::F11},
    {"F12", KeyCode::F12},
    {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},
    {"Backspace", KeyCode::Backspace},
    {"LShift", KeyCode::LShift},
    {"RShift", KeyCode::RShift},
    {"LCtrl", KeyCode::LCtrl},
    {"RCtrl", KeyCode::RCtrl},
    {"LAlt", KeyCode::LAlt},
    {"RAlt", KeyCode::RAlt},
    {"Up", KeyCode::Up},
    {"Down", KeyCode::Down},
    {"Left", KeyCode::Left},
    {"Right", KeyCode::Right},
    {"A", KeyCode::A},
    {"B", KeyCode::B},
    {"C", KeyCode::C},
    {"D", KeyCode::D},
    {"E", KeyCode::E},
    {"F", KeyCode::F},
    {"G", KeyCode::G},
    {"H", KeyCode::H},
    {"I", KeyCode::I},
    {"J", KeyCode::J},
    {"K", KeyCode::K},
    {"L", KeyCode::L},
    {"M", KeyCode::M},
    {"N", KeyCode::N},
    {"O", KeyCode::O},
    {"P", KeyCode::P},
    {"Q", KeyCode::Q},
    {"R", KeyCode::R},
    {"S", KeyCode::S},
    {"T", KeyCode::T},
    {"U", KeyCode::U},
    {"V", KeyCode::V},
    {"W", KeyCode::W},
    {"X", KeyCode::X},
    {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
    {"1", 2},
    {"2", 3},
    {"3", 4},
    {"4", 5},
    {"5", 6},
    {"6", 7},
    {"7", 8},
    {"8", 9},
    {"9", 10},
    {"0", KeyCode::Digit0},
};

} // namespace

// Matching is case-sensitive, so "escape" gives -1. name must not be null, because strcmp reads
// it.
int keyCodeFromName(const char* name) {
    for (const NamedKey& k : kNamedKeys)
        if (std::strcmp(k.name, name) == 0) return k.code;
    return -1;
}

const char* keyNameFromCode(int code) {
    for (const NamedKey& k : kNamedKeys)
        if (k.code == code) return k.name;
    return nullptr;
}
