/*
 * Applies the results of work to a unit through the player's experience, department, character and
 * skill members. grantExperience adds scaled experience and performs at most one level-up per
 * call, respecting the department's level cap. It then trains the skills in the unit's slots. The
 * skill dialog uses slotChangeCost and skillQuestion to ask, and applySkillChoice to pay, set or
 * clear a slot. applySkillChoice stores the choice in the system save and refreshes the player.
 */
#include "sim/unit/InterfaceUnitGrowth.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "gadget/NotificationSink.h"
#include "platform/Random.h"
#include "save/SaturatingInt.h"
#include "save/SaveDataBlock.h"
#include "sound/SoundSet.h"

#include <algorithm>
#include <cmath>

void InterfaceUnitGrowth::onBound() {
    bindMember(player);
    bindMember(navigation);
}

void InterfaceUnitGrowth::grantExperience(int unit, int32_t level, double bonusPercent) {
    UnitState* u = unitAt(unit);
    // Units that are missing or already at level 999 gain nothing, and their skills do not train
    // either.
    if (!u || u->level >= kMaxLevel) return;
    const double gain = player.unitExp.rollExpGain(level);
    const double factor = player.unitBumon.growthFactor(u->bumon);
    double bonus = bonusPercent / 100.0 + 1.0;
    // Trait 4 adds ten percentage points. With a bonus of 20%, the multiplier becomes 1.3.
    if (player.unitChara.hasTrait(u->charaRow, 4)) bonus += 0.1;
    double added = std::trunc(factor * bonus * gain);
    // The negated comparison also turns a NaN result into 0.
    if (!(added >= 0.0)) added = 0.0;
    added = std::min(added, 2147483647.0);
    u->exp = SaturatingInt::add(u->exp, static_cast<int32_t>(added));

    const int32_t need = player.unitExp.expToNextLevel(u->level);
    if (u->exp >= need) {
        const BumonState* b = player.unitBumon.bumonAt(u->bumon);
        // At the department's level cap (when that cap is below 999), the experience stays banked
        // and the function returns. Skills are not trained on this path.
        if (b && u->level >= b->levelCap && b->levelCap < kMaxLevel) return;
        u->exp -= need;
        u->level = std::min(u->level + 1, kMaxLevel);
        // Recalculating first brings freeCapacity up to date with the new level before it is read.
        player.unitChara.recalculate(unit, false);
        // With the auto-assign option byte set, all free capacity becomes sense growth bonus, and
        // the unit is recalculated again so the result reflects it.
        if (system().byteAt(kAutoAssignOption) != 0 && u->freeCapacity > 0) {
            StatEntry& sense = u->stats[Stat::Sense];
            sense.growthBonus = SaturatingInt::add(sense.growthBonus, u->freeCapacity);
            player.unitChara.recalculate(unit, false);
        }
        if (sound) sound->se.play(kLevelUpSe, 1.0);
        char text[256];
        size_t n = SafeFormat::format(text, sizeof text, "【%s】がレベルアップ！", {unitName(unit)});
        navigation.post({std::string_view(text, n), 3, -1, 6});
        navigation.speak(3, kLevelUpVoice, u->charaId);
    }
    // This is reached with or without a level-up, as long as no level cap stopped the call.
    trainSkills(*u, level);
}

// A slot keeps its training experience in its spare runtime word; its step is the progress
// value, which never passes the slot's progress maximum or 1000.
void InterfaceUnitGrowth::trainSkills(UnitState& u, int32_t level) {
    // Level 3 gives a square of 10. With both draws at 0, roll is 10 and add is 20.
    const double square = static_cast<double>(level) * level + 1.0;
    for (SkillSlot& slot : u.skillSlots) {
        if (slot.skillId == 0 || !player.unitSkill.skillRow(slot.skillId)) continue;
        const int up = Random::R(10);
        const int down = Random::R(10);
        const double roll = (100.0 + up - 0.05 * down) / 100.0 * square;
        const double add = std::clamp(std::trunc(roll * 2.0), 0.0, 2147483647.0);
        // A negative stored value restarts from 0 before the addition.
        slot.runtimeExtra = SaturatingInt::add(std::max(slot.runtimeExtra, 0), static_cast<int32_t>(add));
        slot.skillProgressMax = player.unitSkill.progressLimit(slot.skillId);
        const int32_t top = std::min(slot.skillProgressMax, kMaxSkillStep);
        const double step = std::min<double>(std::max(slot.skillProgress, 0) + 1, kMaxSkillStep);
        // Progress 1 makes the step 2, so the slot advances once its experience passes 2 × 2³ =
        // 16. The experience then resets, so a call adds at most one step.
        if (slot.skillProgress < top && slot.runtimeExtra > 2.0 * step * step * step) {
            slot.runtimeExtra = 0;
            ++slot.skillProgress;
        }
    }
}

int32_t InterfaceUnitGrowth::skillCost(int skill) const {
    const UnitSkillRecord* row = player.unitSkill.skillRow(skill);
    return row ? row->capacityCost : 0;
}

int32_t InterfaceUnitGrowth::slotChangeCost(int unit, int slot, int skill) const {
    const UnitState* u = unitAt(unit);
    if (!u || slot < 0 || slot >= UnitState::kSlots) return 0;
    const int current = u->skillSlots[slot].skillId;
    // Putting skill cost 30 into a slot holding skill cost 20 costs 10; swapping them back costs
    // -10.
    if (current == 0) return skillCost(skill);
    return SaturatingInt::add(skillCost(skill), -skillCost(current));
}

size_t InterfaceUnitGrowth::skillQuestion(char* out, size_t capacity, int unit, int slot, int skill) const {
    // The buffer is emptied first, so invalid requests leave an empty string and return 0.
    if (capacity > 0) out[0] = '\0';
    const UnitState* u = unitAt(unit);
    if (!u || slot < 0 || slot >= UnitState::kSlots || capacity == 0) return 0;
    const int current = u->skillSlots[slot].skillId;
    if (skill == 0) {
        const UnitSkillRecord* row = player.unitSkill.skillRow(current);
        return SafeFormat::format(out, capacity, "【%s】を忘却しますか？", {row ? row->name : std::string()});
    }
    const UnitSkillRecord* row = player.unitSkill.skillRow(skill);
    const std::string name = row ? row->name : std::string();
    if (current == 0)
        return SafeFormat::format(out, capacity,
                                  "ボーナスor感性【%d点】を消費して、<br>【%s】を習得させますか？",
                                  {skillCost(skill), name});
    const int32_t d = slotChangeCost(unit, slot, skill);
    // A change that costs nothing or refunds capacity asks without mentioning points.
    if (d < 1) return SafeFormat::format(out, capacity, "【%s】に変更させますか？", {name});
    return SafeFormat::format(out, capacity, "ボーナスor感性【%d点】を消費して、<br>【%s】に変更させますか？",
                              {d, name});
}

bool InterfaceUnitGrowth::applySkillChoice(int unit, int slot, int skill) {
    UnitState* u = unitAt(unit);
    if (!u || slot < 0 || slot >= UnitState::kSlots) return false;
    SkillSlot& s = u->skillSlots[slot];
    const int previous = s.skillId;
    if (skill != 0 && !player.unitSkill.skillRow(skill)) return false;
    if (skill == 0 && previous == 0) return false;

    if (skill != 0) {
        const int32_t cost = slotChangeCost(unit, slot, skill);
        // Only the shortfall beyond free capacity is charged to sense. With free capacity 4 and
        // cost 10, sense growth bonus drops by 6; a negative free capacity counts as 0.
        if (cost > 0 && u->freeCapacity < cost) {
            StatEntry& sense = u->stats[Stat::Sense];
            sense.growthBonus = SaturatingInt::add(sense.growthBonus, -(cost - std::max(u->freeCapacity, 0)));
        }
    }
    s.clearRuntime();
    s.skillId = skill;
    // A newly set skill restarts at progress 1, and its training experience was cleared just
    // above.
    if (skill != 0) s.skillProgress = 1;
    // The system save keeps this choice per unit and slot, and signContract restores it when the
    // unit is hired again.
    system().carryOver[unit].rememberedSkills[slot] = skill;
    notices().saveSystemNow();
    if (sound) sound->se.play(kSkillSe, 1.0);
    player.refreshAll();

    // A forgotten skill is named by the skill that was in the slot before.
    const UnitSkillRecord* row = player.unitSkill.skillRow(skill != 0 ? skill : previous);
    const std::string name = row ? row->name : std::string();
    char text[256];
    size_t n = SafeFormat::format(text, sizeof text,
                                  skill != 0 ? "%sが【%s】を習得しました。" : "%sが【%s】を忘却しました。",
                                  {unitName(unit), name});
    navigation.post({std::string_view(text, n), 3, -1, 0});
    navigation.speak(3, kSkillVoice, u->charaId);
    return true;
}
