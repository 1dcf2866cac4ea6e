/*
 * Draws each shop navigation line. Inside drawEntry a line first slides in from the left to
 * kRestX, and only then eases vertically to its row. It then takes its colours from its style and
 * draws a backing strip sized from the text length, followed by the text with a one-pixel outline.
 * Fading in and out is derived from the line's remaining life. beginStep loads the picture group
 * and resets the draw state once per frame, before the base class walks the lines.
 */
#include "gadget/SceneGadgetScrollMessageQueue.h"

#include "data/GadgetTableSet.h"
#include "gfx/ManagerGraphics.h"

#include <array>

namespace {
constexpr uint32_t rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}
} // namespace

void SceneGadgetScrollMessageQueue::reset() {
    SceneGadgetScrollMessageQueueBase::reset();
    imageGroup = kImageGroup;
    textColour_ = outlineColour_ = 0xFFFFFF;
}

bool SceneGadgetScrollMessageQueue::styleColours(int style, uint32_t& text, uint32_t& outline) {
    switch (style) {
    case 1:
        text = rgb(255, 255, 155), outline = rgb(255, 200, 100);
        return true;
    case 2:
        text = rgb(255, 125, 125), outline = rgb(255, 155, 155);
        return true;
    case 3:
        text = rgb(155, 255, 155), outline = rgb(188, 255, 188);
        return true;
    case 4:
        text = rgb(215, 215, 255), outline = rgb(155, 188, 255);
        return true;
    case 5:
        text = rgb(155, 255, 255), outline = rgb(100, 200, 255);
        return true;
    case 6:
        text = outline = rgb(255, 255, 255);
        return true;
    default:
        return false;
    }
}

// Integer division stalls near the target, so the extra unit guarantees progress. From -500
// towards 50 the steps are -500 → -445 → -444, and from 45 the next value is 46.
int SceneGadgetScrollMessageQueue::easeTowards(int value, int target) {
    value += (target - value) / 10;
    if (value < target) ++value;
    if (value > target) --value;
    return value;
}

void SceneGadgetScrollMessageQueue::beginStep() {
    if (!graphics_) return;
    graphics_->loadImageGroup(imageGroup);
    graphics_->resetDrawState();
}

void SceneGadgetScrollMessageQueue::drawEntry(Entry& entry) {
    // Moving is part of drawing: a entry moves only on the frames it is shown.
    if (entry.x != kRestX)
        entry.x = easeTowards(entry.x, kRestX);
    else
        entry.y = easeTowards(entry.y, kLineHeight * entry.lineIndex + kTop);

    // The colours are members, so a line with an unknown style is drawn in the colours of the line
    // drawn before it.
    styleColours(entry.style, textColour_, outlineColour_);
    if (!graphics_) return;
    ManagerGraphics& g = *graphics_;

    int stripAlpha = -1, textAlpha = -1; // -1: drawn without blending
    // The line fades in over its first 30 frames of life and out over its last 30. At life 285 the
    // strip alpha is 15*200/30 = 100 and the text alpha is 127; between lives 30 and 270 there is
    // no blending.
    if (entry.life > kLife - 30) {
        stripAlpha = (kLife - entry.life) * 200 / 30;
        textAlpha = (kLife - entry.life) * 255 / 30;
    } else if (entry.life < 30) {
        stripAlpha = entry.life * 200 / 30;
        textAlpha = entry.life * 255 / 30;
    }
    auto blend = [&g](int alpha) {
        if (alpha < 0)
            g.setBlend(BlendMode::None, 0);
        else
            g.setBlend(BlendMode::Alpha, alpha);
    };

    const GadgetTableSet* tables = tables_ ? tables_ : g.tables();
    if (tables) {
        blend(stripAlpha);
        g.handle = tables->image[kStripImage].handle;
        g.x1 = entry.x - 5;
        g.y1 = entry.y;
        // The strip is 11.5 px per byte of text and starts 5 px left of it; a 20-byte line gets a
        // 230 px strip.
        g.x2 = g.x1 + static_cast<int>(11.5 * static_cast<double>(entry.text.size()));
        g.y2 = entry.y + kLineHeight;
        if (g.handle > 0) g.drawCurrent();
    }

    blend(textAlpha);
    // The outline: the text in the outline colour one pixel off in the four directions.
    static constexpr std::array<std::array<int, 2>, 4> kAround{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    g.textColor = outlineColour_;
    for (const auto& d : kAround) {
        g.x1 = entry.x + d[0];
        g.y1 = entry.y + d[1];
        g.drawText(kFont, entry.text);
    }
    g.textColor = textColour_;
    g.x1 = entry.x;
    g.y1 = entry.y;
    g.drawText(kFont, entry.text);
    g.setBlend(BlendMode::None, 0);
}
