#pragma once
#include "sim/base/InterfaceNavigation.h"
#include "sim/base/InterfaceUnitBase.h"
#include "sim/unit/InterfacePlayer.h"

#include <cstddef>
#include <cstdint>

// How units grow: the experience grant of every kind of work with its level-ups, and the
// learning, changing and forgetting of skills with what they cost.
class InterfaceUnitGrowth : public InterfaceUnitBase {
  public:
    static constexpr int32_t kMaxLevel = 999;
    static constexpr int32_t kMaxSkillStep = 1000;
    static constexpr size_t kAutoAssignOption = 27822;
    static constexpr int kLevelUpSe = 50;
    static constexpr int kLevelUpVoice = 11;
    static constexpr int kSkillSe = 9;
    static constexpr int kSkillVoice = 6;

    void onBound() override;

    // Experience for work at level L with a bonus in percent: the unit may level up (within its
    // department's level cap) and its equipped skills train.
    void grantExperience(int unit, int32_t level, double bonusPercent);

    // The capacity a skill costs (UnitSkill column 36; 0 for no skill).
    int32_t skillCost(int skill) const;
    // What putting `skill` into slot s costs: its own cost into an empty slot, the difference to
    // the slot's current skill otherwise (may be 0 or negative).
    int32_t slotChangeCost(int unit, int slot, int skill) const;
    // The yes/no question of the skill dialog; skill 0 asks to forget the slot's skill.
    size_t skillQuestion(char* out, size_t capacity, int unit, int slot, int skill) const;
    // "Yes" of the skill dialog: pays the cost (free capacity first, then the sense stat), sets
    // or clears the slot, remembers the choice and refreshes. False for an invalid request.
    bool applySkillChoice(int unit, int slot, int skill);

    InterfacePlayer player;
    InterfaceNavigation navigation;

  private:
    void trainSkills(UnitState& u, int32_t level);
};
