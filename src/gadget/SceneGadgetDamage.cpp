/*
 * Floating numbers shown over the battle field. addNumber queues an entry and ageNumbers counts
 * each entry's timer down and drops it at zero. drawNumbers fades each entry with its timer. The
 * points kind is drawn as text that drifts upward. Every other kind is drawn as digit images from
 * a number font chosen by kind, and each digit bounces into place after the digit to its left.
 */
#include "gadget/SceneGadgetDamage.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "gfx/ManagerGraphics.h"

#include <algorithm>
#include <cstdint>

namespace {
// Drops onto 1 and bounces back three times, each bounce smaller (u and the result 0 … 1).
double bounceOut(double u) {
    constexpr double n = 7.5625, d = 2.75;
    // This is a piecewise parabola that runs from 0 at u = 0 to exactly 1 at u = 1. At u = 1 the
    // last branch gives 7.5625 × (0.375 / 2.75)² + 0.984375 = 1.
    if (u < 1 / d) return n * u * u;
    if (u < 2 / d) {
        u -= 1.5 / d;
        return n * u * u + 0.75;
    }
    if (u < 2.5 / d) {
        u -= 2.25 / d;
        return n * u * u + 0.9375;
    }
    u -= 2.625 / d;
    return n * u * u + 0.984375;
}
} // namespace

void SceneGadgetDamage::reset() {
    imageGroup = kImageGroup;
    entries_.clear();
}

void SceneGadgetDamage::addNumber(double x, double y, int value, int kind, int extra, int scale) {
    Entry entry;
    entry.x = x;
    entry.y = y;
    entry.value = value;
    entry.kind = kind;
    entry.extra = extra;
    entry.scale = scale;
    entries_.push_back(entry);
}

void SceneGadgetDamage::ageNumbers() {
    for (Entry& e : entries_) --e.timer;
    // Every call takes one frame off each entry, and entries at zero or below are dropped in the
    // same pass.
    std::erase_if(entries_, [](const Entry& e) { return e.timer <= 0; });
}

std::string SceneGadgetDamage::pointsText(int value) {
    // The value is written with %d through SafeFormat, followed by the fixed suffix.
    return SafeFormat::toString("%d点", {value});
}

int SceneGadgetDamage::numberFont(int kind) {
    // Kinds 0 and 3 use font 6, kind 1 uses font 8 and kind 4 uses font 7. Any other kind returns
    // 0, and drawDigits then draws nothing.
    switch (kind) {
    case 0:
    case 3:
        return 6;
    case 1:
        return 8;
    case 4:
        return 7;
    default:
        return 0;
    }
}

double SceneGadgetDamage::digitRise(int timer, int digit) {
    // t counts the frames since this digit started, and each digit to the right starts kDigitDelay
    // frames later. At t = 22 the rise is 1 + 7/15 ≈ 1.47 digit heights.
    const int t = kLife - (timer + kDigitDelay * digit);
    if (t < 0) return -1;
    if (t <= 15) return bounceOut(t / 15.0);
    if (t <= 30) return 1 + (t - 15) / 15.0;
    return 2;
}

void SceneGadgetDamage::drawNumbers() {
    if (!graphics_) return;
    ManagerGraphics& g = *graphics_;
    g.loadImageGroup(imageGroup);
    for (const Entry& entry : entries_) {
        // Alpha stays at 255 until the timer drops to 7, then falls off. A timer of 3 gives 102.
        const int alpha = static_cast<int>(std::min(255.0, entry.timer * 255 / 7.5));
        if (entry.kind == kPointsKind) {
            g.setBlend(BlendMode::Alpha, alpha);
            g.textColor = 0xFFE600; // (255, 230, 0)
            g.x1 = static_cast<int>(entry.x - 16);
            // The text starts 90 pixels above y and drifts up another 30 over the entry's life.
            g.y1 = static_cast<int>(entry.y - 90 - (1 - entry.timer / static_cast<double>(kLife)) * 30);
            g.drawText(kPointsFont, pointsText(entry.value));
            // The text colour goes back to white so later text is not drawn yellow.
            g.textColor = 0xFFFFFF;
        } else {
            drawDigits(entry, alpha);
        }
    }
    g.setBlend(BlendMode::None, 0);
}

void SceneGadgetDamage::drawDigits(const Entry& entry, int alpha) {
    const int font = numberFont(entry.kind);
    if (font == 0) return;
    ManagerGraphics& g = *graphics_;
    g.loadNumberFont(font);
    const GadgetTableSet* tables = g.tables();
    if (!tables) return;
    const FontNumberRecord& record = tables->fontNumber[static_cast<size_t>(font)];
    if (!record.valid) return;

    // The font has no minus sign and the field is nine digits wide.
    int64_t value = entry.value < 0 ? -static_cast<int64_t>(entry.value) : entry.value;
    value = std::min<int64_t>(value, 999'999'999);
    int digits[kMaxDigits + 1];
    int count = 0;
    // The do-while records one digit even for 0. Digits are stored least significant first, and at
    // most kMaxDigits of them.
    do {
        digits[count++] = static_cast<int>(value % 10);
        value /= 10;
    } while (value > 0 && count < kMaxDigits);

    // A scale of 0 or less is treated as 1.
    const int scale = std::max(entry.scale, 1);
    const double spacing = kDigitSpacing * scale;
    const double width = record.digitWidth * scale, height = record.digitHeight * scale;
    const double left = entry.x - spacing * count / 2; // centred on x
    g.setBlend(BlendMode::Alpha, alpha);
    g.setBrightness(255, 255, 255);
    for (int i = 0; i < count; ++i) {
        const double rise = digitRise(entry.timer, i);
        // Digits whose turn has not come yet are skipped, so the number appears from left to
        // right.
        if (rise < 0) continue;
        const int digit = digits[count - 1 - i];
        const int x = static_cast<int>(left + spacing * i);
        const int y = static_cast<int>(entry.y - rise * height);
        g.drawStretched(x, y, x + static_cast<int>(width), y + static_cast<int>(height),
                        record.digitHandles[static_cast<size_t>(digit)], true);
    }
}
