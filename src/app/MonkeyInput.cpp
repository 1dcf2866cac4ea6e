/*
 * Makes random input for soak runs from a private generator, so the same seed always gives the
 * same input. fill is called once per frame on one held RawInput. It first ends what the last
 * sample started (clicks, and holds whose frame counters reach zero), then rolls independent
 * chances per ten thousand frames for moves, clicks, holds, the wheel, key taps and pad bits.
 * Clicks are carried in clicksToRelease_ and release in the next sample, as in scripted input.
 */
#include "app/MonkeyInput.h"

#include "app/ScreenTargets.h"
#include "platform/KeyCodes.h"

#include <algorithm>

namespace {

// Keys a player uses in this game, with how often each is tapped (per ten thousand frames).
struct KeyChance {
    int code;
    int chance;
};
// Chance is per frame, out of 10000: Return at 60 is tapped on about one frame in 167.
constexpr KeyChance kKeyTaps[] = {
    {KeyCode::Up, 40},
    {KeyCode::Down, 40},
    {KeyCode::Left, 30},
    {KeyCode::Right, 30},
    {KeyCode::Return, 60},
    {KeyCode::Backspace, 25},
    {KeyCode::Space, 10},
    {KeyCode::LShift, 10},
    {KeyCode::Q, 8},
    {KeyCode::F6, 3},
    {KeyCode::C, 3},
    {KeyCode::A, 3},
    {KeyCode::Z, 3},
    {KeyCode::X, 3},
    {KeyCode::F1, 2},
    {KeyCode::LAlt, 2},
    // Back to the title: rare, or the run would never get far from it.
    {KeyCode::Escape, 1},
    {KeyCode::F12, 1},
};

} // namespace

// The seed is mixed with a fixed constant before use; equal seeds still give equal sequences.
MonkeyInput::MonkeyInput(uint64_t seed) : state_(seed ^ 0x6A09E667F3BCC909ull) {}

// Each call advances state_ by a fixed step and mixes the result, so the output depends only on
// the seed and the number of calls.
uint64_t MonkeyInput::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// When targets exist, half of the calls pick one at random and a point inside its inclusive
// rectangle: left 100 and right 110 give below(11), that is x in 100..110. Otherwise x is
// -10..1289 and y is -10..729.
void MonkeyInput::aimAt(RawInput& state, const ScreenTargets& targets) {
    if (targets.count() > 0 && below(2) == 0) {
        const ScreenTargets::Target& t = targets[below(targets.count())];
        state.mouseX = t.left + below(t.right - t.left + 1);
        state.mouseY = t.top + below(t.bottom - t.top + 1);
    } else {
        // Now and then outside the picture too, as a mouse at the window's edge reads.
        state.mouseX = below(1300) - 10;
        state.mouseY = below(740) - 10;
    }
}

// The key stays down until fill counts keyFramesLeft_ for it down to zero.
void MonkeyInput::holdKey(RawInput& state, int code, int frames) {
    state.keys[static_cast<size_t>(code)] = 1;
    keyFramesLeft_[static_cast<size_t>(code)] = frames;
}

void MonkeyInput::fill(RawInput& state, const ScreenTargets& targets) {
    state.wheel = 0;
    state.mouseButtons &= ~clicksToRelease_;
    state.mouseClicked = 0;
    clicksToRelease_ = 0;

    for (size_t code = 0; code < keyFramesLeft_.size(); ++code) {
        // A hold of 1 frame is down in this sample and released in the next fill; a hold of n
        // frames is down for n samples.
        if (keyFramesLeft_[code] > 0 && --keyFramesLeft_[code] == 0) state.keys[code] = 0;
    }
    if (leftHoldLeft_ > 0 && --leftHoldLeft_ == 0) state.mouseButtons &= ~1;
    if (rightHoldLeft_ > 0 && --rightHoldLeft_ == 0) state.mouseButtons &= ~2;
    if (padFramesLeft_ > 0 && --padFramesLeft_ == 0) state.padBits = 0;

    // An 8% chance of a move: a third are small steps of ±20 clamped to -10..1290 and -10..730,
    // and the rest aim anew.
    if (chance(800)) {
        if (below(3) == 0) {
            state.mouseX = std::clamp(state.mouseX + below(41) - 20, -10, 1290);
            state.mouseY = std::clamp(state.mouseY + below(41) - 20, -10, 730);
        } else {
            aimAt(state, targets);
        }
    }
    if (chance(500)) {
        aimAt(state, targets);
        state.mouseButtons |= 1;
        state.mouseClicked |= 1;
        clicksToRelease_ |= 1;
    }
    // A right click only when right is not already held, so a click never cuts a hold short.
    if (chance(60) && !(state.mouseButtons & 2)) {
        state.mouseButtons |= 2;
        state.mouseClicked |= 2;
        clicksToRelease_ |= 2;
    }
    // Long presses of 2..121 frames, started only when no hold is running and the button is up.
    if (chance(15) && leftHoldLeft_ == 0 && !(state.mouseButtons & 1)) {
        state.mouseButtons |= 1;
        leftHoldLeft_ = 2 + below(120);
    }
    if (chance(5) && rightHoldLeft_ == 0 && !(state.mouseButtons & 2)) {
        state.mouseButtons |= 2;
        rightHoldLeft_ = 2 + below(60);
    }
    // The wheel turns 1..3 steps either way, for this sample only.
    if (chance(150)) state.wheel = below(2) == 0 ? 1 + below(3) : -1 - below(3);

    // A key is tapped again only after its last hold has ended. One tap in four is a long hold of
    // 20..79 frames; the rest are short holds of 1..3 frames.
    for (const KeyChance& k : kKeyTaps) {
        if (keyFramesLeft_[static_cast<size_t>(k.code)] == 0 && chance(k.chance))
            holdKey(state, k.code, below(4) == 0 ? 20 + below(60) : 1 + below(3));
    }
    // Ctrl held passes text already read: long holds, as a player skimming a scene.
    if (keyFramesLeft_[KeyCode::LCtrl] == 0 && chance(8)) holdKey(state, KeyCode::LCtrl, 30 + below(400));
    if (padFramesLeft_ == 0 && chance(20)) {
        // One of 12 bits, held 1..30 frames; when the hold ends the whole pad is cleared.
        state.padBits = 1 << below(12);
        padFramesLeft_ = 1 + below(30);
    }
}
