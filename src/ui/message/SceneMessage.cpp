/*
 * Draws the message window and its text for the shared message-scene logic. The window eases
 * horizontally toward a per-side target, and the skip button is laid out and drawn on it. The text
 * is revealed line by line through the graphics prefix helper, which also reports whether the
 * reveal has finished. A pulsing page mark then shows that the player may advance.
 */
#include "ui/message/SceneMessage.h"

#include "data/GadgetTableSet.h"
#include "gadget/ManagerGadget.h"
#include "gfx/ManagerGraphics.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSkipButtonWidth = 110, kSkipButtonHeight = 30;

} // namespace

int SceneMessage::windowTarget(int side) {
    if (side == 1) return 59;
    if (side == 2) return 159;
    return 109;
}

void SceneMessage::layOutSkipButton() {
    const int right = windowX + kWindowWidth - 24;
    skipButton_.layOut(right - kSkipButtonWidth, kWindowTop + 14, right, kWindowTop + 14 + kSkipButtonHeight);
    skipButton_.label = "スキップ";
    skipButton_.labelFont = kNameFont;
    // The label centred in the box: four full-width characters of the name font.
    const int advance = ctx_.tables->font[kNameFont].fullWidthAdvance;
    const int size = ctx_.tables->font[kNameFont].size;
    skipButton_.labelOffsetX = std::max(0, (kSkipButtonWidth - 4 * advance) / 2);
    skipButton_.labelOffsetY = std::max(0, (kSkipButtonHeight - size - 10) / 2); // glyph cells are size + 10
    skipButton_.drawAsBox = true;
    skipButton_.boxColour = 0x402030;
}

void SceneMessage::drawWindow() {
    const int target = windowTarget(windowSide);
    // The window eases by a fifth of the remaining distance, truncated toward zero. For example,
    // from 0 toward 109 it steps by 21. Within 4 pixels the division gives 0, so the single-pixel
    // steps below finish the approach.
    windowX -= (windowX - target) / 5;
    if (windowX < target) ++windowX;
    if (windowX > target) --windowX;

    ManagerGraphics& g = *ctx_.graphics;
    // An index past the image table leaves no record, and the window is simply not drawn.
    const ImageRecord* record = kWindowImage < static_cast<int>(ctx_.tables->image.size())
                                    ? &ctx_.tables->image[kWindowImage]
                                    : nullptr;
    g.setBlend(BlendMode::Alpha, static_cast<int>(param_->drawAlpha * 255));
    if (record && record->handle > 0)
        g.drawStretched(windowX, kWindowTop, windowX + kWindowWidth, kWindowBottom, record->handle, true);
    layOutSkipButton();
    // The button is drawn only while a message is on show, matching the condition under which its
    // click is accepted.
    if (hasCurrentLine) skipButton_.drawFaded(g, 0, param_->drawAlpha);
}

void SceneMessage::drawText() {
    ManagerGraphics& g = *ctx_.graphics;
    const double alpha = param_->drawAlpha;
    g.setBlend(BlendMode::Alpha, static_cast<int>(alpha * 255));

    const std::string name = speakerName(shownLine);
    if (!name.empty()) {
        g.textColor = 0xFFFFFF;
        g.drawScale = 1.0;
        g.x1 = windowX + 30;
        g.y1 = 485;
        g.drawText(kNameFont, name);
    }

    uint32_t colour = 0xFFFFFF;
    if (shownLine.readBefore) colour = kReadColour;
    if (shownLine.command == "SYSTEM") colour = kSystemColour;
    const int font = shownLine.altFont ? kAltTextFont : kTextFont;
    const double scale = shownLine.large ? 1.5 : 1.0;
    const int lineStep = ctx_.tables->font[kTextFont].size + 13;

    // Reset before the first line. If the first line's prefix pass leaves it at -1, the second
    // line is skipped.
    revealCarry = 0;
    int y = kTextTop;
    for (int i = 0; i < 2; ++i) {
        const std::string& text = shownLine.textLines[static_cast<size_t>(i)];
        if (text == "-") continue;
        if (i == 1 && revealCarry == -1) continue;
        bool finished = false;
        g.textPrefix(text, &revealCarry, revealCounter, true, &finished, revealed_);
        // Each drawn line overwrites this, so the result comes from the last line drawn.
        fullyShown = finished;
        g.textColor = colour;
        g.drawScale = scale;
        g.x1 = windowX + 30;
        g.y1 = y;
        g.drawText(font, revealed_);
        y += static_cast<int>(lineStep * scale);
    }
    g.drawScale = 1.0;
    // Two blank lines have nothing to reveal, so the page counts as complete at once.
    if (shownLine.textLines[0] == "-" && shownLine.textLines[1] == "-") fullyShown = true;

    if (fullyShown) {
        const int t = ctx_.gadget->wait.cycle600 % 120;
        // This is a triangle wave over 120 cycles: 0 at t = 0, 1 at t = 60, and 0.5 at t = 30 or
        // 90. It fades the page mark in and out.
        const double tri = (60 - std::abs(60 - t)) / 60.0;
        g.setBlend(BlendMode::Alpha, static_cast<int>(tri * 255 * alpha));
        g.textColor = 0xFFFFFF;
        g.x1 = windowX + 505;
        g.y1 = 645;
        g.drawText(kTextFont, "▼");
    }
    g.textColor = 0xFFFFFF;
}
