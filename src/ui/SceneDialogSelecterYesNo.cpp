#include "ui/SceneDialogSelecterYesNo.h"

#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"

namespace {

constexpr int kYesImage = 350;
constexpr int kNoImage = 351;
constexpr int kDefaultPortrait = 59;
constexpr int kAnswerSe = 27;
constexpr int kRefuseSe = 17;

} // namespace

SceneGadgetSelecterYesNo& SceneDialogSelecterYesNo::request() {
    return ctx_.sceneGadget->selecterYesNo;
}

void SceneDialogSelecterYesNo::open() {
    SceneDialogBase::open();
    clearTargetGroups();
    addTargetGroup(buttons_.data(), static_cast<int>(buttons_.size()));
}

void SceneDialogSelecterYesNo::prepare() {
    const SceneGadgetSelecterYesNo& gadget = request();
    setCaptionText(gadget.question);
    restartReveal();
    frame_ = {
        192, 310, 133, 193, 842, 115, 342, 159, gadget.portrait == 0 ? kDefaultPortrait : gadget.portrait};
    // The cursor starts on "yes": Return answers at once, an arrow key moves it first.
    param_->menuSelection[0] = kYesButton;
    cursorChosen_ = false;
}

void SceneDialogSelecterYesNo::moveCursor(int button) {
    if (cursor() != button) {
        param_->menuSelection[0] = button;
        buttons_[static_cast<size_t>(button)].addRipple(30);
    }
    buttons_[static_cast<size_t>(button)].hovered = true;
}

void SceneDialogSelecterYesNo::answer(int value, int se) {
    request().answer = value;
    param_->dialogResult = value;
    playSe(se);
}

bool SceneDialogSelecterYesNo::handleCommand(int command) {
    switch (command) {
    case Command::Tick:
        // The mouse coming onto a button takes the cursor there: one cursor for mouse and keys.
        for (int i = kYesButton; i <= kNoButton; ++i)
            if (buttons_[static_cast<size_t>(i)].hoverFrames == 1) moveCursor(i);
        buttons_[static_cast<size_t>(cursor())].hovered = true;
        break;
    case Command::LeftRelease: {
        // The button under the mouse answers a click, wherever the keyboard's cursor is. A click
        // beside the buttons answers what the wheel or the keys chose; before they chose, it is a
        // stray click: the dialog closes unanswered and the question is asked again.
        int chosen = cursorChosen_ ? cursor() : 0;
        if (buttons_[kYesButton].hoverFrames > 0)
            chosen = kYesButton;
        else if (buttons_[kNoButton].hoverFrames > 0)
            chosen = kNoButton;
        if (chosen == kYesButton || chosen == kNoButton)
            answer(chosen == kYesButton ? SceneGadgetSelecterYesNo::kYes : SceneGadgetSelecterYesNo::kNo,
                   kAnswerSe);
        close();
        break;
    }
    case Command::RightClick:
        answer(SceneGadgetSelecterYesNo::kNo, kRefuseSe);
        close();
        break;
    case Command::WheelUp:
    case Command::KeyUp:
    case Command::KeyLeft:
        moveCursor(kYesButton);
        cursorChosen_ = true;
        break;
    case Command::WheelDown:
    case Command::KeyDown:
    case Command::KeyRight:
        moveCursor(kNoButton);
        cursorChosen_ = true;
        break;
    case Command::KeyDecide:
        if (cursor() == kYesButton || cursor() == kNoButton) {
            answer(cursor() == kYesButton ? SceneGadgetSelecterYesNo::kYes : SceneGadgetSelecterYesNo::kNo,
                   kAnswerSe);
            close();
        }
        break;
    default:
        break;
    }
    return true;
}

void SceneDialogSelecterYesNo::draw() {
    drawDialogFurniture();
    setHelp("-", "-");
    ManagerGraphics& g = *ctx_.graphics;
    const int xs[3] = {0, kYesX, kNoX};
    const int images[3] = {0, kYesImage, kNoImage};
    for (int i = kYesButton; i <= kNoButton; ++i) {
        PartsOfMouseTarget& target = buttons_[static_cast<size_t>(i)];
        target.image = pictureHandle(images[i]);
        target.layOut(xs[i], kButtonY, xs[i] + kButtonWidth, kButtonY + kButtonHeight);
        // Only the cursor's button is drawn lit, wherever the mouse rests.
        const bool hovered = target.hovered;
        target.hovered = i == cursor();
        target.drawFaded(g, 0, param_->drawAlpha);
        target.hovered = hovered;
        // The button the wheel or the keys chose stays framed.
        if (i == cursor()) {
            setAlpha(param_->drawAlpha);
            for (int ring = 3; ring <= 4; ++ring)
                g.drawBox(target.left - ring, target.top - ring, target.right + ring, target.bottom + ring,
                          0xFFD070, false);
        }
    }
}
