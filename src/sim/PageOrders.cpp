/*
 * Runs the orders page, where a hired unit is chosen from a scrolling list and then sent to one of
 * nine department boxes or to standby. menuDepth in the scene parameter holds the step: below 3
 * the list cursor moves, and at 3 or more boxCursor_ walks a 3×3 grid with standby as choice 10.
 * The list is rebuilt at the start of every command and draw, so cursor and scroll always fit the
 * current hires. Moves go through the bound InterfaceUnitWork.
 */
#include "sim/PageOrders.h"

#include "gadget/ManagerGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "save/SaveDataBlock.h"
#include "scene/SceneParam.h"
#include "sim/InterfaceUnitWork.h"
#include "sim/SceneMain.h"

#include <algorithm>
#include <cstdio>

namespace {
// The list spans x 60..560 in 30-pixel rows. The boxes start at x 580, each 212×128 with 8-pixel
// gaps.
constexpr int kListLeft = 60, kListRight = 560, kRowTop = MenuPage::kPageTop + 60, kRowHeight = 30;
constexpr int kBoxLeft = 580, kBoxTop = MenuPage::kPageTop + 60, kBoxWidth = 212, kBoxHeight = 128;
// The standby plate sits under the third row of boxes, at kBoxTop + 3 × 136 = kBoxTop + 408.
constexpr int kStandbyTop = kBoxTop + 3 * (kBoxHeight + 8);
constexpr int kChooseSe = 16;

const char* kindText(int bumon) {
    // The back-office and travel checks come before department 8, so they take precedence over it.
    if (InterfaceUnitWork::isBackOffice(bumon)) return "裏方";
    if (InterfaceUnitWork::isTravelling(bumon)) return "出張";
    if (bumon == 8) return "指揮";
    return "店頭";
}
} // namespace

int PageOrders::refreshList() {
    count_ = 0;
    const GameState& g = ctx_.save->game;
    // Unit 0 is never listed, and at most kListRows (48) hired units are kept.
    for (int u = 1; u < UnitState::kUnitCount && count_ < kListRows; ++u)
        if (Bumon::isHired(g.units[u].bumon)) list_[count_++] = u;
    // When the list shrinks the cursor and scroll are pulled back in range, and with no units
    // max(-1, 0) leaves both at 0.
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
    switch (command) {
    case Command::WheelUp:
    case Command::WheelDown: {
        const int before = scroll_;
        // With 20 units the scroll ranges over 0..6. The scroll sound plays only when the scroll
        // actually moved.
        scroll_ = std::clamp(scroll_ + (command == Command::WheelUp ? -1 : 1), 0,
                             std::max(count_ - kVisibleRows, 0));
        if (scroll_ != before) playSe(kScrollSe);
        return;
    }
    case Command::KeyUp:
    case Command::KeyDown:
    case Command::KeyLeft:
    case Command::KeyRight: {
        const bool vertical = command == Command::KeyUp || command == Command::KeyDown;
        const int delta = command == Command::KeyUp || command == Command::KeyLeft ? -1 : 1;
        // While picking a unit only vertical keys act. The scroll follows the cursor to keep it
        // among the 14 visible rows: cursor 14 at scroll 0 gives scroll 1.
        if (r.menuDepth < 3) {
            if (!vertical || count_ == 0) return;
            cursor_ = std::clamp(cursor_ + delta, 0, count_ - 1);
            if (cursor_ < scroll_) scroll_ = cursor_;
            if (cursor_ >= scroll_ + kVisibleRows) scroll_ = cursor_ - kVisibleRows + 1;
        } else if (vertical) {
            // The boxes stand three by three with the standby plate below them.
            if (boxCursor_ == kStandbyChoice) {
                // From standby, up lands on box 8, the middle of the bottom row, and down does
                // nothing.
                if (delta < 0) boxCursor_ = 8;
            } else if (boxCursor_ + 3 * delta > 9) {
                // Down from 7, 8 or 9 reaches standby. Up from 1..3 fails the next test and stays
                // put. Down from 5 goes to 8.
                boxCursor_ = kStandbyChoice;
            } else if (boxCursor_ + 3 * delta >= 1) {
                boxCursor_ += 3 * delta;
            }
        } else if (boxCursor_ != kStandbyChoice) {
            // Left and right run through 1..9 in order and cross rows, so right from 3 gives 4. At
            // standby they do nothing.
            boxCursor_ = std::clamp(boxCursor_ + delta, 1, 9);
        }
        // The move sound plays even when the cursor hits an edge and stays.
        playSe(kMoveSe);
        return;
    }
    case Command::LeftRelease:
        decide(true);
        return;
    case Command::KeyDecide:
        decide(false);
        return;
    default:
        return;
    }
}

void PageOrders::decide(bool byMouse) {
    SceneParam& r = *param_;
    if (r.menuDepth < 3) {
        if (byMouse) {
            bool onRow = false;
            for (int i = 0; i < kVisibleRows; ++i)
                if (scene_->target(SceneMain::UnitList, i).hovered && scroll_ + i < count_) {
                    cursor_ = scroll_ + i;
                    onRow = true;
                }
            if (!onRow) return;
        }
        // An empty list cannot advance to the box step.
        if (unitAt(cursor_) == 0) return;
        r.menuDepth = 3;
        playSe(kChooseSe);
        return;
    }
    const int unit = unitAt(cursor_);
    if (unit == 0 || !work_) return;
    int bumon = 0;
    if (byMouse) {
        for (int i = 0; i < kVisibleRows; ++i)
            if (scene_->target(SceneMain::UnitList, i).hovered) return; // the list does nothing here
        for (int d = 1; d <= 9; ++d)
            if (scene_->target(SceneMain::DepartmentBoxes, d - 1).hovered) bumon = d;
    } else {
        bumon = boxCursor_ == kStandbyChoice ? 0 : boxCursor_;
    }
    if (bumon == 0) {
        // After a successful move the box cursor returns to the first box. A move that does not
        // report Moved leaves it where it was.
        if (work_->moveToStandby(unit)) boxCursor_ = 1;
        return;
    }
    if (work_->moveTo(unit, bumon) == InterfaceUnitWork::Move::Moved) boxCursor_ = 1;
}

const char* PageOrders::stateText(int unit) const {
    const UnitState& u = ctx_.save->game.units[unit];
    // Standby is checked first. Travel and back-office units only tell a fieldState of 0 (resting)
    // from any other. Storefront units read codes 1, 2 and 5 as open, 4 as ready, and all else as
    // resting.
    if (u.bumon == Bumon::Standby) return "待機中";
    if (InterfaceUnitWork::isTravelling(u.bumon)) return u.fieldState == 0 ? "休憩中" : "出張中";
    if (InterfaceUnitWork::isBackOffice(u.bumon)) return u.fieldState == 0 ? "休憩中" : "作業中";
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
    // The coral frame marks the unit being given orders, which happens only in the box step.
    const bool chosen = param_->menuDepth >= 3 && row == cursor_;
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
    bar(kListLeft + 430, top + 9, 60, 8, u.hp().current, u.hp().total,
        u.hp().current * 2 < u.hp().total ? kCoral : kMint);
}

void PageOrders::drawDepartment(int bumon, int left, int top, int right, int bottom, bool focused) {
    const BumonState& b = ctx_.save->game.bumons[bumon];
    PartsOfMouseTarget& t = scene_->target(SceneMain::DepartmentBoxes, bumon - 1);
    plate(t, left, top, right, bottom, focused);
    const uint32_t ink = focused || t.hovered ? kInk : kWhite;
    char text[64];
    std::snprintf(text, sizeof text, "%s", InterfaceUnitBumon::bumonName(bumon));
    drawLabel(left + 8, top + 6, text, ink);
    drawLabel(left + 70, top + 6, kindText(bumon), focused || t.hovered ? kInk : kHoney);
    int members = 0;
    for (int m : b.members) members += m != 0 ? 1 : 0;
    // Members are counted from the non-zero slots. The shown slot limit is clamped to 0..kMembers.
    std::snprintf(text, sizeof text, "%d/%d人", members, std::clamp(b.slotLimit, 0, BumonState::kMembers));
    drawLabel(left + 130, top + 6, text, ink);
    std::snprintf(text, sizeof text, "上限Lv%d", b.levelCap);
    drawLabel(left + 8, top + 100, text, focused || t.hovered ? kInk : kDim);
    // The members' dot sprites, five to a row.
    int shown = 0;
    for (int m : b.members) {
        // Ids outside the unit range are skipped and take no place, so the seventh drawn member
        // (shown 6) sits in column 1 of the second row.
        if (m <= 0 || m >= UnitState::kUnitCount) continue;
        const int x = left + 8 + (shown % 5) * 38, y = top + 32 + (shown / 5) * 32;
        const UnitState& u = ctx_.save->game.units[m];
        drawBox(x, y, x + 34, y + 30, kNight, true);
        drawDot(u.charaId, x + 3, y, 28);
        bar(x + 2, y + 26, 30, 3, u.hp().current, u.hp().total, kMint);
        ++shown;
    }
}

void PageOrders::draw() {
    refreshList();
    const SceneParam& r = *param_;
    // The box step is shown only when the cursor holds a unit, so an empty list at depth 3 keeps
    // the first prompt.
    const bool chosen = r.menuDepth >= 3 && unitAt(cursor_) != 0;
    if (chosen) {
        drawLabel(kPageLeft, kPageTop, "部門ボックスをクリックすると、その指示を出しますよ。");
        drawLabel(kPageLeft, kPageTop + 26, "待機する場合は、それ以外をクリックしてくださいね", kHoney);
    } else {
        drawLabel(kPageLeft, kPageTop, "まずは指示を出すメンバーを選んでください");
        drawLabel(kPageLeft, kPageTop + 26, "上下キーで選び、決定キーかクリックで決めます", kDim);
    }
    for (int i = 0; i < kVisibleRows && scroll_ + i < count_; ++i)
        drawUnitRow(scroll_ + i, kRowTop + i * kRowHeight);
    if (count_ == 0) drawLabel(kListLeft + 12, kRowTop + 8, "雇っているユニットがいません", kDim);
    for (int d = 1; d <= 9; ++d) {
        // Box d sits at column (d−1)%3 and row (d−1)/3: box 5 is at column 1, row 1, with left
        // edge 580 + 220 = 800.
        const int column = (d - 1) % 3, row = (d - 1) / 3;
        const int left = kBoxLeft + column * (kBoxWidth + 8), top = kBoxTop + row * (kBoxHeight + 8);
        drawDepartment(d, left, top, left + kBoxWidth, top + kBoxHeight, chosen && boxCursor_ == d);
    }
    if (chosen) {
        const bool standby = boxCursor_ == kStandbyChoice;
        // The plate spans three boxes and two 8-pixel gaps: 3 × 212 + 16.
        drawBox(kBoxLeft, kStandbyTop, kBoxLeft + 3 * kBoxWidth + 16, kStandbyTop + 28,
                standby ? kHoney : kNight, true);
        drawLabel(kBoxLeft + 12, kStandbyTop + 4, "待機させる（枠の外をクリック）", standby ? kInk : kDim);
    }
}
