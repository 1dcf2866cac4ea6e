/*
 * Gives orders to hired units through the depth in param_->menuDepth. Below 3 the unit list takes
 * the cursor. At 3 the page shows the chosen unit's panel with its skill slots, nine department
 * boxes and a standby plate. At 4 or more it shows the shared skills panel for one slot. command
 * and draw rebuild the list first; command routes input by depth, and decide either moves the unit
 * through work_ or opens a slot. boxCursor_ is one index over boxes 1 to 9, kStandbyChoice, and
 * kFirstSlotChoice plus a slot.
 */
#include "ui/shop/PageOrders.h"

#include "gadget/ManagerGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "save/SaveDataBlock.h"
#include "scene/SceneParam.h"
#include "sim/economy/InterfaceUnitWork.h"
#include "ui/shop/SceneMain.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
constexpr int kListLeft = 60, kListRight = 560, kRowTop = MenuPage::kPageTop + 60, kRowHeight = 30;
constexpr int kBoxLeft = 580, kBoxTop = MenuPage::kPageTop + 60, kBoxWidth = 212, kBoxHeight = 106;
// Three boxes 212 wide with two 8-pixel gaps: 580 + 3*212 + 16 = 1232, the right edge of the third
// column, which starts at 580 + 2*220 = 1020.
constexpr int kBoxesRight = kBoxLeft + 3 * kBoxWidth + 16;
constexpr int kStandbyTop = kBoxTop + 3 * (kBoxHeight + 6);
constexpr int kHelpTop = kStandbyTop + 32;
constexpr int kPanelTop = kRowTop + PageOrders::kChosenRows * kRowHeight + 4, kPanelBottom = 640;
constexpr int kChooseSe = 16;

// The two help lines of each department, shown while its box is in focus.
constexpr const char* kBumonHelp[10][2] = {
    {"", ""},
    {"裏方に回って、料理をしてもらいます。", "技能ランクが高くないと、いいアイテムは作れないニャー"},
    {"ドロボウ退治をしてもらいますニャ。", "【『盗人』】を優先的に狙うようになまりすニャー"},
    {"客の相手をしてもらうわ。接客業の花形ですニャー。", "【『お客』】を優先的に狙うようになりますニャ"},
    {"裏方に回って、商品を生産してもらいます。", "技能ランクが高くないと、いいアイテムは作れませんニャ"},
    {"接客で発生した、ゴミ毛玉を処理してもらいますニャ。", "【『毛玉』】を優先的に狙いますニャー"},
    {"出張して素材を入手しますニャ。量を重視するタイプ。",
     "技能ランクが高くないと、いいアイテムを取れませんニャ"},
    {"出張して素材を入手するニャ。レアを重視するタイプ。", "技能ランクが高いと、仕入れ先も増えるかもニャ"},
    {"皆をサポートする、リーダー的な仕事ですニャ。",
     "『【全体に効果があるスキル】』はこの部門専用ですニャー"},
    {"裏方で新しい商品の開発をさせますニャ。", "かならず高ランクの技能所持者を入れてくださいニャ"},
};

// The tests run in this order, so a back-office or travelling department never reaches the check
// for department 8. Every other department gets the last label.
const char* kindText(int bumon) {
    if (InterfaceUnitWork::isBackOffice(bumon)) return "裏方";
    if (InterfaceUnitWork::isTravelling(bumon)) return "出張";
    if (bumon == 8) return "指揮";
    return "店頭";
}
} // namespace

const char* const* PageOrders::bumonHelp(int bumon) {
    // Any number outside 1..9, including the 0 of no focus, gets the empty row.
    return kBumonHelp[bumon >= 1 && bumon <= 9 ? bumon : 0];
}

int PageOrders::refreshList() {
    count_ = 0;
    const GameState& g = ctx_.save->game;
    for (int u = 1; u < UnitState::kUnitCount && count_ < kListRows; ++u)
        if (Bumon::isHired(g.units[u].bumon)) list_[count_++] = u;
    cursor_ = std::clamp(cursor_, 0, std::max(count_ - 1, 0));
    scroll_ = std::clamp(scroll_, 0, std::max(count_ - kVisibleRows, 0));
    return count_;
}

int PageOrders::chosenUnit() const {
    return param_->menuDepth >= 3 ? unitAt(cursor_) : 0;
}

void PageOrders::command(int command) {
    refreshList();
    SceneParam& r = *param_;
    // While the skill panel's question waits, every other command is swallowed, and only the
    // command that asked it advances the question.
    if (skills.asking()) {
        if (command == skills.questionCommand()) skills.continueQuestion();
        return;
    }
    // The list may have changed under an open skill list (a unit hired meanwhile): start over
    // from the unit's panel rather than act on another unit's slot.
    if (param_->menuDepth >= 4 && skills.unit() != unitAt(cursor_)) {
        param_->menuDepth = 3;
        return;
    }
    switch (command) {
    case Command::WheelUp:
    case Command::WheelDown: {
        const int delta = command == Command::WheelUp ? -1 : 1;
        if (r.menuDepth >= 4) {
            skills.scroll(delta);
            return;
        }
        // At depth 3 the wheel still scrolls the unit list. The sound plays only when the scroll
        // actually moved.
        const int before = scroll_;
        scroll_ = std::clamp(scroll_ + delta, 0, std::max(count_ - kVisibleRows, 0));
        if (scroll_ != before) playSe(kScrollSe);
        return;
    }
    case Command::KeyUp:
    case Command::KeyDown:
    case Command::KeyLeft:
    case Command::KeyRight: {
        const bool vertical = command == Command::KeyUp || command == Command::KeyDown;
        const int delta = command == Command::KeyUp || command == Command::KeyLeft ? -1 : 1;
        if (r.menuDepth >= 4) {
            if (vertical) skills.moveCursor(delta);
            return;
        }
        if (r.menuDepth < 3) {
            // Below depth 3 only up and down act, scrolling just enough to keep the cursor
            // visible.
            if (!vertical || count_ == 0) return;
            cursor_ = std::clamp(cursor_ + delta, 0, count_ - 1);
            if (cursor_ < scroll_) scroll_ = cursor_;
            if (cursor_ >= scroll_ + kVisibleRows) scroll_ = cursor_ - kVisibleRows + 1;
        } else {
            moveBoxCursor(vertical, delta);
        }
        playSe(kMoveSe);
        return;
    }
    case Command::LeftRelease:
        decide(true, command);
        return;
    case Command::KeyDecide:
        decide(false, command);
        return;
    default:
        return;
    }
}

void PageOrders::moveBoxCursor(bool vertical, int delta) {
    int& c = boxCursor_;
    // Up and down clamp within the slot column and left does nothing. Right enters the first box
    // of the slot's row: slot 1 goes to box 4, and slot 3 or beyond goes to the standby plate.
    if (c >= kFirstSlotChoice) { // the skill slots stand in a column left of the boxes
        const int slot = c - kFirstSlotChoice;
        if (vertical)
            c = kFirstSlotChoice + std::clamp(slot + delta, 0, UnitState::kSlots - 1);
        else if (delta > 0)
            c = slot >= 3 ? kStandbyChoice : 1 + 3 * slot;
        return;
    }
    // Boxes read 1 2 3 / 4 5 6 / 7 8 9. Down from the bottom row goes to standby (8 + 3 = 11 > 9),
    // up from the top row stays (2 - 3 = -1), and up from standby lands on box 8.
    if (vertical) {
        // The boxes stand three by three with the standby plate below them.
        if (c == kStandbyChoice) {
            if (delta < 0) c = 8;
        } else if (c + 3 * delta > 9) {
            c = kStandbyChoice;
        } else if (c + 3 * delta >= 1) {
            c += 3 * delta;
        }
        return;
    }
    if (c == kStandbyChoice) {
        if (delta < 0) c = kFirstSlotChoice + UnitState::kSlots - 1;
        return;
    }
    // Left from the left column (1, 4, 7) enters that row's slot: box 4 gives slot (4-1)/3 = 1.
    if (delta < 0 && (c - 1) % 3 == 0) {
        c = kFirstSlotChoice + (c - 1) / 3; // from the left column to the slots
        return;
    }
    // Otherwise the cursor steps through 1..9 in reading order, so right from box 3 continues to
    // box 4 and right from 9 stays.
    c = std::clamp(c + delta, 1, 9);
}

void PageOrders::decide(bool byMouse, int command) {
    SceneParam& r = *param_;
    if (r.menuDepth >= 4) {
        skills.decide(byMouse, command);
        return;
    }
    if (r.menuDepth < 3) {
        // A click must land on a visible row holding a unit; the keyboard takes the row under the
        // cursor.
        if (byMouse) {
            bool onRow = false;
            for (int i = 0; i < kVisibleRows; ++i)
                if (scene_->target(SceneMain::UnitList, i).hovered && scroll_ + i < count_) {
                    cursor_ = scroll_ + i;
                    onRow = true;
                }
            if (!onRow) return;
        }
        if (unitAt(cursor_) == 0) return;
        r.menuDepth = 3;
        playSe(kChooseSe);
        return;
    }
    const int unit = unitAt(cursor_);
    if (unit == 0 || !work_) return;
    // The unit's panel has the click first: a slot opens its skill list.
    int slot = -1;
    if (byMouse) {
        slot = skills.hoveredSlot(SceneMain::Group18);
        // A click on the panel that misses every slot is swallowed, so it does not send the unit
        // to standby.
        if (slot < 0 && scene_->target(SceneMain::Group18, kPanelFrame).hovered) return;
    } else if (boxCursor_ >= kFirstSlotChoice) {
        slot = boxCursor_ - kFirstSlotChoice;
    }
    if (slot >= 0) {
        skills.open(unit, slot);
        r.menuDepth = 4;
        playSe(kOpenSe);
        return;
    }
    int bumon = 0;
    if (byMouse) {
        // With the mouse, a unit row does nothing and a department box picks that department, the
        // last hovered box winning. A click anywhere else leaves bumon 0 and sends the unit to
        // standby.
        for (int i = 0; i < kVisibleRows; ++i)
            if (scene_->target(SceneMain::UnitList, i).hovered) return; // the list does nothing here
        for (int d = 1; d <= 9; ++d)
            if (scene_->target(SceneMain::DepartmentBoxes, d - 1).hovered) bumon = d;
    } else {
        bumon = boxCursor_ == kStandbyChoice ? 0 : boxCursor_;
    }
    if (bumon == 0) {
        // Only a successful move resets the box cursor to the first box.
        if (work_->moveToStandby(unit)) boxCursor_ = 1;
        return;
    }
    if (work_->moveTo(unit, bumon) == InterfaceUnitWork::Move::Moved) boxCursor_ = 1;
}

const char* PageOrders::stateText(int unit) const {
    const UnitState& u = ctx_.save->game.units[unit];
    // Standby is tested first. Travelling and back-office units read field state 0 as resting and
    // anything else as busy, each kind with its own busy label.
    if (u.bumon == Bumon::Standby) return "待機中";
    if (InterfaceUnitWork::isTravelling(u.bumon)) return u.fieldState == 0 ? "休憩中" : "出張中";
    if (InterfaceUnitWork::isBackOffice(u.bumon)) return u.fieldState == 0 ? "休憩中" : "作業中";
    // Storefront units: field states 1, 2 and 5 share one label and 4 has another. Every other
    // value gets the resting label.
    switch (u.fieldState) {
    case 1:
    case 2:
    case 5:
        return "出店中";
    case 4:
        return "準備完了";
    default:
        return "休憩中";
    }
}

void PageOrders::drawUnitRow(int row, int top) {
    const int unit = list_[row];
    const UnitState& u = ctx_.save->game.units[unit];
    const bool chosen = param_->menuDepth >= 3 && row == cursor_;
    // Targets are numbered by visible position, hence row minus scroll.
    PartsOfMouseTarget& t = scene_->target(SceneMain::UnitList, row - scroll_);
    plate(t, kListLeft, top, kListRight, top + kRowHeight - 3, row == cursor_);
    if (chosen) drawBox(kListLeft, top, kListRight, top + kRowHeight - 3, kCoral, true);
    const uint32_t ink = row == cursor_ || t.hovered ? kInk : kWhite;
    drawDot(u.charaId, kListLeft + 4, top + 1, 24);
    drawLabel(kListLeft + 34, top + 4, ctx_.gadget ? ctx_.gadget->character.callName(unit).c_str() : "", ink);
    char text[48];
    std::snprintf(text, sizeof text, "Lv%d", u.level);
    drawLabel(kListLeft + 200, top + 4, text, ink);
    drawLabel(kListLeft + 270, top + 4, InterfaceUnitBumon::bumonName(u.bumon), ink);
    drawLabel(kListLeft + 330, top + 4, stateText(unit), ink);
    // The bar turns coral below half: 49/100 gives 98 < 100, so coral, while 50/100 gives 100, so
    // mint.
    bar(kListLeft + 430, top + 9, 60, 8, u.hp().current, u.hp().total,
        u.hp().current * 2 < u.hp().total ? kCoral : kMint);
}

void PageOrders::drawDepartment(int bumon, int left, int top, int right, int bottom, bool focused) {
    const BumonState& b = ctx_.save->game.bumons[bumon];
    PartsOfMouseTarget& t = scene_->target(SceneMain::DepartmentBoxes, bumon - 1);
    plate(t, left, top, right, bottom, focused);
    const bool lit = focused || t.hovered;
    const uint32_t ink = lit ? kInk : kWhite;
    char text[64];
    drawLabel(left + 8, top + 5, InterfaceUnitBumon::bumonName(bumon), ink);
    drawLabel(left + 52, top + 7, kindText(bumon), lit ? kInk : kHoney, 2);
    int members = 0;
    // Members are the nonzero entries, and the limit is clamped to 0..kMembers. A full box shows
    // its count in coral unless lit.
    for (int m : b.members) members += m != 0 ? 1 : 0;
    const int limit = std::clamp(b.slotLimit, 0, BumonState::kMembers);
    std::snprintf(text, sizeof text, "%d/%d人", members, limit);
    drawLabel(left + 100, top + 7, text, members >= limit ? (lit ? kInk : kCoral) : ink, 2);
    std::snprintf(text, sizeof text, "上限%d", b.levelCap);
    drawLabel(left + 152, top + 7, text, lit ? kInk : kDim, 2);
    // The members' dot sprites with their hit points, five to a row.
    int shown = 0;
    for (int m : b.members) {
        // Entries outside the unit range are skipped without taking a place, so dots stay packed
        // five to a row. The sixth shown dot (shown 5) starts the second row at x = left + 8, y =
        // top + 68.
        if (m <= 0 || m >= UnitState::kUnitCount) continue;
        const int x = left + 8 + (shown % 5) * 39, y = top + 32 + (shown / 5) * 36;
        const UnitState& u = ctx_.save->game.units[m];
        drawBox(x, y, x + 35, y + 33, kNight, true);
        drawDot(u.charaId, x + 3, y, 29);
        bar(x + 2, y + 29, 31, 3, u.hp().current, u.hp().total,
            u.hp().current * 2 < u.hp().total ? kCoral : kMint);
        ++shown;
    }
}

void PageOrders::drawUnitPanel(int unit, int top) {
    const UnitState& u = ctx_.save->game.units[unit];
    PartsOfMouseTarget& frame = scene_->target(SceneMain::Group18, kPanelFrame);
    // The frame covers the whole panel, so decide can tell a panel click that misses a slot from a
    // click outside the panel.
    frame.layOut(kListLeft, top, kListRight, kPanelBottom);
    drawBox(kListLeft, top, kListRight, kPanelBottom, kNight, true);
    drawBox(kListLeft, top, kListRight, kPanelBottom, kInk, false);
    drawFace(u.charaId, kListLeft + 8, top + 8, 64);
    char text[96];
    const std::string& name = ctx_.gadget ? ctx_.gadget->character.callName(unit) : std::string();
    drawLabel(kListLeft + 82, top + 8, name.c_str(), kHoney);
    if (u.bumon == Bumon::Standby)
        std::snprintf(text, sizeof text, "Lv%d　%s", u.level, stateText(unit));
    else
        std::snprintf(text, sizeof text, "Lv%d　%s　%s", u.level, InterfaceUnitBumon::bumonName(u.bumon),
                      stateText(unit));
    drawLabel(kListLeft + 82, top + 32, text);
    bar(kListLeft + 82, top + 60, 200, 8, u.hp().current, u.hp().total,
        u.hp().current * 2 < u.hp().total ? kCoral : kMint);
    std::snprintf(text, sizeof text, "HP %d/%d", u.hp().current, u.hp().total);
    drawLabel(kListLeft + 292, top + 54, text, kDim, 2);
    std::snprintf(text, sizeof text, "スキル容量 空き%d", u.freeCapacity);
    drawLabel(kListLeft + 300, top + 8, text, kDim, 2);
    // The lit slot is the keyboard's slot at depth 3 and the open slot at depth 4 or more;
    // otherwise no slot is lit.
    const int focused = param_->menuDepth == 3 && boxCursor_ >= kFirstSlotChoice
                            ? boxCursor_ - kFirstSlotChoice
                        : param_->menuDepth >= 4 ? skills.slot()
                                                 : -1;
    skills.drawSlots(unit, kListLeft + 8, top + 80, kListRight - 8, SceneMain::Group18, focused);
}

void PageOrders::draw() {
    refreshList();
    const SceneParam& r = *param_;
    // Depth 3 or more counts only when the cursor row holds a unit; otherwise the page draws as
    // the plain list.
    const bool chosen = r.menuDepth >= 3 && unitAt(cursor_) != 0;
    if (chosen && r.menuDepth >= 4) {
        drawLabel(kPageLeft, kPageTop, "スロットに覚えさせるスキルを選んでください。");
        drawLabel(kPageLeft, kPageTop + 26, "右クリック／Backspaceで部門ボックスに戻ります", kDim);
    } else if (chosen) {
        drawLabel(kPageLeft, kPageTop, "部門ボックスをクリックすると、その指示を出しますよ。");
        drawLabel(kPageLeft, kPageTop + 26, "待機する場合は、それ以外をクリックしてくださいね", kHoney);
    } else {
        drawLabel(kPageLeft, kPageTop, "まずは指示を出すメンバーを選んでください");
        drawLabel(kPageLeft, kPageTop + 26, "上下キーで選び、決定キーかクリックで決めます", kDim);
    }
    // Once a unit is chosen its panel takes the lower part of the list, and the list keeps the
    // chosen row in view.
    const int rows = chosen ? kChosenRows : kVisibleRows;
    // Only the downward case needs handling here: with fewer rows, a cursor near the bottom of the
    // old window would fall under the panel.
    if (chosen && cursor_ >= scroll_ + rows) scroll_ = cursor_ - rows + 1;
    for (int i = 0; i < rows && scroll_ + i < count_; ++i) drawUnitRow(scroll_ + i, kRowTop + i * kRowHeight);
    if (count_ == 0) drawLabel(kListLeft + 12, kRowTop + 8, "雇っているユニットがいません", kDim);
    if (chosen) drawUnitPanel(unitAt(cursor_), kPanelTop);

    // The skill list replaces the boxes, the standby plate and the help, so returning here skips
    // them all.
    if (r.menuDepth >= 4 && chosen) {
        skills.drawList(kBoxLeft, kBoxTop, kBoxesRight, kPanelBottom);
        return;
    }
    // Help follows the keyboard's box, but a box under the mouse overrides it, the last hovered
    // box winning.
    int focusedBumon = chosen && boxCursor_ >= 1 && boxCursor_ <= 9 ? boxCursor_ : 0;
    for (int d = 1; d <= 9; ++d) {
        const int column = (d - 1) % 3, row = (d - 1) / 3;
        const int left = kBoxLeft + column * (kBoxWidth + 8), top = kBoxTop + row * (kBoxHeight + 6);
        drawDepartment(d, left, top, left + kBoxWidth, top + kBoxHeight, chosen && boxCursor_ == d);
        if (scene_->target(SceneMain::DepartmentBoxes, d - 1).hovered) focusedBumon = d;
    }
    if (chosen) {
        const bool standby = boxCursor_ == kStandbyChoice;
        drawBox(kBoxLeft, kStandbyTop, kBoxesRight, kStandbyTop + 26, standby ? kHoney : kNight, true);
        drawLabel(kBoxLeft + 12, kStandbyTop + 3, "待機させる（枠の外をクリック）", standby ? kInk : kDim);
    }
    // What the department in focus (or under the mouse) does.
    const char* const* help = bumonHelp(focusedBumon);
    drawLabel(kBoxLeft + 4, kHelpTop, help[0]);
    drawLabel(kBoxLeft + 4, kHelpTop + 24, help[1], kHoney);
}
