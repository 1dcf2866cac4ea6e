/*
 * Switches full-screen background pictures with one of three transitions and draws them.
 * PictureSwitch keeps the current and previous picture numbers and three phase timers. Calling
 * show starts a switch and frees the image that falls out of use. drawBackground then advances the
 * timers by one frame and picks what to draw from the mode and the first timer still running. The
 * tiled wipe draws a grid of pattern frames whose progress is staggered across the tiles.
 */
#include "gadget/SceneGadgetBackground.h"

#include "gfx/ManagerGraphics.h"

#include <algorithm>
#include <array>

bool PictureSwitch::show(int n, int transition, int keep, int& release) {
    release = 0;
    // Asking for the picture already shown restarts no timers and frees nothing.
    if (n == current) return false;
    coverTimer = coverLength;
    holdTimer = holdLength;
    uncoverTimer = uncoverLength;
    // After showing A, then B, then C, picture A falls out here, unless it is keepPicture. B
    // becomes previous and C becomes current.
    if (previous != keep) release = previous;
    previous = current;
    current = n;
    // Any transition other than 1 or 2 falls back to mode 0, which zeroes all three timers so the
    // switch is immediate.
    mode = transition == 1 || transition == 2 ? transition : 0;
    if (mode == 0) coverTimer = holdTimer = uncoverTimer = 0;
    // A cross-fade runs on the cover timer alone.
    if (mode == 2) holdTimer = uncoverTimer = 0;
    return true;
}

void PictureSwitch::advance() {
    // Only one timer goes down per frame, so the phases run one after another, by default 30, then
    // 20, then 10 frames.
    if (coverTimer > 0)
        coverTimer = std::max(0.0, coverTimer - 1);
    else if (holdTimer > 0)
        holdTimer = std::max(0.0, holdTimer - 1);
    else if (uncoverTimer > 0)
        uncoverTimer = std::max(0.0, uncoverTimer - 1);
}

void PictureSwitch::clear() {
    current = previous = mode = 0;
    coverTimer = holdTimer = uncoverTimer = 0;
}

namespace {
// Upper bounds of the in-between progress steps; a tile beyond the last one is (un)covered.
constexpr std::array<double, 10> kSweepSteps{0.08, 0.17, 0.25, 0.33, 0.42, 0.5, 0.58, 0.67, 0.75, 0.83};

// For example, p = 0.3 first fits under 0.33, at index 3, so a cover tile gets frame 2 + 1 + 3 =
// 6. When p ≤ 0 it gets first, and when p > 0.83 it gets last.
int stepFrame(double p, int first, int last) {
    if (p <= 0) return first;
    for (size_t s = 0; s < kSweepSteps.size(); ++s)
        if (p <= kSweepSteps[s]) return first + 1 + static_cast<int>(s);
    return last;
}
} // namespace

void SceneGadgetBackground::reset() {
    imageGroup = kImageGroup;
    // Both pictures are freed before clear zeroes their numbers, including keepPicture if it is on
    // screen.
    release(state_.current);
    release(state_.previous);
    state_.clear();
}

void SceneGadgetBackground::show(int n, int transition) {
    int unused = 0;
    // release ignores 0, so a switch that frees nothing does no work.
    if (state_.show(n, transition, keepPicture, unused)) release(unused);
}

double SceneGadgetBackground::sweep(double length, double left, int row, int column) {
    const double half = length / 2;
    // The delay grows down each column and then across the columns, up to almost half the length.
    // With length 30 and 15 frames left, tile (0, 0) has p = (30 − 15 − 0) / 15 = 1. The last
    // tile, with a delay of about 14.98, only reaches 1 when no frames are left.
    const double delay = (row + kTileRows * column) / static_cast<double>(kTileRows * kTileColumns) * half;
    return (length - left - delay) / half;
}

int SceneGadgetBackground::coverFrame(double p) {
    return stepFrame(p, kFirstCoverFrame, kFullCoverFrame);
}

int SceneGadgetBackground::uncoverFrame(double p) {
    return stepFrame(p, kFirstUncoverFrame, kLastUncoverFrame);
}

void SceneGadgetBackground::drawBackground(bool resetDrawState) {
    // The timers advance even without graphics, so a transition still finishes when nothing is
    // drawn.
    state_.advance();
    if (!graphics_) return;
    if (resetDrawState) graphics_->resetDrawState();
    graphics_->loadImageGroup(imageGroup);

    if (state_.mode == 2) {
        // With a cover timer of 15, c is 0.5, so the outgoing and incoming pictures are each drawn
        // at alpha 127.
        const double c = state_.coverTimer / PictureSwitch::kCoverLength;
        if (c > 0) {
            graphics_->setBlend(BlendMode::Alpha, static_cast<int>(c * 255));
            drawPicture(state_.previous);
        }
        graphics_->setBlend(BlendMode::Alpha, static_cast<int>((1 - c) * 255));
        drawPicture(state_.current);
    } else if (state_.coverTimer > 0) {
        drawPicture(state_.previous);
        drawTiles(PictureSwitch::kCoverLength, state_.coverTimer, true);
    } else if (state_.holdTimer > 0) {
        drawTiles(PictureSwitch::kCoverLength, 0, true);
    } else if (state_.uncoverTimer > 0) {
        drawPicture(state_.current);
        drawTiles(PictureSwitch::kUncoverLength, state_.uncoverTimer, false);
    } else {
        drawPicture(state_.current);
    }
    graphics_->setBlend(BlendMode::None, 0);
}

void SceneGadgetBackground::drawPicture(int picture) {
    graphics_->drawBackground(picture);
}

void SceneGadgetBackground::drawTiles(double length, double left, bool covering) {
    // Tile drawing moves the shared pen position, so it is saved here and restored at the end for
    // later draws.
    const int savedX = graphics_->x1, savedY = graphics_->y1;
    for (int column = 0; column < kTileColumns; ++column) {
        for (int row = 0; row < kTileRows; ++row) {
            double p = sweep(length, left, row, column);
            int frame = covering ? coverFrame(p) : uncoverFrame(p);
            // Covering tiles fade in with their progress; uncovering ones fade with the timer.
            double alpha = covering ? std::clamp(p, 0.0, 1.0) : left / PictureSwitch::kUncoverLength;
            // Cover tiles that have not started yet have p ≤ 0, and so alpha 0, and are skipped.
            if (alpha <= 0) continue;
            // The pattern pictures are drawn for plain alpha blending: dark tiles over the picture.
            graphics_->setBlend(BlendMode::Alpha, static_cast<int>(alpha * 255));
            graphics_->x1 = column * kTileSize;
            // Rows start at kTileTop, (720 − 22·32) / 2 = 8, which centres the 704-pixel grid
            // vertically.
            graphics_->y1 = kTileTop + row * kTileSize;
            graphics_->drawImage(frame);
        }
    }
    graphics_->x1 = savedX;
    graphics_->y1 = savedY;
}

void SceneGadgetBackground::release(int picture) {
    // Picture 0 means none. Numbers outside 1 to kBackgroundCount − 1 are ignored.
    if (graphics_ && picture >= 1 && picture < Graphics04Background::kBackgroundCount)
        graphics_->releaseBackgrounds(picture);
}
