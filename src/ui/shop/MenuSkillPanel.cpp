/*
 * The panel for changing the skill in one slot of one unit. open picks the unit and slot. refresh
 * rebuilds the candidate list each time it is used: a forget entry when the slot holds a skill,
 * then every valid skill row. Cursor moves, scrolling and drawing work on that list. decide starts
 * a yes/no question, and continueQuestion polls it until answered, applying the choice through the
 * growth interface and stepping the menu depth back.
 */
#include "ui/shop/MenuSkillPanel.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "gadget/ManagerSceneGadget.h"
#include "save/SaveDataBlock.h"
#include "scene/SceneParam.h"
#include "sim/unit/InterfaceUnitGrowth.h"
#include "ui/shop/SceneMain.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kHelpHeight = 56;
} // namespace

void MenuSkillPanel::open(int unit, int slot) {
    unit_ = unit;
    // Out-of-range slots are pulled onto the first or last slot.
    slot_ = std::clamp(slot, 0, UnitState::kSlots - 1);
    cursor_ = scroll_ = 0;
    asking_ = false;
}

int MenuSkillPanel::refresh() {
    count_ = 0;
    // Unit 0 and ids at or past kUnitCount give an empty list.
    if (!growth_ || unit_ <= 0 || unit_ >= UnitState::kUnitCount) return 0;
    const UnitState& u = ctx_.save->game.units[unit_];
    // Entry 0 stands for forgetting, and it is offered only when the slot holds something.
    if (u.skillSlots[slot_].skillId != 0) skills_[count_++] = 0;
    for (int s = 1; s < InterfaceUnitSkill::kSkillRows; ++s)
        if (ctx_.tables->unitSkill[static_cast<size_t>(s)].valid) skills_[count_++] = s;
    // Keeps cursor and scroll valid after the list shrinks. With an empty list both become 0, and
    // the scroll top never passes count_ - kRows.
    cursor_ = std::clamp(cursor_, 0, std::max(count_ - 1, 0));
    scroll_ = std::clamp(scroll_, 0, std::max(count_ - kRows, 0));
    return count_;
}

bool MenuSkillPanel::learnable(int skill, int* reason) const {
    if (skill == 0) return true; // forgetting is always possible
    return growth_->player.unitSkill.canLearn(unit_, skill, reason, slot_);
}

void MenuSkillPanel::moveCursor(int delta) {
    if (refresh() == 0) return;
    cursor_ = std::clamp(cursor_ + delta, 0, count_ - 1);
    // Keeps the cursor visible. Stepping just past the last visible row scrolls the list by one.
    if (cursor_ < scroll_) scroll_ = cursor_;
    if (cursor_ >= scroll_ + kRows) scroll_ = cursor_ - kRows + 1;
    playSe(kMoveSe);
}

void MenuSkillPanel::scroll(int delta) {
    refresh();
    const int before = scroll_;
    scroll_ = std::clamp(scroll_ + delta, 0, std::max(count_ - kRows, 0));
    // The sound plays only when the list actually moved, not at either end.
    if (scroll_ != before) playSe(kScrollSe);
}

void MenuSkillPanel::decide(bool byMouse, int command) {
    if (asking_ || refresh() == 0) return;
    if (byMouse) {
        int hovered = -1;
        // By mouse, the hovered visible row picks the entry. A click over no row, or over a row
        // past the list's end, does nothing.
        for (int i = 0; i < kRows; ++i)
            if (scene_->target(SceneMain::Group90, i).hovered && scroll_ + i < count_) hovered = scroll_ + i;
        if (hovered < 0) return;
        cursor_ = hovered;
    }
    const int skill = skills_[cursor_];
    int reason = 0;
    // A skill that cannot be learned is ignored here; drawList shows the reason.
    if (!learnable(skill, &reason)) return;
    questionSkill_ = skill;
    questionCommand_ = command;
    asking_ = true;
    continueQuestion();
}

void MenuSkillPanel::continueQuestion() {
    // Called every frame while the question is open. kNoAnswer keeps it open for the next call.
    if (!asking_) return;
    if (!growth_ || !ctx_.sceneGadget || unit_ <= 0) {
        asking_ = false;
        return;
    }
    char text[256];
    growth_->skillQuestion(text, sizeof text, unit_, slot_, questionSkill_);
    const int answer = ctx_.sceneGadget->selecterYesNo.ask(*param_, text, kQuestionFace, kQuestionValue);
    if (answer == SceneGadgetSelecterYesNo::kNoAnswer) return;
    asking_ = false;
    if (answer == SceneGadgetSelecterYesNo::kYes) growth_->applySkillChoice(unit_, slot_, questionSkill_);
    // Yes or no, the panel steps back one depth.
    if (param_->menuDepth > 0) --param_->menuDepth;
}

void MenuSkillPanel::drawList(int left, int top, int right, int bottom) {
    refresh();
    drawBox(left, top, right, bottom, kNight, true);
    drawBox(left, top, right, bottom, kInk, false);
    // Without a valid unit only the empty frame is drawn.
    if (!growth_ || unit_ <= 0 || unit_ >= UnitState::kUnitCount) return;
    const UnitState& u = ctx_.save->game.units[unit_];
    const GadgetTableSet& t = *ctx_.tables;
    InterfaceUnitSkill& skills = growth_->player.unitSkill;
    char text[160];
    const SkillSlot& held = u.skillSlots[slot_];
    const UnitSkillRecord* current = skills.skillRow(held.skillId);
    std::snprintf(text, sizeof text, "スロット%d：%s", slot_ + 1,
                  current ? skills.nameText(held).c_str() : "―");
    drawLabel(left + 10, top + 6, text, kHoney);
    std::snprintf(text, sizeof text, "空き容量 %d  感性 %d", u.freeCapacity,
                  u.stats[Stat::Sense].growthBonus);
    drawLabel(right - 170, top + 8, text, kDim, 2);

    const int listTop = top + 34;
    const int costLeft = right - 90;
    for (int i = 0; i < kRows && scroll_ + i < count_; ++i) {
        const int row = scroll_ + i;
        const int skill = skills_[row];
        const int y = listTop + i * kRowHeight;
        // Rows stop before the help area at the bottom of the panel.
        if (y + kRowHeight - 4 > bottom - kHelpHeight) break;
        PartsOfMouseTarget& target = scene_->target(SceneMain::Group90, i);
        plate(target, left + 6, y, right - 6, y + kRowHeight - 4, row == cursor_);
        const bool lit = row == cursor_ || target.hovered;
        if (skill == 0) {
            drawLabel(left + 16, y + 5, "忘却", lit ? kInk : kCoral);
            drawLabel(left + 110, y + 5, "スキルを忘却しますか？", lit ? kInk : kDim);
            continue;
        }
        int reason = 0;
        const bool can = learnable(skill, &reason);
        // A skill is named once discovered or learnable; otherwise it is masked.
        const bool known = skills.skillDiscovered(skill) || can;
        const UnitSkillRecord& s = t.unitSkill[static_cast<size_t>(skill)];
        drawLabel(left + 16, y + 5, known ? s.name.c_str() : "？？？？", lit ? kInk : can ? kWhite : kDim);
        // The held skill is marked first. A learnable skill outside the unit's current department
        // gets a warning instead.
        if (skill == held.skillId)
            drawLabel(costLeft - 90, y + 5, "習得中", lit ? kInk : kMint);
        else if (can && !skills.fitsBumon(unit_, skill))
            drawLabel(costLeft - 90, y + 5, "部門外", lit ? kInk : kCoral);
        // Every skill row shows the cost of putting that skill in this slot.
        std::snprintf(text, sizeof text, "%d点", growth_->slotChangeCost(unit_, slot_, skill));
        drawLabel(costLeft, y + 5, text, lit ? kInk : kHoney);
    }
    if (count_ == 0) drawLabel(left + 16, listTop + 6, "覚えられるスキルがまだありません", kDim);

    // The help of the skill under the cursor: what it does, or why it cannot be taken here.
    const int helpTop = bottom - kHelpHeight + 4;
    const int skill = skillAt(cursor_);
    // A negative result draws no help, and 0 is the forget row.
    if (skill <= 0) {
        if (skill == 0) drawLabel(left + 10, helpTop, "スロットを空けて、容量を取り戻します", kDim);
        return;
    }
    int reason = 0;
    const bool can = learnable(skill, &reason);
    if (!can && !skills.skillDiscovered(skill)) {
        drawLabel(left + 10, helpTop, "？？？？", kDim);
    } else {
        drawLabel(left + 10, helpTop, skills.effectText(skill, nullptr).c_str());
    }
    // The first failure reason found wins. A learnable skill that does not fit the department
    // still gets a warning.
    const char* why = nullptr;
    if (!can && reason == LearnReason::RequirementNotMet)
        why = "店員技能が不足しているみたいですね";
    else if (!can && reason == LearnReason::NotForThisUnit)
        why = "このユニットには覚えられません";
    else if (!can)
        why = "今のスキルと一緒には覚えられません";
    else if (!skills.fitsBumon(unit_, skill))
        why = "現在の部門では効果を発揮できません";
    if (why) drawLabel(left + 10, helpTop + 24, why, kCoral);
}

// Draws every slot of the unit as a 28-pixel plate every 32 pixels, with a progress bar for held
// skills. It returns the bottom of the last plate, or top when the unit is invalid, so the caller
// can place what follows.
int MenuSkillPanel::drawSlots(int unit, int left, int top, int right, int group, int focused) {
    if (!growth_ || unit <= 0 || unit >= UnitState::kUnitCount) return top;
    UnitState& u = ctx_.save->game.units[unit];
    InterfaceUnitSkill& skills = growth_->player.unitSkill;
    char text[160];
    int y = top;
    for (int s = 0; s < UnitState::kSlots; ++s, y += 32) {
        PartsOfMouseTarget& target = scene_->target(static_cast<SceneMain::Group>(group), s);
        plate(target, left, y, right, y + 28, s == focused);
        const bool lit = s == focused || target.hovered;
        SkillSlot& slot = u.skillSlots[s];
        const bool held = skills.skillRow(slot.skillId) != nullptr;
        std::snprintf(text, sizeof text, "%d %s", s + 1, held ? skills.nameText(slot).c_str() : "―");
        drawLabel(left + 10, y + 4, text, lit ? kInk : held ? kWhite : kDim);
        if (held) {
            // The bar handles a limit of zero or less by drawing it empty.
            const int limit = skills.progressLimit(slot.skillId);
            bar(right - 84, y + 10, 74, 8, slot.skillProgress, limit, kHoney);
        }
    }
    return y - 4;
}

// Returns the first hovered slot of the group, or -1 when none is hovered.
int MenuSkillPanel::hoveredSlot(int group) const {
    for (int s = 0; s < UnitState::kSlots; ++s)
        if (scene_->target(static_cast<SceneMain::Group>(group), s).hovered) return s;
    return -1;
}
