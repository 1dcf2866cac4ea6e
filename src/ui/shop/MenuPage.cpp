/*
 * Drawing and sound helpers shared by the menu pages. Each one works through the context that
 * attach stores, so attach must run before any page draws. Plates and bars combine the box helper
 * in the menu palette, while faces and dot sprites are looked up through the graphics manager.
 */
#include "ui/shop/MenuPage.h"

#include "data/GadgetTableSet.h"
#include "gfx/ManagerGraphics.h"
#include "sound/SoundSet.h"

#include <algorithm>

void MenuPage::playSe(int se) const {
    // Without a sound set the call is silent.
    if (ctx_.sound) ctx_.sound->se.play(se, 1.0);
}

void MenuPage::drawLabel(int x, int y, const char* text, uint32_t colour, int font) const {
    ManagerGraphics& g = *ctx_.graphics;
    g.x1 = x;
    g.y1 = y;
    g.textColor = colour;
    g.drawText(font, text);
}

void MenuPage::drawBox(int left, int top, int right, int bottom, uint32_t colour, bool filled) const {
    ctx_.graphics->drawBox(left, top, right, bottom, colour, filled);
}

void MenuPage::plate(PartsOfMouseTarget& t, int left, int top, int right, int bottom, bool focused) const {
    t.layOut(left, top, right, bottom);
    const bool lit = focused || t.hovered;
    // Filled first, then outlined, so the ink frame stays on top of the fill.
    drawBox(left, top, right, bottom, lit ? kHoney : kNightLight, true);
    drawBox(left, top, right, bottom, kInk, false);
}

void MenuPage::bar(int left, int top, int width, int height, int value, int maximum, uint32_t colour) const {
    drawBox(left, top, left + width, top + height, kInk, true);
    // A maximum of zero or less draws only the empty frame.
    if (maximum > 0) {
        // Computed in 64 bits to keep value times width from overflowing, then clamped to the bar.
        // For example, 50 of 200 on a 74-pixel bar fills 18 pixels, and values over the maximum
        // fill it all.
        const int64_t filled = std::clamp<int64_t>(int64_t{value} * width / maximum, 0, width);
        if (filled > 0) drawBox(left, top, left + static_cast<int>(filled), top + height, colour, true);
    }
    drawBox(left, top, left + width, top + height, kDim, false);
}

void MenuPage::drawFace(int charaId, int left, int top, int size) const {
    ManagerGraphics& g = *ctx_.graphics;
    const int handle = g.faceHandle(charaId, 1);
    if (handle > 0) g.drawStretched(left, top, left + size, top + size, handle, true);
}

void MenuPage::drawDot(int charaId, int left, int top, int size) const {
    // The unit id and its dot sprite are both checked against their tables, so a missing sprite
    // draws nothing.
    if (charaId < 0 || static_cast<size_t>(charaId) >= ctx_.tables->eventChara.size()) return;
    const EventCharaRecord& ev = ctx_.tables->eventChara[static_cast<size_t>(charaId)];
    if (!ev.valid || ev.dotSprite <= 0 ||
        static_cast<size_t>(ev.dotSprite) >= ctx_.tables->imageCharaDot.size())
        return;
    ManagerGraphics& g = *ctx_.graphics;
    const int handle = g.dotHandle(ev.dotSprite, 0, 0);
    if (handle > 0) g.drawStretched(left, top, left + size, top + size, handle, true);
}
