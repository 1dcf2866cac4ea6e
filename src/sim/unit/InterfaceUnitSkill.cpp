/*
 * Decides which skills a unit may learn, computes a slot's trained skill value and shot power,
 * builds skill description and name texts, and fills the per-unit and per-enemy skill-effect
 * tables. A Learner reads once per unit what does not depend on the skill: the held-skill bitset,
 * the exclusive-group flags and the class groups. Its decide() then checks each skill against
 * requirements taken from the gadget work area when prepareRequirements() has filled it, or
 * otherwise straight from the table row. Discovery is shared through the system save's carried
 * flags; once a skill's flag is set, decide skips its level check. Trained values interpolate
 * between a row's zero- and full-training values by slot progress over progressLimit.
 */
#include "sim/unit/InterfaceUnitSkill.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "gadget/ManagerGadget.h"
#include "gadget/NotificationSink.h"
#include "save/SaveDataBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Returned by reference from nameText for an out-of-range id, so the reference stays valid after
// the call.
const std::string kNoText;

} // namespace

// Binds the department, technique and navigation members; the Learner reads department ranks
// through unitBumon.
void InterfaceUnitSkill::onBound() {
    bindMember(unitBumon);
    bindMember(unitGinou);
    bindMember(navigation);
}

const UnitSkillRecord* InterfaceUnitSkill::skillRow(int skill) const {
    // Range check first, so the table index is always inside its 300 rows.
    if (skill < 0 || skill >= kSkillRows) return nullptr;
    const UnitSkillRecord& row = tables->unitSkill[static_cast<size_t>(skill)];
    return row.valid ? &row : nullptr;
}

// The skills discovered in any play-through are the 300 carried-over flags at 20704 of the
// system save.
bool InterfaceUnitSkill::skillDiscovered(int skill) const {
    // Out-of-range ids read as undiscovered instead of indexing past the flag array.
    return skill >= 0 && skill < kSkillRows && system().carriedFlagsA[skill] != 0;
}

void InterfaceUnitSkill::markSkillDiscovered(int skill) {
    if (skill >= 0 && skill < kSkillRows) system().carriedFlagsA[skill] = 1;
}

int32_t InterfaceUnitSkill::progressLimit(int skill) const {
    // An unknown id gets the limit of a step of zero.
    if (skill < 0 || skill >= kSkillRows) return 20;
    // Example: a level step of 2 gives 2 × 20 + 20 = 60 progress points.
    return tables->unitSkill[static_cast<size_t>(skill)].requiredLevelStep * 20 + 20;
}

bool InterfaceUnitSkill::canLearn(int unit, int skill, int* outReason, int ignoreSlot) {
    // A fresh Learner per call re-reads the unit's slots and loses its rank cache; loops over many
    // skills should build one Learner and reuse it.
    return Learner(*this, unit, ignoreSlot).canLearn(skill, outReason);
}

InterfaceUnitSkill::Learner::Learner(InterfaceUnitSkill& owner, int unit, int ignoreSlot)
    : owner_(owner), unit_(unit), state_(owner.unitAt(unit)), discovered_(owner.system().carriedFlagsA) {
    // The prepared array is taken only while its ready flag is set; otherwise decide loads each
    // row through loadRequirement.
    if (owner.gadget && owner.gadget->work.skillRequirementsReady)
        requirements_ = owner.gadget->work.skillRequirements;
    // Without a unit state the held-skill and class data stay empty, and decide answers
    // NotForThisUnit for every valid skill.
    if (!state_) return;
    const GadgetTableSet& t = *owner.tables;
    for (int i = 0; i < UnitState::kSlots; ++i) {
        int held = state_->skillSlots[i].skillId;
        // An empty slot holds nothing, and an id outside the table is no skill to conflict with.
        if (i == ignoreSlot || held <= 0 || held >= kSkillRows) continue;
        // One bit per held id: skill 130 sets bit 2 (130 % 64) of word 2 (130 / 64).
        heldSkills_[held / 64] |= uint64_t{1} << (held % 64);
        int group = t.unitSkill[static_cast<size_t>(held)].exclusiveGroup;
        holdsGroupA_ = holdsGroupA_ || group == 0;
        holdsGroupB_ = holdsGroupB_ || group == 11;
    }
    // Class groups are copied only for an in-range row; otherwise hasClassGroups_ stays false and
    // every skill that asks for a class group is refused.
    int row = state_->charaRow;
    if (row >= 0 && row < static_cast<int>(t.unitChara.size())) {
        const UnitCharaRecord& c = t.unitChara[static_cast<size_t>(row)];
        std::copy(c.classGroups.begin(), c.classGroups.end(), classGroups_);
        hasClassGroups_ = true;
    }
}

// The department rank is read when a skill first asks for it (reading it may raise the level to
// the carried-over best, as any rank query does).
int32_t InterfaceUnitSkill::Learner::bumonRank(int bumon) {
    // Departments outside the cache range are queried on every call.
    if (bumon < 0 || bumon >= UnitState::kDepartments) return owner_.unitBumon.rank(bumon);
    // One bit per department in the 16-bit mask marks which cache entries hold a rank already.
    uint16_t bit = static_cast<uint16_t>(1u << bumon);
    if (!(bumonRankRead_ & bit)) {
        bumonRanks_[bumon] = owner_.unitBumon.rank(bumon);
        bumonRankRead_ |= bit;
    }
    return bumonRanks_[bumon];
}

SkillRequirement InterfaceUnitSkill::Learner::loadRequirement(int skill) const {
    return requirementOf(owner_.tables->unitSkill[static_cast<size_t>(skill)], skill);
}

// Packs the requirement columns and the reserved owner into the compact form decide checks; valid
// and ordinary become 0 or 1, and ordinary means kind 0.
SkillRequirement InterfaceUnitSkill::requirementOf(const UnitSkillRecord& row, int skill) {
    SkillRequirement r{};
    r.group = row.exclusiveGroup;
    r.classGroup = row.requiredClassGroup;
    r.bumonA = row.requiredDepartment1;
    r.bumonB = row.requiredDepartment2;
    r.requirement = row.requiredLevelStep;
    r.reservedOwner = Learner::reservedOwner(skill);
    r.valid = row.valid ? 1 : 0;
    r.ordinary = row.kind == 0 ? 1 : 0;
    return r;
}

// All 300 entries are written before the ready flag is set, so a Learner built afterwards sees a
// complete array.
void InterfaceUnitSkill::prepareRequirements() {
    if (!gadget) return;
    GadgetWorkArea& work = gadget->work;
    for (int skill = 0; skill < kSkillRows; ++skill)
        work.skillRequirements[skill] = requirementOf(tables->unitSkill[static_cast<size_t>(skill)], skill);
    work.skillRequirementsReady = true;
}

// Only the flag is cleared; a Learner built earlier keeps reading the array it captured.
void InterfaceUnitSkill::releaseRequirements() {
    if (gadget) gadget->work.skillRequirementsReady = false;
}

bool InterfaceUnitSkill::Learner::meetsBumonRequirement(int bumon, int32_t requirement) {
    // The technique rank adds to the department rank: rank 30 plus technique 15 gives 45, which
    // meets a requirement of 40. An out-of-range department adds no technique rank.
    int32_t techniqueRank = bumon >= 0 && bumon < UnitState::kDepartments ? state_->ginou[bumon].rank : 0;
    // The sum is taken in 64 bits so two large ranks cannot overflow.
    return static_cast<int64_t>(bumonRank(bumon)) + techniqueRank >= requirement;
}

void InterfaceUnitSkill::Learner::discover(int skill) {
    const UnitSkillRecord& s = owner_.tables->unitSkill[static_cast<size_t>(skill)];
    // The unit name and the skill name are formatted into a fixed 512-byte buffer, and the
    // returned length bounds the view passed to the popup.
    char text[512];
    size_t n = SafeFormat::format(text, sizeof text, "%sがスキルを編み出しました！<br>【%s】",
                                  {owner_.unitName(unit_), s.name});
    owner_.notices().addPopup(std::string_view(text, n), 4);
    // decide calls this only while the skill is undiscovered, so marking it here keeps the popup
    // to one per skill.
    owner_.markSkillDiscovered(skill);
}

// Maps a skill id to the single unit index allowed to learn it; decide compares the result with
// its unit_.
int InterfaceUnitSkill::Learner::reservedOwner(int skill) {
    switch (skill) {
    case 82:
        return 1;
    case 83:
        return 106;
    case 84:
        return 37;
    case 100:
        return 9;
    case 101:
    case 103:
        return 8;
    case 110:
        return 31;
    default:
        return 0;
    }
}

bool InterfaceUnitSkill::fitsBumon(int unit, int skill) const {
    // An empty slot id, a missing unit or an id past the table fits every department.
    if (skill <= 0) return true;
    const UnitState* u = unitAt(unit);
    if (!u || skill >= kSkillRows) return true;
    const UnitSkillRecord& s = tables->unitSkill[static_cast<size_t>(skill)];
    int d = u->bumon;
    auto in = [d](std::initializer_list<int> allowed) {
        for (int a : allowed)
            if (a == d) return true;
        return false;
    };
    // Scope 1 is also the case that picks the first template in effectText; such skills fit only
    // the Command department.
    if (s.effectScope == 1 && d != Bumon::Command) return false;
    // Each listed effect number allows only the departments in its list; every other effect works
    // in any department.
    switch (s.effectNumber) {
    case 99:
    case 121:
    case 122:
    case 123:
    case 126:
    case 127:
    case 128:
    case 136:
    case 137:
    case 138:
    case 139:
    case 140:
    case 142:
        return in({2, 3, 5, 8});
    case 103:
    case 124:
    case 129:
        return in({6, 7});
    case 131:
        return in({1, 9});
    case 132:
        return in({4, 9});
    case 133:
    case 135:
        return in({1, 4, 9});
    default:
        return true;
    }
}

namespace {

// Example: progress 30 of a limit of 60 gives 0.5; progress above the limit is not clamped, so the
// share may exceed 1.
double trainingShare(const SkillSlot& slot, int32_t limit) {
    if (limit == 0) return 1.0; // a malformed requirement must not divide by zero
    return static_cast<double>(slot.skillProgress) / limit;
}

// Saturates instead of converting out of range; a NaN fails the first test and gives INT32_MIN.
int32_t toInt(double value) {
    if (!(value > -2147483648.0)) return INT32_MIN;
    if (!(value < 2147483647.0)) return INT32_MAX;
    return static_cast<int32_t>(value);
}

} // namespace

// Example: zero-training 10, full-training 50, progress 30 of 60 gives 0.5 × 40 + 10 = 30; trunc
// rounds toward zero for negative values.
int32_t InterfaceUnitSkill::trainedValue(SkillSlot& slot) const {
    int skill = slot.skillId;
    if (skill < 0 || skill >= kSkillRows) return 0;
    const UnitSkillRecord& s = tables->unitSkill[static_cast<size_t>(skill)];
    int32_t limit = progressLimit(skill);
    // The limit is written back into the slot, which is why the slot is taken non-const.
    slot.skillProgressMax = limit;
    return toInt(std::trunc(trainingShare(slot, limit) *
                                (static_cast<double>(s.valueAtFullTraining) - s.valueAtZeroTraining) +
                            s.valueAtZeroTraining));
}

// Same interpolation as trainedValue, over the shot row's power columns.
int32_t InterfaceUnitSkill::trainedShotPower(SkillSlot& slot) const {
    int skill = slot.skillId;
    if (skill < 0 || skill >= kSkillRows) return 0;
    const UnitSkillOptionShootRecord& shot = tables->unitSkillOptionShoot[static_cast<size_t>(skill)];
    int32_t limit = progressLimit(skill);
    slot.skillProgressMax = limit;
    return toInt(std::trunc(trainingShare(slot, limit) *
                                (static_cast<double>(shot.powerAtFullTraining) - shot.powerAtZeroTraining) +
                            shot.powerAtZeroTraining));
}

std::string InterfaceUnitSkill::effectText(int skill, SkillSlot* slot) const {
    if (skill < 0 || skill >= kSkillRows) return std::string();
    const UnitSkillRecord& s = tables->unitSkill[static_cast<size_t>(skill)];
    if (s.kind == kShotKind) {
        const UnitSkillOptionShootRecord& shot = tables->unitSkillOptionShoot[static_cast<size_t>(skill)];
        const char* bullet = "【戦技】";
        // The bullet label depends on piercing and on area damage of at least 1; a shot that fires
        // no bullets keeps the first label.
        if (shot.firesBullets) {
            bool explosive = shot.areaDamage >= 1;
            bullet = shot.piercing ? (explosive ? "【爆裂貫通弾】" : "【貫通弾】")
                                   : (explosive ? "【爆裂弾】" : "【通常弾】");
        }
        // Without a slot the untrained power is shown, and no slot is written.
        int power = slot ? trainedShotPower(*slot) : shot.powerAtZeroTraining;
        // Bursts of two or more shots use the template with a multiplier field.
        if (shot.burstShots >= 2)
            return SafeFormat::toString("%s　威力【 %d％×%d】　リロード速度【 %d％】",
                                        {bullet, power, shot.burstShots, shot.reloadPercent});
        return SafeFormat::toString("%s　威力【 %d％】　リロード速度【 %d％】",
                                    {bullet, power, shot.reloadPercent});
    }
    int value = slot ? trainedValue(*slot) : s.valueAtZeroTraining;
    char description[512];
    // The row's own format string receives the value, and the result is then wrapped in the scope
    // template.
    size_t n = SafeFormat::format(description, sizeof description, s.descriptionFormat, {value});
    return SafeFormat::toString(s.effectScope == 1 ? "【全体に効果】・・・【%s】"
                                                   : "【自身に効果】・・・【%s】",
                                {std::string_view(description, n)});
}

const std::string& InterfaceUnitSkill::nameText(const SkillSlot& slot) const {
    int skill = slot.skillId;
    if (skill < 0 || skill >= kSkillRows) return kNoText;
    const UnitSkillRecord& s = tables->unitSkill[static_cast<size_t>(skill)];
    // The second name appears once progress reaches the limit, for example 60 of 60.
    return slot.skillProgress >= progressLimit(skill) ? s.secondName : s.name;
}

// Unit 0 is skipped, and rows are addressed by each unit's selfIndex, not by the loop index. Each
// row is zeroed, then each effect keeps the largest full-training value among the unit's skills,
// so two skills with one effect give the larger value, not the sum.
void InterfaceUnitSkill::rebuildSkillMatrix() {
    WorkArea& work = save->work;
    for (int unit = 1; unit < UnitState::kUnitCount; ++unit) {
        const UnitState& u = game().units[unit];
        int row = u.selfIndex;
        if (row < 0 || row >= UnitState::kUnitCount) continue;
        int32_t* effects = work.skillEffects[row];
        std::memset(effects, 0, sizeof work.skillEffects[row]);
        for (const SkillSlot& slot : u.skillSlots) {
            if (slot.skillId <= 0 || slot.skillId >= kSkillRows) continue;
            const UnitSkillRecord& s = tables->unitSkill[static_cast<size_t>(slot.skillId)];
            if (s.effectNumber < 0 || s.effectNumber >= kEffects) continue;
            int32_t value = s.valueAtFullTraining;
            if (value > effects[s.effectNumber]) effects[s.effectNumber] = value;
        }
    }

    // The flag lives in the save's work area, so the enemy table is built once and later calls
    // only redo the units.
    if (work.enemyEffectsFilled) return;
    for (int e = 1; e < kEnemyRows; ++e) {
        const UnitEnemyRecord& enemy = tables->unitEnemy[static_cast<size_t>(e)];
        for (int skill : enemy.skills) {
            if (skill <= 0 || skill >= kSkillRows) continue;
            const UnitSkillRecord& s = tables->unitSkill[static_cast<size_t>(skill)];
            if (s.effectNumber < 0 || s.effectNumber >= kEffects) continue;
            // Enemy entries are assigned rather than maximised, so a later skill of the same
            // effect overwrites an earlier one.
            work.enemyEffects[e][s.effectNumber] = s.valueAtFullTraining;
        }
    }
    work.enemyEffectsFilled = 1;
}
