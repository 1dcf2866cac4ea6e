/*
 * Lays out, hit-tests and draws one clickable rectangle. layOut sets the bounds and clears stale.
 * updateHover, called each frame with the controller, sets the hover, press depth and tooltip
 * state and may start a ripple. draw and drawFaded render the image or box and the label through
 * the shared graphics state, putting the brightness back to white afterwards. Ripples are timers
 * in a small fixed array that age only while they are drawn, which drawFaded does only when
 * hovered.
 */
#include "input/PartsOfMouseTarget.h"

#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"

void PartsOfMouseTarget::layOut(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
    stale = false;
}

void PartsOfMouseTarget::addRipple(int timer) {
    if (rippleCount_ < kMaxRipples) ripples_[rippleCount_++] = timer;
}

void PartsOfMouseTarget::updateHover(const GadgetController& controller, bool& anyHovered, bool trackPress,
                                     int helpTextDelay) {
    // An inactive window clears hover and press at once, but leaves hoverFrames.
    if (!controller.windowActive()) {
        hovered = false;
        pressDepth = 0;
        return;
    }
    // A pointer with x outside 0 … 1280 or y past 720 leaves every state as it was.
    if (controller.mouseX < 0 || controller.mouseX > 1280 || controller.mouseY > 720) return;

    bool hit = enabled && clickable && visible && !stale && top <= controller.mouseY &&
               controller.mouseY <= bottom && left <= controller.mouseX && controller.mouseX <= right;
    if (hit) {
        if (rippleOnHover && !hovered) addRipple(30);
        anyHovered = true;
        ++hoverFrames;
        hovered = true;
        // pressDepth rises while the left button is held over the target, up to 11, and otherwise
        // falls by one per frame. Leaving the target lowers it too, and it is clamped at 0 below.
        if (trackPress) {
            if (controller.isHeld(true))
                ++pressDepth;
            else if (pressDepth > 0)
                --pressDepth;
            if (pressDepth > 11) pressDepth = 11;
        }
    } else {
        hovered = false;
        hoverFrames = 0;
        if (trackPress) --pressDepth;
    }
    if (pressDepth < 0) pressDepth = 0;

    // Delay 1 shows the tooltip after 60 hover frames and delay 2 after 20; any other value hides
    // it.
    switch (helpTextDelay) {
    case 1:
        tooltipDelay = 40;
        showTooltip = hoverFrames >= 60;
        break;
    case 2:
        tooltipDelay = 20;
        showTooltip = hoverFrames >= 20;
        break;
    default:
        showTooltip = false;
        break;
    }
}

void PartsOfMouseTarget::draw(ManagerGraphics& graphics) {
    if (!visible) return;
    // Dimming scales each channel by 144/255, so red 200 becomes 112.
    int b = dimmed ? 144 : 255;
    graphics.setBrightness(red * b / 255, green * b / 255, blue * b / 255);
    // An unset font is replaced permanently by font 5.
    if (labelFont == 0) labelFont = 5;
    if (image != 0) {
        graphics.drawStretched(left, top, right, bottom, image, true);
    } else if (drawAsBox) {
        graphics.drawBox(left, top, right, bottom, boxColour, true);
        graphics.drawBox(left, top, right, bottom, 0x7D7D7D, false);
    }
    if (!label.empty()) {
        // The label takes the button's dimming too; the shared text colour is put back afterwards.
        uint32_t savedColour = graphics.textColor;
        uint32_t scale = static_cast<uint32_t>(b);
        // Each channel is scaled on its own, so 0xFF8000 dimmed becomes 0x904800.
        graphics.textColor = ((((textColour >> 16) & 0xFF) * scale / 255) << 16) |
                             ((((textColour >> 8) & 0xFF) * scale / 255) << 8) |
                             ((textColour & 0xFF) * scale / 255);
        graphics.x1 = left + labelOffsetX;
        graphics.y1 = top + labelOffsetY;
        graphics.drawText(labelFont, label);
        graphics.textColor = savedColour;
    }
    graphics.setBrightness(255, 255, 255);
}

void PartsOfMouseTarget::drawFaded(ManagerGraphics& graphics, int /*layer*/, double alpha) {
    graphics.setBlend(BlendMode::Alpha, static_cast<int>(alpha * 255));
    draw(graphics);
    if (hovered) drawRipples(graphics, alpha);
    // The ripples switch to additive blending, so alpha blending is set again for later draws.
    graphics.setBlend(BlendMode::Alpha, static_cast<int>(alpha * 255));
}

void PartsOfMouseTarget::drawRipples(ManagerGraphics& graphics, double alpha) {
    int kept = 0;
    for (int i = 0; i < rippleCount_; ++i) {
        int& t = ripples_[i];
        // Timers are capped at 20 (a hover ripple starts at 30), so each ripple lasts 19 draws.
        if (t > 20) t = 20;
        --t;
        if (t <= 0) continue;
        graphics.setBrightness(255, 200, 100);
        for (int ring = 0; ring < 2; ++ring) {
            // At t 10, ring 0 spreads by 5 px and ring 1 by 7.5 px, and both fade as t falls.
            double grow = (20 - t) * (ring + 2) * 0.25;
            int l = static_cast<int>(left - grow), tp = static_cast<int>(top - grow);
            int r = static_cast<int>(right + grow), bt = static_cast<int>(bottom + grow);
            graphics.setBlend(BlendMode::Add, static_cast<int>(t / 20.0 * 200.0 * alpha));
            if (image != 0) {
                graphics.drawStretched(l, tp, r, bt, image, true);
            } else {
                graphics.drawBox(l, tp, r, bt, 0x191450, true);
                graphics.drawBox(l, tp, r, bt, 0x9B379B, false);
            }
        }
        // Live timers are moved down in place, so expired ones drop out of the array.
        ripples_[kept++] = t;
    }
    rippleCount_ = kept;
    graphics.setBrightness(255, 255, 255);
}
