#pragma once
#include <array>

// One button (a key, a mouse button, a pad button) as the game samples it once per frame, fed by
// the button's press and release events. The device state alone misses a press that starts and
// ends between two samples (a touchpad tap, a synthetic click, a quick key tap); the latch shows
// every press for at least one sample and every release for at least one sample, in order, so
// such a press reads as down in one sample and up in the next. Presses that span samples read
// exactly as the device state.
class PressLatch {
  public:
    struct Reading {
        bool down = false;
        // Where the shown press or release happened: the state shown is one the device has left
        // already (or is about to show the next one), or it ends such a press. The game should see
        // that change where it happened, not where the pointer has moved since.
        bool atEvent = false;
        int x = 0;
        int y = 0;
    };

    // A press or release event, with the pointer position for mouse buttons. Events that repeat
    // the state already pending (key repeats, a missed release) are ignored.
    void press(int x = 0, int y = 0) { push(true, x, y); }
    void release(int x = 0, int y = 0) { push(false, x, y); }
    // The state to show in this sample; now is the device's current state.
    Reading sample(bool now);
    // True when this sample showed a press whose release has come already (a whole click
    // between two samples).
    bool lastWasClick() const { return lastWasClick_; }

  private:
    struct Edge {
        bool down = false;
        int x = 0, y = 0;
    };
    static constexpr int kMaxPending = 8;

    void push(bool down, int x, int y);

    std::array<Edge, kMaxPending> pending_{};
    int first_ = 0;
    int count_ = 0;
    bool shown_ = false;
    bool lastAtEvent_ = false;
    bool lastWasClick_ = false;
};
