/*
 * Computes the shop battle's numbers: attack powers from a unit's stats and department, an enemy's
 * attack and hit points from its level, the damage of one hit and its critical chance. damage runs
 * in fixed stages (attack, guard, power multiplier, item factor, status factors), each feeding the
 * next, with effects read through effect() and item keys through the bound unitItem. Attack and
 * guard are rounded by chance with Random, so the same hit can differ by a point between calls.
 * damage and itemKey read the bound save, and storyMap switches on the terms that apply only to
 * the story map.
 */
#include "sim/battle/InterfaceBattleCalc.h"

#include "data/GadgetTableSet.h"
#include "data/TableRow.h"
#include "save/SaveDataBlock.h"
#include "save/records/UnitState.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGuardCutAction = 16;   // a shot action that cuts the target's guard
constexpr int kProtectionAction = 30; // a shot action that protects its holder against shot power

// Rounds up with odds about equal to the fraction: 3.4 becomes 4 when R(100) rolls under 40,
// otherwise 3.
double chanceRounded(double x) {
    double whole = std::trunc(x);
    if (Random::R(100) < (x - whole) * 100.0) whole += 1.0;
    return whole;
}

} // namespace

void InterfaceBattleCalc::onBound() {
    // Binding unitItem lets itemKey query equipped items.
    bindMember(unitItem);
}

int InterfaceBattleCalc::effect(const Combatant& c, int k) const {
    if (k < 0 || k >= Combatant::kEffects) return 0;
    // Effect values are percentages and small counts; a wild value from a damaged table is held
    // to a range in which the formulas cannot overflow.
    int64_t value = c.effects[static_cast<size_t>(k)];
    // Units add the shop-wide row to their own value; enemies use only their own.
    if (c.isUnit && save) value += save->work.skillEffects[kShopWideRow][k];
    return static_cast<int>(std::clamp<int64_t>(value, -kEffectLimit, kEffectLimit));
}

bool InterfaceBattleCalc::itemKey(const Combatant& c, int key) const {
    // False for enemies, out-of-range unit indices or no save.
    if (!c.isUnit || c.unitIndex < 0 || c.unitIndex >= UnitState::kUnitCount || !save) return false;
    return unitItem.hasItemKey(key, save->game.units[c.unitIndex]);
}

// Bases are customer stats 6 plus 3, thief 1.5 times stat 2, fluff stats 4 plus 1. A department
// keeps its own base and mixes in others: service gives thief and fluff a quarter of the customer
// base plus three quarters of their own. Example: customer base 100 and stat 2 at 40 give thief
// base 60, so a service thief power of 25 plus 45, 70.
InterfaceBattleCalc::Powers InterfaceBattleCalc::unitAttackPowers(const UnitState& u, int bumon) const {
    auto s = [&](int i) { return static_cast<int64_t>(u.stats[i].total); };
    const int64_t s1 = s(1), s2 = s(2), s3 = s(3), s4 = s(4), s6 = s(6);
    auto t = [](double v) { return static_cast<int64_t>(std::trunc(v)); };

    const int64_t customerBase = s6 + s3;
    const int64_t thiefBase = t(static_cast<double>(s2) * 1.5);
    const int64_t fluffBase = s4 + s1;
    int64_t customer = customerBase, thief = thiefBase, fluff = fluffBase;
    switch (bumon) {
    case Bumon::Security:
        customer = t(static_cast<double>(customerBase) * 0.75 + static_cast<double>(s2) * 1.5 * 0.25);
        fluff = t(static_cast<double>(t(static_cast<double>(fluffBase) * 0.75)) +
                  static_cast<double>(s2) * 1.5 * 0.25);
        break;
    case Bumon::Service:
        thief = (s6 + s3) / 4 + t(static_cast<double>(thiefBase) * 0.75);
        fluff = (s6 + s3) / 4 + t(static_cast<double>(fluffBase) * 0.75);
        break;
    case Bumon::Cleaning:
        customer = (s4 + s1) / 4 + t(static_cast<double>(customerBase) * 0.75);
        thief = (s4 + s1) / 4 + t(static_cast<double>(thiefBase) * 0.75);
        break;
    // Command gives each kind three quarters of its base plus 1.5 times a tenth of a wider stat
    // sum.
    case Bumon::Command:
        // The sums are tenths in whole numbers before the bonus is applied.
        // NOLINTBEGIN(bugprone-integer-division)
        customer = t(static_cast<double>((customerBase + s2 + s4 + s1) / 10) * 1.5 +
                     static_cast<double>(t(static_cast<double>(customerBase) * 0.75)));
        thief = t(static_cast<double>((s6 + s4 + s3 + s1 + s2) / 10) * 1.5 +
                  static_cast<double>(t(static_cast<double>(thiefBase) * 0.75)));
        fluff = t(static_cast<double>((fluffBase + s2 + s6 + s3) / 10) * 1.5 +
                  static_cast<double>(t(static_cast<double>(fluffBase) * 0.75)));
        // NOLINTEND(bugprone-integer-division)
        break;
    default:
        break;
    }
    return {static_cast<double>(customer), static_cast<double>(thief), static_cast<double>(fluff)};
}

double InterfaceBattleCalc::enemyAttackPower(int level) {
    // Example: level 10 gives trunc(22.5 times 2.5 plus 50), 106, then 106 / 5.6 / 5, about 3.79.
    double base = std::trunc((static_cast<double>(level) * 150.0 + 750.0) / 100.0 * 2.5 + 50.0);
    return base / 5.6 / 5.0;
}

int InterfaceBattleCalc::enemyHitPoints(int level, int hitPointPercent) {
    // Example: level 10 gives trunc(15 times 11.5), 172, and with a 150 percent row 258; a zero or
    // negative percent leaves it, and the result stays in 1..2e9.
    double hp = std::trunc((static_cast<double>(level) + 5.0) * 11.5);
    if (hitPointPercent > 0) hp = std::trunc(hp * hitPointPercent / 100.0);
    return static_cast<int>(std::clamp(hp, 1.0, 2.0e9));
}

// The value of a shot action on a skill row: column 51 for action slot 1, column 52 for slot 2.
static int shotActionValue(const GadgetTableSet& tables, int shotRow, int action) {
    const UnitSkillRecord* s = tableRow(tables.unitSkill, shotRow);
    // A missing row, or an action in neither slot, gives 0: no guard cut and no protection.
    if (!s) return 0;
    if (s->shotAction1 == action) return s->valueAtFullTraining;
    if (s->shotAction2 == action) return s->shotAction2Value;
    return 0;
}

// The result is at least 1 even when guard exceeds attack, because of the clamp at the end.
int32_t InterfaceBattleCalc::damage(const Combatant& a, const Combatant& t, int shotRow, int power) const {
    const GameState& g = save->game;
    const auto on = [](const Combatant& c, int status) {
        return c.cooldowns[static_cast<size_t>(status)] > 0;
    };

    // 1. Attack by the target's kind.
    double attack = 0;
    // A Special target takes the plain mean of the three powers with no effect bonus; an unknown
    // kind uses the customer power.
    switch (t.kind) {
    case CombatantKind::Customer:
        attack = a.attackCustomer * (100 + effect(a, 121)) / 100.0;
        break;
    case CombatantKind::Thief:
        attack = a.attackThief * (100 + effect(a, 122)) / 100.0;
        break;
    case CombatantKind::Fluff:
        attack = a.attackFluff * (100 + effect(a, 123)) / 100.0;
        break;
    case CombatantKind::Special:
        attack = (a.attackCustomer + a.attackThief + a.attackFluff) / 3.0;
        break;
    default:
        attack = a.attackCustomer;
        break;
    }
    if (on(a, Status::AttackUp)) attack *= 1.15;
    if (on(a, Status::AttackDown)) attack *= 0.85;
    if (on(a, Status::AttackRage)) attack *= 1.5;
    if (on(a, Status::AttackBoost)) attack *= 1.2;
    // The boost support halves every enemy's attack while boostEffect lasts.
    if (!a.isUnit && g.boostEffect > 0) attack *= 0.5;
    attack = chanceRounded(attack);

    // 2. Guard by the attacker's kind.
    double guard = 0;
    // Guard is picked by the attacker's kind; thieves and any kind other than customer and
    // fluff-ball meet the thief guard.
    switch (a.kind) {
    case CombatantKind::Customer:
        guard = t.guardCustomer + effect(t, 126);
        break;
    case CombatantKind::Fluff:
        guard = t.guardFluff + effect(t, 128);
        break;
    default:
        guard = t.guardThief + effect(t, 127);
        break;
    }
    // The attacker's guard-cut percent lowers guard: 30 leaves 70%.
    guard *= (100 - shotActionValue(*tables, a.shotSkill, kGuardCutAction)) / 100.0;
    if (on(a, Status::GuardUp)) guard *= 1.15;
    if (on(a, Status::GuardDown)) guard *= 0.85;
    if (on(a, Status::GuardBreak)) guard *= 0.7;
    if (on(t, Status::GuardWeak)) guard *= 0.8;
    guard = chanceRounded(guard);

    // 3. Power.
    const UnitSkillRecord* shot = tableRow(tables->unitSkill, shotRow);
    const int bonus = shot ? shot->shotPowerBonus : 0;
    // Example: a shot bonus of 20 at power 50 with no protection gives m of 1.2 times 0.5, 0.6; a
    // target protection of 25 makes it 0.45.
    double m = (100 - shotActionValue(*tables, t.shotSkill, kProtectionAction)) / 100.0 *
               ((bonus + 100) / 100.0 * power / 100.0);
    if (g.flag(GameFlag::Night)) m *= (effect(a, 9) + 100) / 100.0;
    // These two effect terms apply only when the target is more than five levels below the
    // attacker.
    if (t.level < a.level - 5) {
        m *= (effect(a, 4) + 100) / 100.0;
        m *= (effect(a, 78) + 100) / 100.0;
    }
    // Target effect 2 cuts power to a third, unless effect 10 is also set, which raises it by half
    // instead.
    if (effect(t, 2) > 0) m = effect(t, 10) > 0 ? m * 1.5 : m / 3.0;
    if (effect(t, 71) > 0 && !storyMap) m = 0;
    if (effect(t, 63) > 0) m /= 2.0;
    if (effect(t, 90) > 0 && !itemKey(a, 58)) m /= 5.0;

    // 4. Item factor.
    double itemFactor = 1.0;
    if (itemKey(a, 4)) itemFactor *= 0.7;
    if (itemKey(t, 15)) itemFactor *= 0.7;
    if (storyMap && itemKey(t, 33)) itemFactor -= 0.15;
    // The attacker's elements come from an enemy row, which the shop battle never assigns, so
    // the element terms (keys 22 and 53) never apply here.

    // 5.
    double f = m * (itemFactor * ((attack - guard) * a.damageRate * t.vulnerability));

    // 6. Timed statuses.
    if (on(a, Status::Weakening)) f *= 0.66;
    if (on(t, Status::Shield)) f /= 3.0;
    if (on(t, Status::Guard)) f *= 0.8;
    if (on(t, Status::Invulnerable)) f = 0;
    if (storyMap) {
        if (on(a, Status::Rage)) f *= 1.25;
        if (on(t, Status::Cover)) f *= 0.75;
        if (on(t, Status::Mark)) f *= 1.2;
    }
    if (on(t, Status::Exposure)) f *= 1.2;

    // 7.
    if (a.hitPoints <= a.maxHitPoints / 2.0) f *= 1.2;
    if (!std::isfinite(f)) f = 1;
    f = std::clamp(std::trunc(f), 1.0, 999999999.0);
    return static_cast<int32_t>(f);
}

// Sums the shot's chance, the attacker's bonus and the item and status terms, subtracts the
// target's effect 44, and clamps to 0..99.
int InterfaceBattleCalc::criticalChance(const Combatant& a, const Combatant& t, int shotRow) const {
    const auto on = [](const Combatant& c, int status) {
        return c.cooldowns[static_cast<size_t>(status)] > 0;
    };
    const UnitSkillRecord* shot = tableRow(tables->unitSkill, shotRow);
    // Summed in 64 bits so a large critBonus cannot overflow.
    int64_t chance = (shot ? shot->criticalChance : 0) + static_cast<int64_t>(a.critBonus);
    if (itemKey(a, 21)) chance += 5;
    if (itemKey(t, 20)) chance += 10;
    if (a.hitPoints <= a.maxHitPoints / 2.0) chance += 10;
    // Element advantage and weakness compare against the target's enemy row; the shop battle
    // assigns none, so both terms are 0.
    if (on(a, Status::Focus)) chance += 50;
    if (on(a, Status::Aim)) chance += 15;
    if (on(t, Status::Stagger)) chance += 15;
    if (on(t, Status::Mark)) chance += 15;
    chance -= effect(t, 44);
    return static_cast<int>(std::clamp<int64_t>(chance, 0, 99));
}
