/*
 * Lists the tips this game's save has shown, grouped by memo groups 1 .. 19 and padded so each
 * group starts a fresh page, as 16 buttons in two columns per page. prepare builds entries_ and
 * the page count. layOut turns the current page into button positions and labels, and draw calls
 * it every frame before drawing. A left release on a hovered button replays that tip's event and
 * marks the event read in the system save.
 */
#include "ui/SceneDialogMemo.h"

#include "data/GadgetTableSet.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "platform/Random.h"
#include "save/SaveDataBlock.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kButtonPicture = 335;

// A tip's title: its first line without the brackets that would colour it (the highlight colour
// does not read on the paper of the button).
std::string title(const std::string& text) {
    // The text is cut at the first <br>; without one, find gives npos and substr keeps the whole
    // text.
    std::string line = text.substr(0, text.find("<br>"));
    const std::string open = "【", close = "】";
    // The brackets are stripped only when both enclose the line with something between them; for
    // example, 【X】 becomes X, while 【】 stays as it is.
    if (line.size() > open.size() + close.size() && line.compare(0, open.size(), open) == 0 &&
        line.compare(line.size() - close.size(), close.size(), close) == 0)
        line = line.substr(open.size(), line.size() - open.size() - close.size());
    return line;
}
constexpr uint32_t kInk = 0x2E2640;

const char* const kCaptions[] = {"なにか聞きたいことがありますか！？", "ゆらみさまってバカですよね！",
                                 "メモを読むんですか？　はい！", "お仕事の様子はどうですか？",
                                 "お店の経営頑張りましょう！"};

} // namespace

void SceneDialogMemo::open() {
    // The flag is read before the base open runs, so the check sees its value on entry; the sound
    // is skipped when it was set.
    const bool wasClosing = param_->closing;
    SceneDialogBase::open();
    if (!wasClosing) playSe(28);
    clearTargetGroups();
    addTargetGroup(buttons_.data(), kPerPage);
}

void SceneDialogMemo::prepare() {
    for (PartsOfMouseTarget& b : buttons_) b = PartsOfMouseTarget{};
    // A value of -1 marks the slots that pad a group to the end of its page; layOut hides them.
    entries_.fill(-1);
    listEnd_ = 0;
    const auto& tips = ctx_.tables->achivementTips;
    for (int group = 1; group <= kGroups; ++group) {
        // Every group starts a page of its own.
        listEnd_ = (listEnd_ + kPerPage - 1) / kPerPage * kPerPage;
        // Only the first GameState::kTips rows are read, which keeps tipShown[i] in range.
        for (int i = 0; i < static_cast<int>(tips.size()) && i < GameState::kTips; ++i) {
            const AchivementTipsRecord& tip = tips[static_cast<size_t>(i)];
            if (!tip.valid || tip.memoGroup != group || !ctx_.save || ctx_.save->game.tipShown[i] == 0)
                continue;
            // The break leaves only this group; later groups still round listEnd_ and meet the
            // same guard.
            if (listEnd_ >= static_cast<int>(entries_.size())) break;
            entries_[static_cast<size_t>(listEnd_++)] = i;
        }
    }
    // For example, listEnd_ 20 gives lastPage_ 1; an empty list gives (0 - 1) / 16, which is 0, so
    // it stays 0.
    lastPage_ = std::max(0, (listEnd_ - 1) / kPerPage);
    page_ = 0;
    setCaptionText(kCaptions[Random::R(4)]);
    restartReveal();
    frame_ = {140, 140, 23, 145, 141, 14, 181, 575, 61};
    layOut();
}

void SceneDialogMemo::layOut() {
    for (int i = 0; i < kPerPage; ++i) {
        PartsOfMouseTarget& button = buttons_[static_cast<size_t>(i)];
        const int position = page_ * kPerPage + i;
        const int record = position < listEnd_ ? entries_[static_cast<size_t>(position)] : -1;
        // Two columns 452 pixels apart from x 192 and rows 54 apart from y 133; for example, slot
        // 5 sits at (644, 241).
        const int x = (i % 2) * 452 + 192, y = (i / 2) * 54 + 133;
        button.layOut(x, y, x + 440, y + 46);
        button.visible = record >= 0;
        // Padding slots and positions past listEnd_ are neither shown nor clickable.
        button.clickable = record >= 0;
        button.image = pictureHandle(kButtonPicture);
        button.drawAsBox = button.image == 0;
        button.boxColour = 0x283C5A;
        // Ink on the paper of the picture, white on the plain box.
        button.textColour = button.image != 0 ? kInk : 0xFFFFFF;
        // A tip's first line names it; the rest is what its alert and its event tell.
        button.label = record >= 0 ? title(ctx_.tables->achivementTips[static_cast<size_t>(record)].text)
                                   : std::string();
        button.labelOffsetX = 44; // after the pin
        button.labelOffsetY = 11;
    }
}

void SceneDialogMemo::choose(int record) {
    const AchivementTipsRecord& tip = ctx_.tables->achivementTips[static_cast<size_t>(record)];
    ctx_.sceneGadget->portraits.reset();
    if (ctx_.event) ctx_.event->start(tip.event, false, true, true);
    // The event is started for any index, but the read flag is set only for an index within 0 ..
    // GameState::kEvents - 1.
    if (ctx_.save && tip.event >= 0 && tip.event < GameState::kEvents)
        ctx_.save->system.eventRead[tip.event] = 1;
}

bool SceneDialogMemo::handleCommand(int c) {
    switch (c) {
    case Command::LeftRelease:
        for (int i = 0; i < kPerPage; ++i) {
            const PartsOfMouseTarget& button = buttons_[static_cast<size_t>(i)];
            const int position = page_ * kPerPage + i;
            // The position and entry checks keep padding slots and positions past the list from
            // choosing anything.
            if (button.hovered && button.visible && position < listEnd_ &&
                entries_[static_cast<size_t>(position)] >= 0)
                choose(entries_[static_cast<size_t>(position)]);
        }
        break;
    case Command::RightClick:
        playSe(29);
        close();
        break;
    case Command::WheelUp:
    case Command::KeyLeft:
        // Both paging directions lay the page out again at once, staying within 0 .. lastPage_;
        // only a real forward move plays a sound.
        page_ = std::max(page_ - 1, 0);
        layOut();
        break;
    case Command::WheelDown:
    case Command::KeyRight:
        if (page_ < lastPage_) {
            ++page_;
            playSe(62);
        }
        layOut();
        break;
    default:
        break;
    }
    return true;
}

void SceneDialogMemo::draw() {
    drawDialogFurniture();
    ManagerGraphics& g = *ctx_.graphics;
    layOut(); // targets count as laid out only once drawn this frame
    for (PartsOfMouseTarget& button : buttons_)
        if (button.visible) button.drawFaded(g, 0, param_->drawAlpha);
}
