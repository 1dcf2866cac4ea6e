/*
 * Derives each unit's computed values from its character row, its carried-over records and its
 * skills: stat growth and totals, technique ranks, skill capacity, and the learnable-skill
 * notices. recalculate is the central path. It restores remembered skills and sets capacity, then
 * repeats growStats and rebuildTechniques until no slotted skill fails canLearn. Last, it applies
 * flat skill effects and refreshes the notices. createUnit zeroes a unit and runs recalculate with
 * restore, recoverHp and recoverCharge add recovery per call, and isPartner reads and caps
 * affinity.
 */
#include "sim/unit/InterfaceUnitChara.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "gadget/ManagerGadget.h"
#include "gadget/NotificationSink.h"
#include "save/SaveDataBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kTraitWideCapacity = 16; // skill capacity x 1.1

// Values saturate instead of wrapping; a NaN fails the first test and gives INT32_MIN.
int32_t toInt(double value) {
    if (!(value > -2147483648.0)) return INT32_MIN;
    if (!(value < 2147483647.0)) return INT32_MAX;
    return static_cast<int32_t>(value);
}

int32_t clampTotal(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, InterfaceUnitChara::kStatCap));
}

// Growth rate of each stat entry: the UnitChara column, or 0 for a rate fixed at 1.
constexpr int kGrowthColumn[Stat::Count] = {0, 9, 11, 8, 10, 6, 12, 7, 0, 0};

// The switch is on the column number, not on the entry; any column without a case (the 0 entries)
// returns 1.0.
double growthRate(const UnitCharaRecord& c, int entry) {
    switch (kGrowthColumn[entry]) {
    case 6:
        return c.growthRateStat5;
    case 7:
        return c.growthRateStat7;
    case 8:
        return c.growthRateStat3;
    case 9:
        return c.growthRateStat1;
    case 10:
        return c.growthRateStat4;
    case 11:
        return c.growthRateStat2;
    case 12:
        return c.growthRateStat6;
    default:
        return 1.0;
    }
}

int32_t techniqueBase(const UnitCharaRecord& c, int department) {
    // The assert ties the table's length to the department count, so an index in 0..kDepartments-1
    // stays in bounds.
    static_assert(std::tuple_size_v<decltype(c.techniqueBases)> == UnitState::kDepartments);
    return c.techniqueBases[static_cast<size_t>(department)];
}

// Characters whose techniques are fixed by the story.
void applyFixedRanks(UnitState& u, int unit) {
    auto fix = [&u](std::initializer_list<int> departments, int32_t rank) {
        for (int d : departments) u.ginou[d].rank = rank;
    };
    // The switch is on the unit number; units 107..113 get rank -1 in departments 6 and 7, and the
    // listed units get rank 12.
    switch (unit) {
    case 12:
        fix({1, 4, 9}, 12);
        break;
    case 17:
    case 67:
        fix({2, 5}, 12);
        break;
    case 1:
    case 29:
    case 58:
    case 106:
        fix({2}, 12);
        break;
    case 87:
        fix({3, 5, 8}, 12);
        break;
    case 94:
        fix({1, 8}, 12);
        break;
    default:
        if (unit >= 107 && unit <= 113) fix({6, 7}, -1);
        break;
    }
}

} // namespace

void InterfaceUnitChara::onBound() {
    bindMember(navigation);
    bindMember(unitItem);
    bindMember(unitSkill);
    bindMember(unitExp);
    bindMember(unitBumon);
    bindMember(unitGinou);
}

const UnitCharaRecord* InterfaceUnitChara::charaRecord(int row) const {
    if (row < 0 || row >= kCharaRows) return nullptr;
    return &tables->unitChara[static_cast<size_t>(row)];
}

bool InterfaceUnitChara::hasTrait(int charaRow, int traitId) const {
    const UnitCharaRecord* c = charaRecord(charaRow);
    if (!c || traitId == 0) return false;
    return std::ranges::find(c->traits, traitId) != c->traits.end();
}

// Only a unit with a nonzero row that has a record gets base, extra and modifier zeroed and growth
// recomputed; otherwise the earlier growth stays. Growth is trunc(rate × h × (level + 5) / 100 +
// start) + bonus × h, with h 2.5 and start 50 for hit points. An HP rate of 10 at level 15 gives
// trunc(5 + 50) = 55 before the bonus. Every stat but Sense then adds Sense's bonus × h / 6 × 1.1.
void InterfaceUnitChara::growStats(UnitState& u, int unit) {
    const int row = u.charaRow;
    const UnitCharaRecord* chara = charaRecord(row);
    if (row != 0 && chara) {
        for (StatEntry& e : u.stats) e.base = e.extra = e.modifier = 0;
        const double sense = u.stats[Stat::Sense].growthBonus;
        for (int e = 0; e < Stat::Count; ++e) {
            StatEntry& stat = u.stats[e];
            const double h = e == Stat::HitPoints ? 2.5 : 1.0;
            const double start = e == Stat::HitPoints ? 50.0 : 0.0;
            const double r = growthRate(*chara, e);
            double growth =
                std::trunc(std::trunc(r * h * (static_cast<double>(u.level) + 5) / 100.0 + start) +
                           stat.growthBonus * h);
            if (e != Stat::Sense) growth = std::trunc(growth + sense * h / 6.0 * 1.1);
            stat.growth = toInt(growth);
        }
    }

    // A story weakness of one character between two events.
    if (row == 6 && game().seen(432) && !game().seen(435))
        for (int e : {0, 1, 2, 4, 7}) u.stats[e].growth = 1;

    // The charge gauge follows the last shot skill in slot order, or the default shot.
    int shot = kDefaultShot;
    for (const SkillSlot& slot : u.skillSlots) {
        const UnitSkillRecord* s = unitSkill.skillRow(slot.skillId);
        if (slot.skillId > 0 && s && s->kind == InterfaceUnitSkill::kShotKind) shot = slot.skillId;
    }
    // The charge stat's growth is 100 times the charge maximum of the shot chosen above.
    u.charge().growth = toInt(100.0 * tables->unitSkillOptionShoot[static_cast<size_t>(shot)].chargeMaximum);

    // Skill effects 16, 15 and 11 are percentage boosts applied one after another, each truncated.
    u.hp().growth = toInt(std::trunc(u.hp().growth * (1.0 + skillEffect(row, 16) / 100.0)));
    StatEntry& first = u.stats[0];
    first.growth = toInt(std::trunc(first.growth * (1.0 + skillEffect(row, 15) / 100.0)));
    first.growth = toInt(std::trunc(first.growth * (1.0 + skillEffect(row, 11) / 100.0)));
    // Totals are rebuilt from all four parts and clamped to 0..kStatCap.
    for (StatEntry& e : u.stats)
        e.total = clampTotal(static_cast<int64_t>(e.base) + e.growth + e.extra + e.modifier);
    (void)unit;
}

// The unit's technique bonus and the best bonus in the system save are both raised to the larger
// of the two, so a bonus never falls below an earlier game's. Rank is base plus bonus, and the
// story-fixed ranks then override it.
void InterfaceUnitChara::rebuildTechniques(UnitState& u, int unit) {
    const UnitCharaRecord* chara = charaRecord(u.charaRow);
    UnitCarryOver& carry = system().carryOver[unit];
    for (int d = 0; d < UnitState::kDepartments; ++d) {
        GinouEntry& g = u.ginou[d];
        g.base = chara ? techniqueBase(*chara, d) : 0;
        int32_t& best = carry.bestGinouBonus(d);
        if (best < g.bonus) best = g.bonus;
        if (g.bonus < best) g.bonus = best;
        g.rank = toInt(static_cast<double>(g.base) + g.bonus);
    }
    applyFixedRanks(u, unit);
}

void InterfaceUnitChara::recalculate(int unit, bool restore) {
    UnitState* up = unitAt(unit);
    if (!up) return;
    UnitState& u = *up;
    game().unitsChanged = 1;

    // Remembered skills: a slot's skill is remembered; an empty slot (or, with the option, a
    // different one) takes the remembered skill back.
    UnitCarryOver& carry = system().carryOver[unit];
    const bool restoreRemembered = system().byteAt(kRestoreRememberedSkillsOption) != 0;
    for (int i = 0; i < UnitState::kSlots; ++i) {
        SkillSlot& slot = u.skillSlots[i];
        int32_t& remembered = carry.rememberedSkills[i];
        // When both are set and differ, the slot keeps its own skill unless the restore option
        // byte is set.
        if (slot.skillId != 0 && remembered == 0) {
            remembered = slot.skillId;
        } else if (slot.skillId == 0 || (slot.skillId != remembered && restoreRemembered)) {
            slot.clearRuntime();
            slot.skillId = remembered;
        }
    }

    // Capacity.
    int64_t capacity = static_cast<int64_t>(u.level) * 2 + 3;
    if (hasTrait(unit, kTraitWideCapacity)) capacity = static_cast<int64_t>(std::trunc(capacity * 1.1));
    u.skillCapacity = toInt(static_cast<double>(capacity));
    int64_t free = u.skillCapacity;
    for (const StatEntry& e : u.stats) free -= e.growthBonus;
    for (const SkillSlot& slot : u.skillSlots)
        if (slot.skillId > 0 && slot.skillId < InterfaceUnitSkill::kSkillRows)
            free -= tables->unitSkill[static_cast<size_t>(slot.skillId)].capacityCost;
    u.freeCapacity = toInt(static_cast<double>(std::max<int64_t>(free, 0)));

    // Stats and techniques, again whenever a skill had to be dropped.
    for (bool dropped = true; dropped;) {
        dropped = false;
        growStats(u, unit);
        // Totals are capped before the techniques and the learn checks use them.
        for (StatEntry& e : u.stats) e.total = std::min(e.total, kStatCap);
        rebuildTechniques(u, unit);
        for (int i = 0; i < UnitState::kSlots; ++i) {
            SkillSlot& slot = u.skillSlots[i];
            if (slot.skillId == 0) continue;
            if (!unitSkill.canLearn(unit, slot.skillId, nullptr, i)) {
                slot.clearRuntime();
                slot.skillId = 0;
                dropped = true;
            }
        }
    }

    // Flat effects.
    const int row = u.charaRow;
    StatEntry& first = u.stats[0];
    // Skill effects 19 and 50 add flatly to the first stat's total and 43 to its growth; they are
    // added after the kStatCap cap.
    first.total = toInt(static_cast<double>(first.total) + skillEffect(row, 19) + skillEffect(row, 50));
    first.growth = toInt(static_cast<double>(first.growth) + skillEffect(row, 43));

    // With restore, HP and charge are filled to their totals and the first stat is set to 0.
    if (restore) {
        u.hp().current = u.hp().total;
        u.charge().current = u.charge().total;
        first.current = 0;
    }

    refreshLearnable(unit);
    // Current values are kept within 0..total last, after every change to the totals.
    for (StatEntry& e : u.stats) e.current = std::clamp(e.current, 0, std::max(e.total, 0));
}

// Runs only for known units and with a gadget. A popup fires only on a change from not learnable
// to learnable. The notice byte then records the current state, so the popup does not repeat, and
// it re-arms when the skill becomes unlearnable.
void InterfaceUnitChara::refreshLearnable(int unit) {
    UnitState* u = unitAt(unit);
    if (!u || u->known != 1 || !gadget) return;
    uint8_t* notices_ = gadget->work.learnableNotice[unit];
    InterfaceUnitSkill::Learner learner(unitSkill, unit, InterfaceUnitSkill::kNoSlot);
    for (int s = 0; s < InterfaceUnitSkill::kSkillRows; ++s) {
        if (!learner.isSkill(s)) continue;
        bool learnable = learner.canLearn(s, nullptr);
        if (learnable && !notices_[s]) {
            const UnitSkillRecord& row = tables->unitSkill[static_cast<size_t>(s)];
            char text[512];
            size_t n = SafeFormat::format(text, sizeof text, "%sがスキル習得可能になった！<br>【%s】",
                                          {unitName(unit), row.name});
            notices().addPopup(std::string_view(text, n), 4);
        }
        notices_[s] = learnable ? 1 : 0;
    }
}

// Units without a valid character row are left untouched. The unit number serves as its character
// row and id, and recalculate with restore fills HP and charge.
void InterfaceUnitChara::createUnit(int unit) {
    UnitState* u = unitAt(unit);
    const UnitCharaRecord* chara = charaRecord(unit);
    if (!u || !chara || !chara->valid) return;
    std::memset(u, 0, sizeof *u);
    u->selfIndex = unit;
    u->charaRow = unit;
    u->charaId = unit;
    u->level = 1;
    u->equippedItem = UnitState::kNoItem;
    for (int d = 0; d < UnitState::kDepartments; ++d) u->ginou[d].base = techniqueBase(*chara, d);
    recalculate(unit, true);
}

void InterfaceUnitChara::recoverHp(UnitState& unit) {
    const double b = skillEffect(unit.charaRow, 134);
    const double f = system().gameSpeed == 2 ? 2.0 : 1.0;
    // Gain is (effect 134 + 100)% of total HP / 150, doubled at game speed 2, plus 1, rounded by
    // chanceRound and at least 1. With HP 300 and no effect, that is 5 at speed 2 and 3 otherwise,
    // capped at the total.
    int32_t gain = chanceRound((b + 100.0) / 100.0 * (1.0 / 150.0) * f * unit.hp().total + 1.0);
    gain = std::max(gain, 1);
    unit.hp().current =
        toInt(std::min(static_cast<double>(unit.hp().current) + gain, static_cast<double>(unit.hp().total)));
}

void InterfaceUnitChara::recoverCharge(UnitState& unit) {
    const double b = skillEffect(unit.charaRow, 144);
    const double f = system().gameSpeed == 2 ? 2.0 : 10.0;
    // Same form with effect 144, but the factor is 2 at speed 2 and 10 otherwise, plus 50. With a
    // charge of 150 and no effect, that is 60 normally and 52 at speed 2.
    int32_t gain = chanceRound((b + 100.0) / 100.0 * (1.0 / 150.0) * f * unit.charge().total + 50.0);
    gain = std::max(gain, 1);
    unit.charge().current = toInt(std::min(static_cast<double>(unit.charge().current) + gain,
                                           static_cast<double>(unit.charge().total)));
}

// Units listed as partners in a's love row get their affinity set to the maximum, and affinity is
// capped on every call. A partner needs affinity strictly above kPartnerAffinity. A zero,
// out-of-range or same unit gives false.
bool InterfaceUnitChara::isPartner(int a, int b) {
    UnitState* ua = unitAt(a);
    if (!ua || b == 0 || b == a || b < 0 || b >= UnitState::kUnitCount) return false;
    const UnitCharaLoveRecord& love = tables->unitCharaLove[static_cast<size_t>(a)];
    int32_t& affinity = ua->affinity[b];
    for (int partner : love.partners)
        if (partner == b) affinity = kMaxAffinity;
    affinity = std::min(affinity, kMaxAffinity);
    return affinity > kPartnerAffinity;
}
