/*
 * The units page lists every hired unit and every offered unit, shows the details of the one under
 * the cursor, and offers seven entries for the chosen unit: two name settings, four skill slots
 * and the contract. SceneMain forwards its commands to command(), which first feeds a waiting
 * question, then refreshes the list and routes arrows, the wheel and decisions. The routing
 * depends on param_->menuDepth: below 3 the list moves, at 3 the entries move, and at 4 the skills
 * panel opened from a slot takes the input. draw() rebuilds the list every frame, so cursor_,
 * scroll_, entry_ and slot_ always refer to the current save.
 */
#include "ui/shop/PageUnits.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "save/SaveDataBlock.h"
#include "scene/SceneParam.h"
#include "sim/progress/InterfaceStoryOffer.h"
#include "sim/unit/InterfaceUnitGrowth.h"
#include "ui/shop/SceneMain.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
// Pixel layout: the list column runs from 60 to 470, the details panel starts at 490 and the entry
// column spans 900 to 1220. The first entry and the first list row share the same top, kPageTop +
// 60.
constexpr int kListLeft = 60, kListRight = 470, kRowTop = MenuPage::kPageTop + 60, kRowHeight = 30;
constexpr int kPanelLeft = 490, kPanelRight = 1220;
constexpr int kEntryLeft = 900, kEntryTop = MenuPage::kPageTop + 60, kEntryHeight = 40;
constexpr int kChooseSe = 16;
// Ten stat labels, indexed like UnitState::stats; drawDetails prints only the first seven.
constexpr const char* kStatNames[10] = {"基本", "攻撃", "防御", "器用", "知力",
                                        "感性", "運",   "HP",   "SP",   "速さ"};

// The top edge of entry e; for example, the contract entry (6) sits at kEntryTop + 240.
int entryTop(int entry) {
    return kEntryTop + entry * kEntryHeight;
}

// A name text of "-" (or none) means the character has no such name.
const char* shownName(const std::string& text) {
    // The returned pointer points into text, so it stays valid only as long as the referenced
    // string lives.
    return text.empty() || text == "-" ? "―" : text.c_str();
}
} // namespace

// The list is rebuilt from the save on every call, so a unit hired, dismissed or offered meanwhile
// shows up or drops out at once. Unit 0 is never listed, because unitAt and chosenUnit use 0 to
// mean nobody.
int PageUnits::refreshList() {
    count_ = 0;
    const GameState& g = ctx_.save->game;
    for (int u = 1; u < UnitState::kUnitCount; ++u) {
        // With no offers_ bound, every offered unit is listed without the content check.
        const int b = g.units[u].bumon;
        // An offered unit the content does not describe (a save from before it was left out) is
        // not listed: it would be a row without a name or a picture.
        if (Bumon::isHired(b) || (b == Bumon::Offered && (!offers_ || offers_->unitHasContent(u))))
            list_[count_++] = u;
    }
    // The cursor and scroll are pulled back inside a list that may have shrunk. With 20 units the
    // cursor stays in 0..19 and the scroll in 0..6; with an empty list both become 0.
    cursor_ = std::clamp(cursor_, 0, std::max(count_ - 1, 0));
    scroll_ = std::clamp(scroll_, 0, std::max(count_ - kVisibleRows, 0));
    return count_;
}

int PageUnits::chosenUnit() const {
    // A row counts as chosen only from depth 3 on; below that the cursor merely rests on a unit,
    // which unitOnShow still reports.
    return param_->menuDepth >= 3 ? unitAt(cursor_) : 0;
}

void PageUnits::command(int command) {
    // A waiting contract question swallows every command; only the command that asked it carries
    // it further.
    if (question_ != Question::None) {
        if (command == questionCommand_) continueQuestion();
        return;
    }
    if (skills.asking()) {
        if (command == skills.questionCommand()) skills.continueQuestion();
        return;
    }
    // Refreshing first keeps cursor_ inside the list before any branch below reads
    // unitAt(cursor_).
    refreshList();
    // The list may have changed under an open skill list (a unit hired meanwhile): start over
    // from the unit's panel rather than act on another unit's slot.
    if (param_->menuDepth >= 4 && skills.unit() != unitAt(cursor_)) {
        param_->menuDepth = 3;
        return;
    }
    SceneParam& r = *param_;
    const bool vertical = command == Command::KeyUp || command == Command::KeyDown;
    // WheelUp and KeyUp step by -1; every other command steps by +1.
    const int delta = command == Command::KeyUp || command == Command::WheelUp ? -1 : 1;
    switch (command) {
    case Command::WheelUp:
    case Command::WheelDown:
        if (r.menuDepth >= 4) {
            skills.scroll(delta);
            return;
        }
        // The wheel scrolls the rows without moving the cursor, so the chosen unit can scroll out
        // of view.
        scroll_ = std::clamp(scroll_ + delta, 0, std::max(count_ - kVisibleRows, 0));
        playSe(kScrollSe);
        return;
    case Command::KeyUp:
    case Command::KeyDown:
        if (!vertical) return;
        if (r.menuDepth >= 4) {
            skills.moveCursor(delta);
            return;
        }
        if (r.menuDepth == 3) {
            // At depth 3 the arrows walk the entries: the contract entry (6) is reachable only
            // while the unit has an open offer; otherwise the cursor stops at the last slot (5).
            const bool offered = offers_ && offers_->contractOffered(chosenUnit());
            entry_ = std::clamp(entry_ + delta, 0, offered ? kContractEntry : kContractEntry - 1);
        } else if (count_ > 0) {
            cursor_ = std::clamp(cursor_ + delta, 0, count_ - 1);
            // The scroll follows the cursor: moving down to row 14 with scroll 0 sets the scroll
            // to 1, so rows 1..14 are visible.
            if (cursor_ < scroll_) scroll_ = cursor_;
            if (cursor_ >= scroll_ + kVisibleRows) scroll_ = cursor_ - kVisibleRows + 1;
        }
        playSe(kMoveSe);
        return;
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

// The outcome depends on menuDepth and on whether the mouse or the keyboard decided. A click on a
// list row always wins: at any depth it chooses that row, goes to depth 3 and puts the entry
// cursor back on the first entry, which also closes an open skill list.
void PageUnits::decide(bool byMouse, int command) {
    SceneParam& r = *param_;
    if (byMouse) {
        for (int i = 0; i < kVisibleRows; ++i)
            if (scene_->target(SceneMain::UnitList, i).hovered && scroll_ + i < count_) {
                // Clicking the row that is already chosen changes nothing, so an open skill list
                // stays open.
                if (r.menuDepth >= 3 && scroll_ + i == cursor_) return;
                cursor_ = scroll_ + i;
                r.menuDepth = 3;
                entry_ = 0;
                playSe(kChooseSe);
                return;
            }
    }
    if (r.menuDepth < 3) {
        // A click beside the list chooses nobody; Return takes the row under the cursor.
        if (byMouse || unitAt(cursor_) == 0) return;
        r.menuDepth = 3;
        entry_ = 0;
        playSe(kChooseSe);
        return;
    }
    if (r.menuDepth == 3) {
        if (byMouse) {
            // By mouse, the entry under the pointer is taken and a click between entries does
            // nothing; by keyboard, entry_ as moved by the arrows is used.
            int hovered = -1;
            for (int e = 0; e < kEntries; ++e)
                if (scene_->target(SceneMain::ContractButtons, e).hovered) hovered = e;
            if (hovered < 0) return;
            entry_ = hovered;
        }
        activate(entry_, command);
        return;
    }
    // Depth 4: a skill from the list of the chosen slot.
    skills.decide(byMouse, command);
}

// Entries 0 and 1 cycle the saved name choices: the epithet runs 0..5 and the call name 0..4, then
// each wraps to 0, and a value out of range also restarts at 0. For example, epithetChoice 3
// becomes 4 and 5 becomes 0.
void PageUnits::activate(int entry, int command) {
    const int unit = chosenUnit();
    if (unit == 0) return;
    UnitCarryOver& carry = ctx_.save->system.carryOver[unit];
    switch (entry) {
    case 0:
        carry.epithetChoice =
            carry.epithetChoice >= 5 || carry.epithetChoice < 0 ? 0 : carry.epithetChoice + 1;
        break;
    case 1:
        carry.callNameChoice =
            carry.callNameChoice >= 4 || carry.callNameChoice < 0 ? 0 : carry.callNameChoice + 1;
        break;
    // The asking command is remembered: SceneMain keeps delivering it while the dialog is open,
    // and each delivery reaches continueQuestion.
    case kContractEntry:
        if (!offers_ || !offers_->contractOffered(unit)) return;
        question_ = Question::Contract;
        questionCommand_ = command;
        continueQuestion();
        return;
    // Entries 2..5 are slots 0..3. Only a hired unit opens the skill list; an offered unit shows
    // its slots but cannot change them.
    default:
        if (!Bumon::isHired(ctx_.save->game.units[unit].bumon)) return;
        slot_ = entry - 2;
        skills.open(unit, slot_);
        param_->menuDepth = 4;
        playSe(kOpenSe);
        return;
    }
    // Only the two name settings get this far; the system data is saved at once so the choice
    // outlives the session.
    playSe(kChooseSe);
    if (ctx_.sceneGadget) ctx_.sceneGadget->saveSystemNow();
}

// This runs once per delivery of the asking command. ask returns kNoAnswer while the dialog waits,
// which leaves question_ at Contract. The question is dropped if the unit is no longer chosen or
// there is no scene gadget. Yes signs the contract; No only closes the question.
void PageUnits::continueQuestion() {
    const int unit = chosenUnit();
    if (unit == 0 || !ctx_.sceneGadget) {
        question_ = Question::None;
        return;
    }
    char text[256];
    SafeFormat::format(text, sizeof text, "契約には【%d点】必要ですね。<br>現在の資金・・・【%d点】",
                       {offers_->contractPrice(unit), ctx_.save->game.money});
    const int answer = ctx_.sceneGadget->selecterYesNo.ask(*param_, text, kContractFace, 44);
    if (answer == SceneGadgetSelecterYesNo::kNoAnswer) return;
    question_ = Question::None;
    if (answer == SceneGadgetSelecterYesNo::kYes) offers_->signContract(unit);
}

void PageUnits::drawDetails(int unit) {
    const UnitState& u = ctx_.save->game.units[unit];
    char text[128];
    const int top = kPageTop + 60;
    // The details panel spans from 490 to 890 horizontally and is 380 pixels tall; the help lines
    // of draw() sit just below it.
    drawBox(kPanelLeft, top, kEntryLeft - 10, top + 380, kNightLight, true);
    drawFace(u.charaId, kPanelLeft + 10, top + 10, 96);
    drawDot(u.charaId, kPanelLeft + 116, top + 60, 48);
    const auto& names = ctx_.gadget->character;
    const std::string& epithet = names.epithet(unit);
    // An epithet of "-" is left out entirely, while the call name always shows, using "―" when
    // there is none.
    if (epithet != "-") drawLabel(kPanelLeft + 116, top + 10, epithet.c_str(), kHoney);
    drawLabel(kPanelLeft + 116, top + 34, shownName(names.callName(unit)));
    std::snprintf(text, sizeof text, "Lv %d   %s", u.level, InterfaceUnitBumon::bumonName(u.bumon));
    // For an offered unit the level and department line is replaced by the not-yet-contracted
    // label.
    drawLabel(kPanelLeft + 176, top + 70, u.bumon == Bumon::Offered ? "未契約" : text);
    drawLabel(kPanelLeft + 10, top + 116, "経験", kDim);
    // The experience bar's maximum comes from the growth system; with no growth_ bound it is given
    // 0.
    bar(kPanelLeft + 70, top + 122, 300, 8, u.exp,
        growth_ ? growth_->player.unitExp.expToNextLevel(u.level) : 0, kHoney);
    drawLabel(kPanelLeft + 10, top + 140, "HP", kDim);
    bar(kPanelLeft + 70, top + 146, 300, 8, u.hp().current, u.hp().total, kMint);
    std::snprintf(text, sizeof text, "%d/%d", u.hp().current, u.hp().total);
    drawLabel(kPanelLeft + 250, top + 160, text, kDim);
    // Seven stats in two columns: x alternates with e % 2 and the row is e / 2, so stat 5 lands in
    // the right column, third row, at top + 242.
    for (int e = 0; e < 7; ++e) {
        const int x = kPanelLeft + 10 + (e % 2) * 200, y = top + 190 + (e / 2) * 26;
        std::snprintf(text, sizeof text, "%s %d", kStatNames[e], u.stats[e].total);
        drawLabel(x, y, text);
    }
    std::snprintf(text, sizeof text, "スキル容量 %d  空き %d", u.skillCapacity, u.freeCapacity);
    drawLabel(kPanelLeft + 10, top + 300, text, kHoney);
    drawLabel(kPanelLeft + 10, top + 330, "技能", kDim);
    // Skill ranks of departments 1..9, five per row: department 6 starts the second row at
    // kPanelLeft + 60, top + 356. The unit's own department is drawn in mint.
    for (int d = 1; d <= 9; ++d) {
        const int x = kPanelLeft + 60 + ((d - 1) % 5) * 66, y = top + 330 + ((d - 1) / 5) * 26;
        std::snprintf(text, sizeof text, "%s%d", InterfaceUnitBumon::bumonName(d), u.ginou[d].rank);
        drawLabel(x, y, text, u.bumon == d ? kMint : kWhite);
    }
}

void PageUnits::draw() {
    refreshList();
    const GameState& g = ctx_.save->game;
    const SceneParam& r = *param_;
    drawLabel(kPageLeft, kPageTop, "ユニットを選ぶと、詳しい情報とスキルを確認できます。");
    drawLabel(kPageLeft, kPageTop + 26, "スキルのスロットを選ぶと、習得するスキルを選べますよ", kHoney);
    for (int i = 0; i < kVisibleRows && scroll_ + i < count_; ++i) {
        const int row = scroll_ + i;
        const int unit = list_[row];
        const UnitState& u = g.units[unit];
        const int top = kRowTop + i * kRowHeight;
        PartsOfMouseTarget& target = scene_->target(SceneMain::UnitList, i);
        plate(target, kListLeft, top, kListRight, top + kRowHeight - 3, row == cursor_);
        // The cursor row or a hovered row uses the ink colour; otherwise offered units are drawn
        // in honey and hired ones in white.
        const uint32_t ink = row == cursor_ || target.hovered ? kInk
                             : u.bumon == Bumon::Offered      ? kHoney
                                                              : kWhite;
        drawDot(u.charaId, kListLeft + 4, top + 1, 24);
        drawLabel(kListLeft + 34, top + 4, ctx_.gadget->character.callName(unit).c_str(), ink);
        char text[32];
        std::snprintf(text, sizeof text, "Lv%d", u.level);
        drawLabel(kListLeft + 230, top + 4, text, ink);
        drawLabel(kListLeft + 300, top + 4,
                  u.bumon == Bumon::Offered ? "未契約" : InterfaceUnitBumon::bumonName(u.bumon), ink);
    }
    if (count_ == 0) drawLabel(kListLeft + 12, kRowTop + 8, "まだ誰もいません", kDim);
    const int unit = unitAt(cursor_); // the unit under the cursor, chosen or not
    if (unit == 0) return;
    // At depth 4 the skill list takes the details panel's place, in the same rectangle.
    if (r.menuDepth >= 4)
        skills.drawList(kPanelLeft, kPageTop + 60, kEntryLeft - 10, kPageTop + 480);
    else
        drawDetails(unit);

    // The entries: name settings, the four slots, the contract.
    const UnitState& u = g.units[unit];
    const bool offered = offers_ && offers_->contractOffered(unit);
    const GadgetTableSet& t = *ctx_.tables;
    char text[160];
    for (int e = 0; e < kEntries; ++e) {
        // The contract entry is last, so breaking here skips only it when there is no offer.
        if (e == kContractEntry && !offered) break;
        PartsOfMouseTarget& target = scene_->target(SceneMain::ContractButtons, e);
        const int top = entryTop(e);
        // Only at depth 3 or 4 is an entry lit: at depth 3 the entry cursor, at depth 4 the slot
        // whose skill list is open; below depth 3 nothing is lit.
        const bool focused = r.menuDepth == 3 ? entry_ == e : r.menuDepth >= 4 && e == slot_ + 2;
        plate(target, kEntryLeft, top, kPanelRight, top + kEntryHeight - 6, focused);
        const uint32_t ink = focused || target.hovered ? kInk : kWhite;
        if (e == 0) {
            std::snprintf(text, sizeof text, "二つ名：%s", shownName(ctx_.gadget->character.epithet(unit)));
        } else if (e == 1) {
            std::snprintf(text, sizeof text, "呼び名：%s", shownName(ctx_.gadget->character.callName(unit)));
        } else if (e == kContractEntry) {
            std::snprintf(text, sizeof text, "契約する（%d点）", offers_->contractPrice(unit));
        } else {
            const int skill = u.skillSlots[e - 2].skillId;
            // A name is shown only for an id inside the skill table whose row is valid; anything
            // else shows a dash. Slots are numbered 1..4 on screen.
            const bool valid = skill > 0 && skill < InterfaceUnitSkill::kSkillRows &&
                               t.unitSkill[static_cast<size_t>(skill)].valid;
            std::snprintf(text, sizeof text, "スロット%d：%s", e - 1,
                          valid ? t.unitSkill[static_cast<size_t>(skill)].name.c_str() : "―");
        }
        drawLabel(kEntryLeft + 12, top + 7, text, ink);
    }
    // The help of the entry under the cursor.
    const int help = r.menuDepth == 3 ? entry_ : -1;
    const int helpTop = kPageTop + 60 + 382; // under the details panel
    if (help == 0) {
        drawLabel(kPanelLeft + 10, helpTop, "二つ名ですね。");
        drawLabel(kPanelLeft + 10, helpTop + 24, "気が向いたら変更することもできますよ", kDim);
    } else if (help == 1) {
        drawLabel(kPanelLeft + 10, helpTop, "私がこのヒトを呼ぶときの名前です。");
        drawLabel(kPanelLeft + 10, helpTop + 24, "親しみやすい名前を付けてあげましょう", kDim);
    } else if (help >= 2 && help < kContractEntry && u.skillSlots[help - 2].skillId == 0) {
        drawLabel(kPanelLeft + 10, helpTop, "このスロットはスキル未習得ですね");
    } else if (help >= 2 && help < kContractEntry && growth_) {
        // What the held skill does at its present training.
        SkillSlot& slot = ctx_.save->game.units[unit].skillSlots[help - 2];
        drawLabel(kPanelLeft + 10, helpTop,
                  growth_->player.unitSkill.effectText(slot.skillId, &slot).c_str());
    } else if (help == kContractEntry || (offered && r.menuDepth < 4)) {
        drawLabel(kPanelLeft + 10, helpTop, "このユニットを雇えるようにするには");
        SafeFormat::format(text, sizeof text, "資金が【%d点】必要ですね", {offers_->contractPrice(unit)});
        drawLabel(kPanelLeft + 10, helpTop + 24, text, kHoney);
    }
}
