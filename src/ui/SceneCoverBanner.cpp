/*
 * Turns the three phase timers into what a banner draws: band height, text alpha and veil alpha.
 * stepPhases is the only method here that advances the timers. Every draw helper passes its alpha
 * through setAlpha, which multiplies it by the scene's fade alpha, so a banner fades along with
 * its scene.
 */
#include "ui/SceneCoverBanner.h"

#include "data/GadgetTableSet.h"
#include "gfx/ManagerGraphics.h"

#include <algorithm>

// Every command is claimed. The tick closes the cover only once outLeft is at or below zero.
// Commands 3 and 8 halve the remaining hold: 180 becomes 90, and a second one makes it 45.
bool SceneCoverBanner::handleCommand(int command) {
    if (command == 0 && outLeft <= 0) close();
    if (command == 3 || command == 8) holdLeft /= 2;
    return true;
}

double SceneCoverBanner::bandHeight() const {
    // inLength 60 with inLeft 30 gives a band 360 high.
    if (inLeft > 0) return (inLength - inLeft) * kScreenHeight / inLength;
    if (holdLeft > 0) return kScreenHeight;
    // The going-away height is measured against a fixed 30 frames, not outLength: outLeft 15 gives
    // 360.
    return outLeft * kScreenHeight / 30;
}

// Unlike bandHeight, it counts down first, so the first frame of coming in already shows a band:
// inLength 60 gives 12 pixels. scroll grows on every frame after the coming in, including after
// the going away ends.
double SceneCoverBanner::stepPhases() {
    if (inLeft > 0) {
        inLeft -= 1;
        return (inLength - inLeft) * kScreenHeight / inLength;
    }
    scroll += 10;
    if (holdLeft > 0) {
        holdLeft -= 1;
        return kScreenHeight;
    }
    // outLeft stops at 0, so once the cover has gone away the band keeps a height of 0.
    outLeft = std::max(0.0, outLeft - 1);
    return outLeft * kScreenHeight / 30;
}

double SceneCoverBanner::textAlpha() const {
    if (inLeft > 0) return 0;
    // 15 frames into the hold gives 0.5.
    if (holdLeft > 0) return std::min(1.0, (holdLength - holdLeft) / 30);
    // An outLength of 0 gives 0 instead of dividing by zero.
    return outLength > 0 ? std::clamp(outLeft / outLength, 0.0, 1.0) : 0.0;
}

double SceneCoverBanner::phaseAlpha() const {
    if (inLeft > 0) return inLength > 0 ? (inLength - inLeft) / inLength : 1.0;
    if (holdLeft > 0) return 1.0;
    return outLength > 0 ? std::clamp(outLeft / outLength, 0.0, 1.0) : 0.0;
}

void SceneCoverBanner::beginDraw() {
    ManagerGraphics& g = *ctx_.graphics;
    g.resetDrawState();
    g.originX = g.originY = 0;
    g.textScale = 1.0;
    setAlpha(1.0);
}

void SceneCoverBanner::setAlpha(double alpha) {
    // alpha 0.5 with a scene fade of 0.8 gives 102.
    ctx_.graphics->setBlend(BlendMode::Alpha,
                            static_cast<int>(std::clamp(alpha, 0.0, 1.0) * param_->drawAlpha * 255));
}

void SceneCoverBanner::drawBand(int image, double height) {
    // A height of zero or less, or an image number outside the image table, draws nothing.
    if (height <= 0 || image < 0 || image >= static_cast<int>(ctx_.tables->image.size())) return;
    ManagerGraphics& g = *ctx_.graphics;
    g.handle = ctx_.tables->image[static_cast<size_t>(image)].handle;
    if (g.handle <= 0) return;
    // Height 300 gives a half of 150, so the band runs from y 210 to 510.
    int half = static_cast<int>(height / 2);
    g.x1 = 0;
    g.x2 = kScreenWidth;
    g.y1 = kScreenHeight / 2 - half;
    g.y2 = kScreenHeight / 2 + half;
    setAlpha(1.0);
    g.drawCurrent();
}

void SceneCoverBanner::drawPicture(int image, int x, int y, double alpha) {
    if (alpha <= 0) return;
    ManagerGraphics& g = *ctx_.graphics;
    setAlpha(alpha);
    g.x1 = x;
    g.y1 = y;
    g.drawImage(image);
}

void SceneCoverBanner::drawBlackScreen(double alpha) {
    if (alpha <= 0) return;
    setAlpha(alpha);
    ctx_.graphics->drawBox(0, 0, kScreenWidth, kScreenHeight, 0x000000, true);
}

void SceneCoverBanner::drawLine(int font, std::string_view text, int x, int y, double scale, double alpha) {
    // An alpha of zero or less, or an empty text, draws nothing.
    if (alpha <= 0 || text.empty() || text == "-") return;
    ManagerGraphics& g = *ctx_.graphics;
    setAlpha(alpha);
    g.textColor = 0xFFFFFF;
    g.drawScale = scale;
    g.x1 = x;
    g.y1 = y;
    g.drawText(font, text);
    // The scale goes back to 1 so it does not carry into later text.
    g.drawScale = 1.0;
}
