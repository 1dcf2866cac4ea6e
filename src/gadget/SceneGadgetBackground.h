#pragma once
#include "gadget/SceneGadgetBase.h"

// The picture numbers and phase timers of a layer that switches pictures with a transition.
// Shared by the backgrounds and the event pictures, which differ only in how they draw.
struct PictureSwitch {
    static constexpr double kCoverLength = 30;
    static constexpr double kHoldLength = 20;
    static constexpr double kUncoverLength = 10;

    int current = 0;
    int previous = 0;
    int mode = 0; // 0 instant, 1 tiled wipe, 2 cross-fade
    double coverTimer = 0, holdTimer = 0, uncoverTimer = 0;
    double coverLength = kCoverLength, holdLength = kHoldLength, uncoverLength = kUncoverLength;

    // Starts the switch to picture n. Returns the picture whose image is no longer needed (the
    // one shown before the previous one), 0 when there is none; false when n is already shown.
    bool show(int n, int transition, int keep, int& release);
    // One frame: the first timer that still runs, in the order cover, hold, uncover, goes down.
    void advance();
    void clear();
};

// A full-screen background layer (ImageBackground pictures) with its three transitions.
class SceneGadgetBackground : public SceneGadgetBase {
  public:
    static constexpr int kImageGroup = 14;
    static constexpr int kTileSize = 32;
    static constexpr int kTileColumns = 40;
    static constexpr int kTileRows = 22;
    static constexpr int kTileTop = (720 - kTileRows * kTileSize) / 2;
    // Image records of the wipe pattern: 2 … 13 cover (13 fully covered), 14 … 25 uncover.
    static constexpr int kFirstCoverFrame = 2;
    static constexpr int kFullCoverFrame = 13;
    static constexpr int kFirstUncoverFrame = 14;
    static constexpr int kLastUncoverFrame = 25;

    void reset() override;

    // Picture n (0 = none) with transition 0 (instant), 1 (tiled wipe) or 2 (cross-fade); any
    // other transition switches at once. Showing the current picture again changes nothing.
    void show(int n, int transition);
    // Advances the transition by one frame and draws the layer.
    void drawBackground(bool resetDrawState);

    int current() const { return state_.current; }
    int previous() const { return state_.previous; }
    const PictureSwitch& state() const { return state_; }

    // How far tile (row, column) has got in a sweep of length T with t frames left: 0 when it
    // has not started, 1 when done; the sweep runs diagonally from the top-left corner.
    static double sweep(double length, double left, int row, int column);
    // The pattern frame (Image record) of a tile at progress p while covering and uncovering.
    static int coverFrame(double p);
    static int uncoverFrame(double p);

    // A picture that stays loaded when it leaves the screen (0: none).
    int keepPicture = 0;

  private:
    void drawPicture(int picture);
    void drawTiles(double length, double left, bool covering);
    void release(int picture);

    PictureSwitch state_;
};
