/*
 * A notice dialog with one OK button. showNotice stores the text, the portrait and a number of
 * blocking frames, then requests the dialog; open registers the buttons as mouse targets, and
 * prepare turns the stored notice and portrait into the caption and frame. Each tick counts the
 * blocking frames down, and a click or Return closes the dialog only once they reach zero.
 */
#include "ui/SceneDialogSelecterYesOnly.h"

#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"

namespace {

constexpr int kOkImage = 352;
constexpr int kDefaultPortrait = 59;
constexpr int kDismissSe = 16;

} // namespace

void SceneDialogSelecterYesOnly::showNotice(std::string_view text, int face, int blockFrames) {
    notice = text;
    portrait = face;
    blockingFrames = blockFrames;
    param_->openRequest = true;
}

void SceneDialogSelecterYesOnly::open() {
    SceneDialogBase::open();
    // The cursor starts on row 0, which has no button, so nothing is lit until the wheel or an
    // arrow key moves it to OK.
    param_->menuSelection[0] = 0;
    itemCount_ = 1;
    clearTargetGroups();
    addTargetGroup(buttons_.data(), static_cast<int>(buttons_.size()));
}

void SceneDialogSelecterYesOnly::prepare() {
    setCaptionText(notice);
    frame_ = {192, 310, 133, 193, 842, 115, 342, 159, portrait == 0 ? kDefaultPortrait : portrait};
}

void SceneDialogSelecterYesOnly::dismiss() {
    playSe(kDismissSe);
    close();
}

bool SceneDialogSelecterYesOnly::handleCommand(int command) {
    PartsOfMouseTarget& ok = buttons_[kOkButton];
    switch (command) {
    case Command::Tick:
        // The count stops at zero, and every dismissal below needs exactly zero.
        if (blockingFrames > 0) --blockingFrames;
        buttons_[static_cast<size_t>(cursor())].hovered = true;
        break;
    case Command::LeftRelease:
    case Command::RightClick:
        // Both buttons close the notice only while the mouse is over OK; a click beside it does
        // nothing.
        if (ok.hovered && blockingFrames == 0) dismiss();
        break;
    case Command::WheelUp:
    case Command::WheelDown:
    case Command::KeyUp:
    case Command::KeyDown:
    case Command::KeyLeft:
    case Command::KeyRight:
        // The ripple plays only on the move onto OK; further arrow presses just keep it lit.
        if (cursor() != kOkButton) {
            param_->menuSelection[0] = kOkButton;
            ok.addRipple(30);
        }
        ok.hovered = true;
        break;
    case Command::KeyDecide:
        // Return closes the notice wherever the cursor is, even on row 0.
        if (blockingFrames == 0) dismiss();
        break;
    default:
        break;
    }
    return true;
}

void SceneDialogSelecterYesOnly::draw() {
    drawDialogFurniture();
    setHelp("-", "-");
    PartsOfMouseTarget& ok = buttons_[kOkButton];
    ok.image = pictureHandle(kOkImage);
    ok.layOut(kButtonX, kButtonY, kButtonX + kButtonWidth, kButtonY + kButtonHeight);
    ok.drawFaded(*ctx_.graphics, 0, param_->drawAlpha);
}
