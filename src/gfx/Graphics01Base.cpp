/*
 * Implements the operations on the shared draw state. initialise fills two easing tables. Every
 * rectangle draw shifts each edge by an eased displacement taken from easeStep, edgeOffset and the
 * per-edge curve choice, then adds the origin. Callers set x1..y2, handle, the offsets and
 * easeStep, call a draw method, and call resetDrawState to return easing, blending, brightness and
 * colours to their defaults. The primitives forward to the platform and do nothing when none is
 * attached.
 */
#include "gfx/Graphics01Base.h"

#include "data/GadgetTableSet.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// 1 - base^n to ten decimal places, never reaching 1: the slide-in never overshoots its place.
double easingValue(double base, int n) {
    // For the fast curve, 0.5^n drops below 5e-11 from n = 35, so rounding gives exactly 1 and the
    // cap takes over; the slow curve never reaches that within 100 entries.
    double value = std::round((1.0 - std::pow(base, n)) * 1e10) / 1e10;
    return std::min(value, 0.9999999999);
}
} // namespace

void Graphics01Base::initialise(GadgetTableSet* tables) {
    tables_ = tables;
    originX = originY = 0;
    // For example, easeFast[1] is 0.5 and easeSlow[1] is 0.2; entry 0 of both is 0, which means
    // the full offset.
    for (int n = 0; n < 100; ++n) {
        easeFast[static_cast<size_t>(n)] = easingValue(0.5, n);
        easeSlow[static_cast<size_t>(n)] = easingValue(0.8, n);
    }
}

int Graphics01Base::easedDisplacement(int edge) const {
    if (edge < 0 || edge > 3) return 0;
    // easeStep 0 and 1 both use entry 0. For example, offset 486 on the slow curve at easeStep 3
    // uses step 2, curve 0.36, and gives a displacement of 0.64*486 = 311 px. Steps past 100 stay
    // at the last entry.
    int step = std::clamp(static_cast<int>(easeStep) - 1, 0, 99);
    const auto& curve = edgeFastCurve[static_cast<size_t>(edge)] ? easeFast : easeSlow;
    return static_cast<int>((1.0 - curve[static_cast<size_t>(step)]) * edgeOffset[static_cast<size_t>(edge)]);
}

void Graphics01Base::drawCurrent() {
    if (!platform_) return;
    platform_->drawStretched(x1 + easedDisplacement(0) + originX, y1 + easedDisplacement(1) + originY,
                             x2 + easedDisplacement(2) + originX, y2 + easedDisplacement(3) + originY, handle,
                             true);
}

void Graphics01Base::resetDrawState() {
    easeStep = 0;
    edgeOffset = {};
    edgeFastCurve = {true, true, true, true};
    textColor = 0xFFFFFF;
    highlightColor = 0x9BFF90;
    drawScale = 1.0;
    if (platform_) {
        platform_->setBlend(BlendMode::None, 0);
        platform_->setBrightness(255, 255, 255);
    }
}

void Graphics01Base::drawImage(int k) {
    if (!tables_ || k < 0 || k >= static_cast<int>(tables_->image.size())) return;
    const ImageRecord& record = tables_->image[static_cast<size_t>(k)];
    handle = record.handle;
    x2 = x1 + record.cellWidth;
    y2 = y1 + record.cellHeight;
    drawCurrent();
}

void Graphics01Base::drawImageFlash(int k) {
    auto drawOnce = [this, k] {
        if (k == -1)
            drawCurrent();
        else
            drawImage(k);
    };
    // The additive copy is drawn three steps behind, so it trails the slide, and its brightness
    // drops as the slide advances. At easeStep 10 it uses step 7 and an alpha of 18*255/25 = 183.
    // The step is then restored, truncated to whole frames.
    if (easeStep < 30) {
        double startedAt = std::trunc(easeStep);
        easeStep = std::max(0.0, easeStep - 3);
        // Late in the slide (easeStep 28 and 29) the parameter would go below 0: no flash then.
        setBlend(BlendMode::Add, static_cast<int>((25 - easeStep) * 255 / 25));
        drawOnce();
        setBlend(BlendMode::None, 0);
        easeStep = startedAt;
    }
    drawOnce();
}

void Graphics01Base::drawClipped() {
    if (!platform_) return;
    int left = x1 + easedDisplacement(0) + originX, top = y1 + easedDisplacement(1) + originY;
    int right = x2 + easedDisplacement(2) + originX, bottom = y2 + easedDisplacement(3) + originY;
    // Both the drawn and the clip rectangles are moved by the origin. The source offset passed to
    // drawPart is how much of the picture's top-left is cut off; for example, left 90 with clip
    // 100 draws from source x 10.
    int visibleLeft = std::max(left, clipLeft + originX), visibleTop = std::max(top, clipTop + originY);
    int visibleRight = std::min(right, clipRight + originX),
        visibleBottom = std::min(bottom, clipBottom + originY);
    if (visibleRight <= visibleLeft || visibleBottom <= visibleTop) return;
    platform_->drawPart(visibleLeft, visibleTop, visibleLeft - left, visibleTop - top,
                        visibleRight - visibleLeft, visibleBottom - visibleTop, handle, true);
}

void Graphics01Base::drawEasedBox(uint32_t colour, bool filled) {
    drawBox(x1 + easedDisplacement(0), y1 + easedDisplacement(1), x2 + easedDisplacement(2),
            y2 + easedDisplacement(3), colour, filled);
}

void Graphics01Base::setBlinkAlpha(bool blink, double alpha, int frame) {
    if (!blink) {
        setBlend(BlendMode::Add, static_cast<int>(alpha * 100));
        return;
    }
    // The phase is kept in 0..119 even for negative frames. rise goes up from 0 to 1 over 60
    // frames and back down, so frame 30 or -30 gives alpha*100.
    int phase = ((frame % 120) + 120) % 120;
    double rise = phase < 60 ? phase / 60.0 : (120 - phase) / 60.0;
    setBlend(BlendMode::Add, static_cast<int>(alpha * 200 * rise));
}

void Graphics01Base::drawGlow(double alpha) {
    setBlend(BlendMode::Alpha, static_cast<int>(alpha * 200));
    drawCurrent();
    setBlend(BlendMode::Add, static_cast<int>(alpha * 100));
    drawCurrent();
    setBlend(BlendMode::None, 0);
}

int Graphics01Base::randomSplash() {
    // R(3) gives four equal outcomes; the last two both mean the third picture.
    int r = std::min(Random::R(3), 2);
    int& slot = splashHandle[static_cast<size_t>(r)];
    // A zero slot means the picture has not been loaded yet; any other value is reused on later
    // calls.
    if (slot == 0) slot = loadNumberedImage("resource\\effect_splash\\effect_splash_%02d.png", r);
    return slot;
}

void Graphics01Base::setBlend(BlendMode mode, int param) {
    if (platform_) platform_->setBlend(mode, std::clamp(param, 0, 255));
}

void Graphics01Base::setBrightness(int red, int green, int blue) {
    if (platform_) platform_->setBrightness(red, green, blue);
}

void Graphics01Base::drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    if (platform_ && handle > 0) platform_->drawStretched(x1, y1, x2, y2, handle, transparent);
}

void Graphics01Base::drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) {
    if (platform_) platform_->drawBox(x1, y1, x2, y2, colour, filled);
}

int Graphics01Base::loadNumberedImage(const char* pattern, int number) {
    if (!platform_) return -1;
    char path[128];
    // snprintf cuts any formatted path longer than 127 characters to fit the buffer.
    std::snprintf(path, sizeof path, pattern, number);
    return platform_->loadImage(path);
}

int Graphics01Base::loadNumberedImage(const char* pattern, int number, int second) {
    if (!platform_) return -1;
    char path[128];
    std::snprintf(path, sizeof path, pattern, number, second);
    return platform_->loadImage(path);
}

void Graphics01Base::releaseSlot(int32_t& slot) {
    if (slot == 0) return;
    if (platform_) platform_->deleteImage(slot);
    slot = 0;
}
