#pragma once
#include "sim/base/InterfaceNavigation.h"
#include "sim/base/InterfaceUnitBase.h"
#include "sim/unit/InterfaceUnitBumon.h"
#include "sim/unit/InterfaceUnitGinou.h"

#include "gadget/GadgetWorkArea.h"
#include "save/records/UnitState.h"

#include <cstdint>
#include <string>

struct SkillSlot;
struct UnitState;
struct UnitSkillRecord;

// Why canLearn answered as it did.
namespace LearnReason {
inline constexpr int Conflicting = 0; // already present, in conflict, or no such skill
inline constexpr int Learnable = 1;
inline constexpr int RequirementNotMet = 3;
inline constexpr int NotForThisUnit = 4;
} // namespace LearnReason

// Skills: who may learn what, trained values, the texts, and the per-turn skill-effect table.
class InterfaceUnitSkill : public InterfaceUnitBase {
  public:
    static constexpr int kSkillRows = 300;
    static constexpr int kEffects = 200;
    static constexpr int kEnemyRows = 100;
    static constexpr int kShotKind = 2;
    static constexpr int kNoSlot = -1;

    void onBound() override;

    // Whether unit u may hold skill s; ignoreSlot (0..3) leaves that slot out of the duplicate
    // and conflict checks, -1 checks all. Marks s discovered (with its popup) the first time a
    // hired unit qualifies for a skill with a requirement.
    bool canLearn(int unit, int skill, int* outReason, int ignoreSlot);

    // canLearn for one unit and many skills: what does not depend on the skill is read once.
    // Valid while the unit's slots, level and class do not change.
    class Learner {
      public:
        Learner(InterfaceUnitSkill& owner, int unit, int ignoreSlot);
        bool canLearn(int skill, int* outReason);
        bool isSkill(int skill) const;
        // The one character a skill is reserved for, or 0.
        static int reservedOwner(int skill);

      private:
        int decide(int skill);
        SkillRequirement loadRequirement(int skill) const;
        int32_t bumonRank(int bumon);
        bool meetsBumonRequirement(int bumon, int32_t requirement);
        void discover(int skill);

        InterfaceUnitSkill& owner_;
        int unit_;
        UnitState* state_;
        const uint8_t* discovered_;                        // the skills discovered in any play-through
        const SkillRequirement* requirements_ = nullptr;   // while a refresh has them ready
        uint64_t heldSkills_[(kSkillRows + 63) / 64] = {}; // the skills in the checked slots
        bool holdsGroupA_ = false; // a checked slot holds a skill of exclusive group 0
        bool holdsGroupB_ = false; // ... of exclusive group 11
        int classGroups_[5] = {};
        bool hasClassGroups_ = false;
        int32_t bumonRanks_[10] = {};
        uint16_t bumonRankRead_ = 0;
    };
    // Whether the skill works in the unit's current department.
    bool fitsBumon(int unit, int skill) const;

    // A slot's skill value and shot power at its training; both write the slot's progress limit.
    int32_t trainedValue(SkillSlot& slot) const;
    int32_t trainedShotPower(SkillSlot& slot) const;
    // The description of a skill, at the slot's training or, without a slot, untrained.
    std::string effectText(int skill, SkillSlot* slot) const;
    // Column 62, or column 63 once the slot is fully trained.
    const std::string& nameText(const SkillSlot& slot) const;

    // Copies the requirements of every skill out of the table for the checks of one refresh, and
    // forgets them again when it ends.
    void prepareRequirements();
    void releaseRequirements();
    static SkillRequirement requirementOf(const UnitSkillRecord& row, int skill);

    // Rebuilds every unit's row of the skill-effect table from its slots, and the enemies' table
    // once per game.
    void rebuildSkillMatrix();

    // The skill row of an id, or nullptr when it is no row or not a valid skill.
    const UnitSkillRecord* skillRow(int skill) const;
    bool skillDiscovered(int skill) const;
    void markSkillDiscovered(int skill);
    // Progress limit of a skill: column 37 x 20 + 20.
    int32_t progressLimit(int skill) const;

    InterfaceUnitBumon unitBumon;
    InterfaceUnitGinou unitGinou;
    InterfaceNavigation navigation;
};

// The checks run for every skill of every unit at each refresh, so they are inlined where the
// refresh loops over the skills.
inline bool InterfaceUnitSkill::Learner::isSkill(int skill) const {
    if (skill < 0 || skill >= kSkillRows) return false;
    return requirements_ ? requirements_[skill].valid != 0 : loadRequirement(skill).valid != 0;
}

[[gnu::always_inline]] inline bool InterfaceUnitSkill::Learner::canLearn(int skill, int* outReason) {
    int reason = decide(skill);
    if (outReason) *outReason = reason;
    return reason == LearnReason::Learnable;
}

[[gnu::always_inline]] inline int InterfaceUnitSkill::Learner::decide(int skill) {
    constexpr int kExclusiveGroupA = 0;
    constexpr int kExclusiveGroupB = 11;
    if (skill < 0 || skill >= kSkillRows) return LearnReason::Conflicting;
    const SkillRequirement s = requirements_ ? requirements_[skill] : loadRequirement(skill);
    if (!s.valid) return LearnReason::Conflicting;
    if (!state_) return LearnReason::NotForThisUnit;

    if (s.reservedOwner != 0 && s.reservedOwner != unit_) return LearnReason::NotForThisUnit;

    if (heldSkills_[skill / 64] & (uint64_t{1} << (skill % 64))) return LearnReason::Conflicting;
    if ((s.group == kExclusiveGroupA && holdsGroupA_) || (s.group == kExclusiveGroupB && holdsGroupB_))
        return LearnReason::Conflicting;

    if (s.classGroup != 0) {
        bool inGroup = false;
        for (int g : classGroups_) inGroup = inGroup || g == s.classGroup;
        if (!hasClassGroups_ || !inGroup) return LearnReason::NotForThisUnit;
    }

    const bool discovered = discovered_[skill] != 0;
    if (s.ordinary && !discovered &&
        static_cast<int64_t>(state_->level) < static_cast<int64_t>(s.requirement) * 20)
        return LearnReason::RequirementNotMet;
    if (s.bumonA != 0 && !meetsBumonRequirement(s.bumonA, s.requirement))
        return LearnReason::RequirementNotMet;
    if (s.bumonB != 0 && !meetsBumonRequirement(s.bumonB, s.requirement))
        return LearnReason::RequirementNotMet;

    if (s.requirement > 0 && !discovered && Bumon::isHired(state_->bumon)) discover(skill);
    return LearnReason::Learnable;
}
