/*
 * Runs a list-choice dialog. Its caption, portrait, items and cancel rule come from one of two
 * shared selecter gadgets, picked by scene id in request. open resets the cursor and input state,
 * and prepare copies at most kRows - 1 items into rows 1 onward; row 0 holds no item and stands
 * for nothing highlighted. handleCommand moves the highlight by mouse, wheel or keys, and on a
 * choice writes the item's code to the gadget and the scene parameters before closing. draw lays
 * out the row targets each frame, and rowUnderMouse tests the mouse against them.
 */
#include "ui/SceneDialogSelecterFlex.h"

#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"

#include <algorithm>

namespace {

constexpr int kRowImage = 340;
constexpr int kRowImageLit = 341;
constexpr int kFirstBadgeImage = 342; // badges of rows 1 .. 4
constexpr int kDefaultPortrait = 59;
constexpr int kChooseSe = 44;
constexpr int kCancelSe = 29;

} // namespace

SceneGadgetSelecterFlex& SceneDialogSelecterFlex::request() {
    // Dialog 50 shows the event choices, dialog 24 the system menus and the skip question.
    ManagerSceneGadget& gadgets = *ctx_.sceneGadget;
    return param_->sceneId == SceneId::SelecterFlex50 ? gadgets.selecterFlex2 : gadgets.selecterFlex3;
}

void SceneDialogSelecterFlex::open() {
    request().openPending = false;
    SceneDialogBase::open();
    if (!param_->closing) playSe(28);
    setCursor(0);
    chosenRow_ = 0;
    keyboardCursor_ = false;
    // -1 matches no mouse position, so the first Tick sees a move and hands the highlight to the
    // mouse.
    lastMouseX_ = lastMouseY_ = -1;
    param_->menuDepth = 0;
    clearTargetGroups();
    addTargetGroup(rows_.data(), kRows);
}

void SceneDialogSelecterFlex::prepare() {
    SceneGadgetSelecterFlex& gadget = request();
    items_.fill(Item{});
    itemCount_ = 0;
    for (const SceneGadgetSelecterFlex::Item& source : gadget.items) {
        // Items are stored from row 1. If the gadget holds more than kRows - 1 items, the rest are
        // dropped.
        if (itemCount_ + 1 >= kRows) break; // rows 1 .. 4
        ++itemCount_;
        items_[static_cast<size_t>(itemCount_)] = {source.text, source.help, source.code};
    }
    setCaptionText(gadget.caption);
    restartReveal();
    frame_ = {
        155, 180, 93, 158, 802, 55, 221, 130, gadget.portrait == 0 ? kDefaultPortrait : gadget.portrait};
}

// Records the row's code as the result but does not close the dialog; each caller closes it
// afterwards.
void SceneDialogSelecterFlex::choose(int row) {
    SceneGadgetSelecterFlex& gadget = request();
    const int code = items_[static_cast<size_t>(row)].code;
    gadget.result = code;
    param_->dialogResult = code;
    playSe(kChooseSe);
    param_->closedNotice = true;
    chosenRow_ = row;
}

// From cursor 2 with step 1, it returns the first choosable row among 3 .. kRows - 1. From cursor
// 0 with step -1, the first loop ends at once and the second picks the last choosable row. With no
// choosable row ahead, the cursor stays put.
int SceneDialogSelecterFlex::nextChoosable(int step) const {
    for (int row = cursor() + step; row >= 1 && row < kRows; row += step)
        if (choosable(row)) return row;
    // From row 0 (nothing highlighted yet) going up, start at the last item.
    if (step < 0 && cursor() == 0)
        for (int row = kRows - 1; row >= 1; --row)
            if (choosable(row)) return row;
    return cursor();
}

bool SceneDialogSelecterFlex::handleCommand(int command) {
    SceneParam& r = *param_;
    const GadgetController& controller = ctx_.gadget->controller;
    switch (command) {
    case Command::Tick:
        if (r.menuDepth != 0) break;
        if (controller.mouseX != lastMouseX_ || controller.mouseY != lastMouseY_) keyboardCursor_ = false;
        lastMouseX_ = controller.mouseX;
        lastMouseY_ = controller.mouseY;
        // A mouse resting over a row does not take the highlight back from the keys.
        if (!keyboardCursor_)
            for (int row = 0; row < kRows; ++row)
                if (rows_[static_cast<size_t>(row)].hovered) setCursor(row);
        // The cursor's row is marked hovered on every Tick, so the highlight stays on it while the
        // mouse rests elsewhere or after the keys moved it.
        rows_[static_cast<size_t>(cursor())].hovered = true;
        break;
    case Command::LeftRelease: {
        if (!r.receivesInput) break;
        int chosen = 0;
        for (int row = 1; row < kRows; ++row)
            if (rows_[static_cast<size_t>(row)].hovered && choosable(row)) chosen = row; // the last one wins
        // After the keys moved the highlight, a click on a row still means that row.
        if (keyboardCursor_ && rowUnderMouse() != 0) chosen = rowUnderMouse();
        if (chosen != 0) {
            choose(chosen);
            close();
        }
        break;
    }
    case Command::RightClick:
        if (request().allowCancel) {
            playSe(kCancelSe);
            request().result = SceneGadgetSelecterFlex::kCancelled;
            r.dialogResult = SceneGadgetSelecterFlex::kCancelled;
            r.closedNotice = true;
            close();
        }
        break;
    case Command::WheelUp:
    case Command::WheelDown:
        if (r.menuDepth != 0) break;
        // The wheel moves one row without skipping rows that cannot be chosen, and it can return
        // to row 0.
        setCursor(std::clamp(cursor() + (command == Command::WheelUp ? -1 : 1), 0, kRows - 1));
        rows_[static_cast<size_t>(cursor())].addRipple(30);
        break;
    case Command::KeyUp:
    case Command::KeyDown:
    case Command::KeyLeft:
    case Command::KeyRight: {
        if (r.menuDepth != 0) break;
        const int step = (command == Command::KeyUp || command == Command::KeyLeft) ? -1 : 1;
        const int row = nextChoosable(step);
        // Sound and ripple play only when the highlight really moved, but the keys still take the
        // highlight over from the mouse.
        if (row != cursor()) {
            setCursor(row);
            rows_[static_cast<size_t>(row)].hovered = true;
            rows_[static_cast<size_t>(row)].addRipple(30);
            playSe(58);
        }
        keyboardCursor_ = true;
        break;
    }
    case Command::KeyDecide:
        if (r.receivesInput && choosable(cursor())) {
            choose(cursor());
            close();
        }
        break;
    default:
        break;
    }
    return true;
}

void SceneDialogSelecterFlex::draw() {
    drawDialogFurniture();
    setHelp("-", "-");
    ManagerGraphics& g = *ctx_.graphics;
    const double alpha = param_->drawAlpha;
    for (int row = 1; row <= itemCount_; ++row) {
        PartsOfMouseTarget& target = rows_[static_cast<size_t>(row)];
        const Item& entry = items_[static_cast<size_t>(row)];
        if (entry.code == -1) continue;
        // In keyboard mode only the cursor row is lit; otherwise the row under the mouse is lit.
        const bool lit = keyboardCursor_ ? row == cursor() : target.hovered;
        const int top = kRowTop + kRowStep * row;
        target.image = pictureHandle(lit ? kRowImageLit : kRowImage);
        target.layOut(kRowLeft, top, kRowRight, top + kRowHeight);
        const bool hovered = target.hovered;
        // hovered is swapped only for drawing and then restored, so input handling still sees the
        // mouse's real hover.
        target.hovered = lit; // the ripples show on the lit row
        target.drawFaded(g, 0, alpha);
        target.hovered = hovered;
        const int badgeX = kRowLeft - 30, badgeY = top - 10;
        setAlpha(alpha);
        // Row r uses badge picture kFirstBadgeImage + r - 1, so row 1 gets 342 and row 4 gets 345,
        // each stretched to 102 by 61 pixels.
        drawPictureStretched(kFirstBadgeImage + row - 1, badgeX, badgeY, badgeX + 102, badgeY + 61);
        g.textColor = 0xFFFFFF;
        g.x1 = badgeX + 112;
        g.y1 = badgeY + 19;
        g.drawText(3, entry.text);
    }
}

int SceneDialogSelecterFlex::rowUnderMouse() const {
    const GadgetController& controller = ctx_.gadget->controller;
    for (int row = 1; row < kRows; ++row) {
        const PartsOfMouseTarget& target = rows_[static_cast<size_t>(row)];
        // Rows are tested from 1 upward and the first hit wins. Bounds are inclusive, and stale
        // targets are passed over.
        if (choosable(row) && !target.stale && target.left <= controller.mouseX &&
            controller.mouseX <= target.right && target.top <= controller.mouseY &&
            controller.mouseY <= target.bottom)
            return row;
    }
    // 0 means no choosable row is under the mouse.
    return 0;
}
