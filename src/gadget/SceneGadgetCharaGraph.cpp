/*
 * Keeps the list of an event's standing portraits and animates it once a frame. showPortrait and
 * dismissAll only set each portrait's side and whether it is entering. drawPortraits eases x and
 * alpha toward the targets that follow from those, removes portraits that have left the screen and
 * draws the rest. The tone comes from the picture of a linked background. The blink phase comes
 * from a shared frame counter, shifted by list position.
 */
#include "gadget/SceneGadgetCharaGraph.h"

#include "data/GadgetTableSet.h"
#include "gadget/SceneGadgetBackground.h"
#include "gfx/ManagerGraphics.h"

#include <algorithm>
#include <cmath>

namespace {
// Each side has a shown x and a gone x. A new portrait on the right starts at 710, past its gone
// place at 660.
constexpr double kLeftShown = -45, kLeftGone = -200, kLeftStart = -200;
constexpr double kRightShown = 495, kRightGone = 660, kRightStart = 710;
constexpr int kBodyTop = -75;

// Moves value a divisor-th of the way to target; within one unit it arrives, so that a fade ends
// at full alpha and a slide ends exactly on its place.
double easeTowards(double value, double target, double divisor) {
    // Easing 253 toward 255 with divisor 4 gives 253.5, then 253.875, then 254.16. That is within
    // one unit, so it snaps to exactly 255.
    double next = value + (target - value) / divisor;
    return std::abs(target - next) < 1 ? target : next;
}
} // namespace

void SceneGadgetCharaGraph::reset() {
    portraits_.clear();
    frameCounter_ = 0;
    brightness = red = green = blue = 255;
}

void SceneGadgetCharaGraph::showPortrait(int chara, int face, int side) {
    // Characters 0 and −1 are ignored.
    if (chara == 0 || chara == -1) return;
    // Any other side value becomes 0, which means choose the side automatically.
    if (side != kLeft && side != kRight) side = 0;

    auto shown = std::find_if(portraits_.begin(), portraits_.end(),
                              [chara](const Portrait& p) { return p.chara == chara; });
    // A portrait already in the list is set entering again, so one that was sliding out comes
    // back. It then sends out only the first other portrait found on its side.
    if (shown != portraits_.end()) {
        shown->face = face;
        shown->entering = true;
        if (side != 0) shown->side = side;
        for (Portrait& other : portraits_) {
            if (&other != &*shown && other.side == shown->side) {
                other.entering = false;
                break;
            }
        }
        return;
    }

    // An automatic side is opposite the last portrait added, and right when the list is empty.
    if (side == 0) side = !portraits_.empty() && portraits_.back().side == kRight ? kLeft : kRight;
    for (Portrait& other : portraits_)
        if (other.side == side) other.entering = false;
    Portrait added;
    added.chara = chara;
    added.face = face;
    added.side = side;
    added.entering = true;
    added.alpha = 0;
    added.x = side == kLeft ? kLeftStart : kRightStart;
    portraits_.push_back(added);
}

void SceneGadgetCharaGraph::dismissAll() {
    for (Portrait& p : portraits_) p.entering = false;
}

void SceneGadgetCharaGraph::eraseAll() {
    portraits_.clear();
}

int SceneGadgetCharaGraph::sideOf(int chara) const {
    for (const Portrait& p : portraits_)
        if (p.chara == chara) return p.side;
    return 0;
}

int SceneGadgetCharaGraph::blinkStep(int tick) {
    // Within the cycle, ticks 0 to 3 and 11 to 13 give half closed and 4 to 10 give closed. Any
    // other tick, including a negative one, gives open.
    if (tick < 0) return 0;
    if (tick <= 3) return 1;
    if (tick <= 10) return 2;
    if (tick <= 13) return 1;
    return 0;
}

void SceneGadgetCharaGraph::applyTone() {
    // The tone is reset every frame, so a picture out of range or a tone value outside 1 to 3
    // leaves the portraits neutral.
    brightness = red = green = blue = 255;
    if (!toneBackground_ || !tables_) return;
    const int picture = toneBackground_->current();
    if (picture < 1 || picture >= static_cast<int>(tables_->imageBackground.size())) return;
    switch (tables_->imageBackground[static_cast<size_t>(picture)].portraitTone) {
    case 1:
        brightness = 245, red = 255, green = 235, blue = 235; // warm
        break;
    case 2:
        brightness = 245, red = 235, green = 235, blue = 255; // cool
        break;
    case 3:
        brightness = red = green = blue = 245; // dim
        break;
    default:
        break;
    }
}

void SceneGadgetCharaGraph::drawPortraits() {
    // 6000 is 25 blink cycles of 240, so the blink phase does not jump when the counter wraps.
    frameCounter_ = (frameCounter_ + 1) % kFrameWrap;
    // Without a tone background, portraits neither move nor fade nor get removed, and nothing is
    // drawn.
    if (!toneBackground_) return;
    applyTone();

    int position = 0;
    for (auto it = portraits_.begin(); it != portraits_.end();) {
        Portrait& p = *it;
        double target =
            p.side == kLeft ? (p.entering ? kLeftShown : kLeftGone) : (p.entering ? kRightShown : kRightGone);
        p.x = easeTowards(p.x, target, 3);
        // A right portrait reaches exactly 660 because easing snaps to it. On the left, x has to
        // pass below −198 first. The portrait is erased before it is drawn and before position is
        // counted.
        if (!p.entering &&
            ((p.side == kLeft && p.x < kLeftGone + 2) || (p.side != kLeft && p.x >= kRightGone))) {
            it = portraits_.erase(it);
            continue;
        }
        // Portraits fade in with divisor 4 and fade out twice as fast, with divisor 2.
        p.alpha = p.entering ? easeTowards(p.alpha, 255, 4) : easeTowards(p.alpha, 0, 2);
        drawPortrait(p, position, static_cast<int>(p.alpha));
        // Position counts only portraits that are drawn. The second one, at position 1, blinks 120
        // frames after the first.
        ++position;
        ++it;
    }
    if (graphics_) {
        // Blend and brightness go back to neutral so that later draws by other gadgets are not
        // tinted.
        graphics_->setBlend(BlendMode::None, 0);
        graphics_->setBrightness(255, 255, 255);
    }
}

void SceneGadgetCharaGraph::drawPortrait(const Portrait& portrait, int position, int alpha) {
    if (!graphics_ || !tables_) return;
    // kHiddenFace, and any face outside 1 to 49, hides the whole portrait, body included.
    if (portrait.face == kHiddenFace || portrait.face < 1 || portrait.face >= kFaceCount) return;
    if (portrait.chara < 0 || portrait.chara >= static_cast<int>(tables_->eventChara.size())) return;
    const int tatie = tables_->eventChara[static_cast<size_t>(portrait.chara)].portrait;
    if (tatie < 1 || tatie >= static_cast<int>(tables_->imageCharaTatie.size())) return;
    const TatieSlot& slot = graphics_->loadTatie(tatie);
    if (!slot.loaded || slot.body <= 0) return;

    const double x = slot.offsetX + portrait.x;
    const double y = kBodyTop - slot.offsetY;
    graphics_->setBlend(BlendMode::Alpha, alpha);
    // Each channel is scaled by brightness. For the warm tone, green is 245 × 235 / 255 = 225.
    graphics_->setBrightness(brightness * red / 255, brightness * green / 255, brightness * blue / 255);
    const int size = Graphics11CharaTatie::kBodySize;
    graphics_->drawStretched(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + size,
                             static_cast<int>(y) + size, slot.body, true);

    // Face parts over a half-transparent body would show the body through them: only once opaque.
    if (alpha < 255) return;
    const ImageCharaTatieFaceRecord& face = tables_->imageCharaTatieFace[static_cast<size_t>(portrait.face)];
    // This keeps the mouth frame in 0 to 2 even when mouthBase is negative. For example, −7 gives
    // (−2 + 3) % 3 = 1.
    const int mouthFrame = ((face.mouthBase + 5) % 3 + 3) % 3;
    // For example, at frame 0 the portrait at position 1 is at tick 120 of the blink cycle.
    const int tick = (frameCounter_ + kBlinkShift * position) % kBlinkCycle;
    graphics_->drawTatieFace(slot, portrait.face, mouthFrame, blinkStep(tick), static_cast<int>(x),
                             static_cast<int>(y), 1.0);
}
