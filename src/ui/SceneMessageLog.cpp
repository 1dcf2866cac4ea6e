/*
 * Copies the event log into a scrolling list and shows it over a blurred backdrop.
 * MenuMessageLog::refresh takes the log and places the newest lines at the bottom of the view,
 * scroll moves the view's first line, and ease, called once per draw, slides each line towards its
 * new place. SceneMessageLog refreshes on open, maps the wheel to pages and the arrow keys to
 * single lines, and zooms the text in as the screen opens.
 */
#include "ui/SceneMessageLog.h"

#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"

#include <algorithm>

namespace {

constexpr uint32_t kSpeakerColours[] = {0xFFFFFF, 0xC8C8FF, 0xFFBCF4, 0xFFC8BC};

} // namespace

void MenuMessageLog::refresh(const ManagerEvent& events, const GadgetCharacter& names) {
    count_ = 0;
    for (const ManagerEvent::LogEntry& entry : events.log()) {
        // Entries of kind 0 are skipped, and once 300 lines are held, every later entry is
        // dropped.
        if (entry.kind == 0 || count_ >= kCapacity) continue;
        Line& line = lines_[static_cast<size_t>(count_++)];
        line.text = entry.text;
        // Entries without a character get speaker kind 0, drawn white.
        line.speakerKind = entry.chara != 0 ? names.speakerKind(entry.chara) : 0;
        line.alpha = 255;
    }
    cursor_ = std::max(0, count_ - kVisibleRows);
    for (int i = 0; i < count_; ++i) {
        Line& line = lines_[static_cast<size_t>(i)];
        line.targetY = (i - cursor_) * kLineHeight + 3;
        // Lines start at their places, so nothing slides in on open.
        line.y = line.targetY;
    }
}

bool MenuMessageLog::scroll(int delta) {
    const int last = std::max(0, count_ - kVisibleRows);
    const int wanted = cursor_ + delta;
    // With 40 lines (last 24) and the cursor at 20, a page down asks for 45, lands on 24 and
    // returns false.
    cursor_ = std::clamp(wanted, 0, last);
    // Only a move that stayed within the lines counts (and sounds); a clamped one is silent.
    return delta != 0 && wanted == cursor_;
}

void MenuMessageLog::ease() {
    for (int i = 0; i < count_; ++i) {
        Line& line = lines_[static_cast<size_t>(i)];
        line.targetY = (i - cursor_) * kLineHeight + 3;
        // Each frame a line covers a third of the remaining distance plus one pixel, never passing
        // its target. A 42-pixel move goes 15, then 10, then 6 pixels.
        const double distance = line.targetY - line.y;
        if (distance > 0)
            line.y = std::min(line.targetY, line.y + distance / 3 + 1);
        else if (distance < 0)
            line.y = std::max(line.targetY, line.y + distance / 3 - 1);
    }
}

void SceneMessageLog::open() {
    SceneBase::open();
    param_->menuDepth = 2;
    if (ctx_.event && ctx_.gadget) menu_.refresh(*ctx_.event, ctx_.gadget->character);
    // The zoom values start large and are halved on every draw until they reach 0.
    zoomX = 3840;
    zoomY = 2160;
    framesSinceCapture_ = -1;
}

bool SceneMessageLog::handleCommand(int c) {
    switch (c) {
    case Command::WheelUp:
        if (menu_.scroll(-MenuMessageLog::kPageRows)) playSe(62);
        break;
    case Command::WheelDown:
        if (menu_.scroll(MenuMessageLog::kPageRows)) playSe(62);
        break;
    case Command::KeyUp:
        if (menu_.scroll(-1)) playSe(62);
        break;
    case Command::KeyDown:
        if (menu_.scroll(1)) playSe(62);
        break;
    case Command::RightClick:
        playSe(17);
        close();
        break;
    default:
        break;
    }
    return true;
}

void SceneMessageLog::draw() {
    ManagerGraphics& g = *ctx_.graphics;
    const double alpha = param_->drawAlpha;
    drawBlurredBackdrop(0.5);
    g.setBlend(BlendMode::Alpha, static_cast<int>(alpha * 0.5 * 255));
    g.drawBox(0, 0, 1280, 720, 0x000000, true);

    // From 3840, zoomX runs 1919, 959, 479 … and reaches 0 after 11 draws.
    zoomX -= zoomX / 2 + 1;
    zoomY -= zoomY / 2 + 1;
    zoomX = std::max(zoomX, 0);
    zoomY = std::max(zoomY, 0);

    menu_.ease();
    // Declared outside the loop: a line whose speaker kind is outside 0 … 3 keeps the colour of
    // the line before it, including lines skipped as off screen.
    uint32_t colour = kSpeakerColours[0];
    for (int i = 0; i < menu_.count(); ++i) {
        const MenuMessageLog::Line& line = menu_.line(i);
        if (line.speakerKind >= 0 && line.speakerKind <= 3) colour = kSpeakerColours[line.speakerKind];
        if (line.y < -30 || line.y > 720 || line.text.empty()) continue;
        g.setBlend(BlendMode::Alpha, static_cast<int>(alpha * line.alpha));
        g.textColor = colour;
        // The view zooms in from a larger size as the log opens.
        const double scale = 1280.0 / (1280.0 + 2 * zoomX);
        g.x1 = static_cast<int>(120 * scale + (1280 - 1280 * scale) / 2);
        g.y1 = static_cast<int>(line.y * scale + (720 - 720 * scale) / 2);
        g.drawScale = scale;
        g.drawText(5, line.text);
    }
    // The scale and colour live on the shared graphics object, so they are reset for whatever
    // draws next.
    g.drawScale = 1.0;
    g.textColor = 0xFFFFFF;
}
