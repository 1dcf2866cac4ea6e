// The shop battle's actions: collecting, hits, shots, damage, defeats, drops and the goods side of
// purchases.
#include "sim/battle/InterfaceBattle.h"
#include "sim/battle/InterfaceBattleDetail.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "data/TableRow.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "save/SaveDataBlock.h"
#include "scene/SceneParam.h"
#include "sound/SoundSet.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <utility>

using namespace battle_detail;

// ---------------------------------------------------------------------------------------------
// Actions.

void InterfaceBattle::resetActionTimer(Combatant& c) {
    // Spends one shot of a burst. With burstCount 3 the timers run short, short, long: burstLeft
    // goes 3 to 2, then 2 to 1, and then it is refilled to 3 with the long reload. A count below 2
    // always takes the long reload.
    if (c.burstLeft < 2) {
        c.burstLeft = c.burstCount;
        c.actionTimer = c.reloadLong;
    } else {
        --c.burstLeft;
        c.actionTimer = c.reloadShort;
    }
    // Both halvings can apply to one unit. A reload of 40 becomes 20 with the boost and 10 at game
    // speed 2.
    if (c.isUnit && game().boostEffect > 0) c.actionTimer /= 2;
    if (gameSpeed() == 2) c.actionTimer /= 2;
}

int InterfaceBattle::firstOpponentAround(const Combatant& c, int id, double x, double y) const {
    // The cell under (x, y). The highest column and row indices are passed as the bounds.
    const int cx = cellOf(x, Field::kColumns - 1), cy = cellOf(y, Field::kRows - 1);
    // Scans the 3 x 3 block of cells around that cell. Rows and columns off the grid are skipped.
    for (int row = cy - 1; row <= cy + 1; ++row) {
        if (row < 0 || row >= Field::kRows) continue;
        for (int col = cx - 1; col <= cx + 1; ++col) {
            if (col < 0 || col >= Field::kColumns) continue;
            const BattleCell& cl = cells_[static_cast<size_t>(row * Field::kColumns + col)];
            // Units look through each cell's enemy chain and enemies through its unit chain. The
            // chains are linked through nextInCell.
            for (int t = c.isUnit ? cl.enemyHead : cl.unitHead; t >= 0;
                 t = combatants_[static_cast<size_t>(t)].nextInCell) {
                const Combatant& o = combatants_[static_cast<size_t>(t)];
                // Returns the first match in scan order (rows top to bottom, columns left to
                // right), not the nearest one. Only the combatant itself and down or dead ones are
                // passed over.
                if (t != id && o.alive && !o.down) return t;
            }
        }
    }
    return -1;
}

void InterfaceBattle::combatantAction(int id) {
    Combatant& c = combatants_[static_cast<size_t>(id)];
    if (!c.alive || c.down) return;
    // Regeneration.
    const int regen = effectValue(c, 107);
    // regenTick only counts while the combatant is hurt. Every 120th such frame it heals max(1,
    // effect 107) through applyDamage, using a negative amount and no attacker.
    if (regen > 0 && c.hitPoints < c.maxHitPoints && ++c.regenTick >= 120) {
        c.regenTick = 0;
        applyDamage(-1, id, -std::max(1, regen), false);
        showEffect(83, c.x, c.y);
    }
    // Dirty cells.
    if (!c.isBoss && ++c.dirtyTick >= 7) {
        c.dirtyTick = 0;
        if (cell(c.cellX, c.cellY).dirty)
            applyDamage(-1, id, std::max(1.0, std::trunc(c.maxHitPoints * 0.07)), false);
    }
    // The dirt damage may just have downed the combatant, so this is checked again before it acts.
    if (!c.alive || c.down) return;
    // The action waits one frame per call until the timer reaches zero.
    if (c.actionTimer > 0) {
        --c.actionTimer;
        return;
    }
    // The order sets priority: a unit collects first, then anything tries a close-range hit, then
    // a shot. Collecting leaves the action timer as it is, so a unit can collect on consecutive
    // frames.
    if (c.isUnit && collect(c, id)) return;
    if (closeRangeHit(c, id)) return;
    shoot(c, id);
}

bool InterfaceBattle::collect(Combatant& c, int /*id*/) {
    // Drops in the 3 x 3 cells around the unit's own cell are in reach.
    for (int row = c.cellY - 1; row <= c.cellY + 1; ++row) {
        if (row < 0 || row >= Field::kRows) continue;
        for (int col = c.cellX - 1; col <= c.cellX + 1; ++col) {
            if (col < 0 || col >= Field::kColumns) continue;
            for (int di = cells_[static_cast<size_t>(row * Field::kColumns + col)].dropHead; di >= 0;
                 di = drops_[static_cast<size_t>(di)].nextInCell) {
                // Only landed drops (age run out) can be taken. The first one found is collected,
                // one per action.
                if (drops_[static_cast<size_t>(di)].age < 1) {
                    collectDrop(c, di);
                    return true;
                }
            }
        }
    }
    return false;
}

void InterfaceBattle::collectDrop(Combatant& c, int di) {
    Drop& d = drops_[static_cast<size_t>(di)];
    GameState& g = game();
    UnitState* u = unitAt(c.unitIndex);
    // Without its unit the drop is not freed and stays on the field.
    if (!u) return;
    if (d.content == Drop::kExperience) {
        const int before = u->level;
        // The experience bonus is effect 109 times the drop's amount, which is the defeated
        // enemy's drop rate. Stats are re-derived afterwards because the grant can raise the
        // level.
        const double bonus = effectValue(c, 109) * d.amount;
        growth.grantExperience(c.unitIndex, d.level, bonus);
        unitBumon.addExp(u->bumon, d.level);
        deriveUnitStats(c);
        if (u->level > before) showEffect(51, c.x, c.y);
        showEffect(55, d.x, d.y);
        if (hitSoundsOn()) playSe(9, 1.0);
    } else {
        // Points earned are price x (1 + effect 136 / 100) x multiplier (at least 1), truncated
        // and held to 0..999999999, with a non-finite result taken as 0. Price 200, effect 50 and
        // multiplier 2 earn 600.
        const int e = effectValue(c, 136);
        const int32_t price = goodsPrice(d.goodsRow);
        const double p =
            std::trunc(price * ((e / 100.0 + 1) * static_cast<double>(std::max(1, d.multiplier))));
        const int32_t earned = static_cast<int32_t>(std::clamp(finiteOr(p, 0), 0.0, 999999999.0));
        showEffect(56, d.x, d.y);
        // With trait 22 there is a 10% chance that only the message is posted. No money or sales
        // are added in that case.
        if (unitChara.hasTrait(c.charaRow, 22) && Random::R(100) < 10) {
            char text[kLineBytes];
            size_t n =
                SafeFormat::format(text, sizeof text, "%sが点をネコババした！", {unitName(c.unitIndex)});
            post(std::string_view(text, n));
        } else {
            // The sum is taken in 64 bits so it cannot overflow before the cap.
            g.money =
                static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(g.money) + earned, kMoneyCap));
            addSales(d.goodsRow, earned);
            if (hitSoundsOn()) playSe(9, 1.0);
            if (sceneGadget)
                sceneGadget->damage.addNumber(screenX(d.y), screenY(d.x), earned,
                                              SceneGadgetDamage::kPointsKind, 0, 1);
        }
    }
    // Every path that reaches here, experience or goods, pilfered or not, frees the drop.
    freeDrop(di);
}

bool InterfaceBattle::closeRangeHit(Combatant& c, int id) {
    const int t = firstOpponentAround(c, id, c.x, c.y);
    if (t < 0) return false;
    // A combatant that has a shot fights close up with row kDefaultShot at power 50. One without a
    // shot uses its own shotSkill and shotPower.
    const int shotRow = c.hasShot ? kDefaultShot : c.shotSkill;
    const int power = c.hasShot ? 50 : c.shotPower;
    hitResolution(id, t, shotRow, power);
    if (const UnitSkillOptionShootRecord* s = tableRow(tables->unitSkillOptionShoot, shotRow)) {
        const Combatant& o = combatants_[static_cast<size_t>(t)];
        showEffect(s->hitEffect, o.x, o.y);
    }
    // A close-range hit spends the action like a shot does.
    resetActionTimer(c);
    if (hitSoundsOn()) playSe(3, 0.5);
    return true;
}

bool InterfaceBattle::shoot(Combatant& c, int id) {
    // Units must also have the target within range. Enemies fire at any distance.
    if (!c.hasShot || c.exhausted || c.targetId < 0) return false;
    const Combatant& t = combatants_[static_cast<size_t>(c.targetId)];
    if (!t.alive || t.down) return false;
    if (c.isUnit && !withinRange(c, t)) return false;
    // The timer and charge are spent before a bullet slot is sought. A full bullet pool therefore
    // still uses up the action and returns true.
    resetActionTimer(c);
    // Each shot costs 100 charge. From 250 the charge goes 150, 50, then -50, and the third shot
    // leaves the combatant exhausted.
    c.charge -= 100;
    if (c.charge < 1) c.exhausted = true;
    c.firedThisFrame = true;
    const UnitSkillOptionShootRecord* s = tableRow(tables->unitSkillOptionShoot, c.shotSkill);
    int bi = bulletIds_.acquire();
    if (bi < 0) return true;
    Bullet& b = bullets_[static_cast<size_t>(bi)];
    b = Bullet{};
    b.alive = true;
    b.ownerId = id;
    // The bullet keeps a copy of its shooter and the shooter's serial. Its hits can then be
    // resolved after the shooter has left, and a reused id is not mistaken for the shooter.
    b.ownerSerial = c.serial;
    b.shooter = c;
    b.x = c.x;
    b.y = c.y;
    b.shotRow = c.shotSkill;
    // Subtracting two independent draws of Random::R(spread) tilts the aim either way, in
    // hundredths of a radian.
    const int spread = s ? std::max(0, s->spread) : 0;
    const double spreadPlus = Random::R(spread) / 100.0;
    const double spreadMinus = Random::R(spread) / 100.0;
    double angle = std::atan2(t.y - c.y, t.x - c.x) + spreadPlus - spreadMinus;
    // A non-finite angle falls back to 0.
    if (!std::isfinite(angle)) angle = 0;
    b.dirX = std::cos(angle);
    b.dirY = std::sin(angle);
    b.lifetime = kBulletLife;
    ++liveBullets_;
    // bulletHigh_ bounds the scan in bulletStep.
    bulletHigh_ = std::max(bulletHigh_, bi + 1);
    if (s) {
        showEffect(s->launchEffect, c.x, c.y);
        if (c.isUnit) playSe(s->shotSound, 1.0);
    }
    return true;
}

void InterfaceBattle::bulletStep() {
    // Only slots below the high mark can be alive, so the scan stops there.
    for (int bi = 0; bi < bulletHigh_; ++bi) {
        Bullet& b = bullets_[static_cast<size_t>(bi)];
        if (!b.alive) continue;
        const UnitSkillOptionShootRecord* s = tableRow(tables->unitSkillOptionShoot, b.shotRow);
        auto release = [&] {
            b.alive = false;
            --liveBullets_;
            bulletIds_.release(bi);
        };
        // An exploding bullet stays put without hitting anything until its timer runs out.
        if (b.explosion) {
            if (--b.explosionTimer <= 0) release();
            continue;
        }
        const Combatant& shooter = b.shooter;
        // bulletSpeed is in hundredths of 36 field units per frame, so 50 moves 18 per frame.
        // Without a record the bullet stands still until its lifetime ends.
        const double stepLength = s ? s->bulletSpeed / 100.0 * 36.0 : 0;
        b.x += b.dirX * stepLength;
        b.y += b.dirY * stepLength;
        // Leaving the 0..kBound square, a non-finite position or running out of lifetime frees the
        // bullet.
        if (!std::isfinite(b.x) || !std::isfinite(b.y) || b.x < 0 || b.x > kBound || b.y < 0 ||
            b.y > kBound || --b.lifetime <= 0) {
            release();
            continue;
        }
        if (s && s->trailInterval > 0 && ++b.trailCounter >= s->trailInterval) {
            b.trailCounter = 0;
            showEffect(s->trailEffect, b.x, b.y);
        }
        // The side searched comes from the shooter copy, so a bullet still hits after its shooter
        // has gone.
        const int t = firstOpponentAround(shooter, presentShooter(b), b.x, b.y);
        if (t < 0) continue;
        Combatant& target = combatants_[static_cast<size_t>(t)];
        const bool piercing = s && s->piercing;
        // A piercing bullet skips about half its chances and any target whose pierceLock is still
        // running. On a hit it locks that target for pierceCooldown and flies on.
        if (piercing) {
            if (Random::R(100) > 50 || target.pierceLock > 0) continue;
            target.pierceLock = s->pierceCooldown;
        }
        resolveHit(shooter, presentShooter(b), t, b.shotRow, shooter.shotPower);
        if (s) showEffect(s->hitEffect, target.x, target.y);
        // An area shot also blasts the cells around the impact point. The target just hit lies in
        // them and so takes the blast as well.
        if (s && s->areaDamage > 0) explode(b);
        // A non-piercing bullet either turns into an explosion that lasts explosionFrames or is
        // freed at once.
        if (!piercing) {
            if (s && s->explosionFrames > 0) {
                b.explosion = true;
                b.explosionTimer = s->explosionFrames;
            } else {
                release();
            }
        }
    }
    while (bulletHigh_ > 0 && !bullets_[static_cast<size_t>(bulletHigh_ - 1)].alive) --bulletHigh_;
}

int InterfaceBattle::presentShooter(const Bullet& b) const {
    // The shooter counts as present only while it is alive and its slot still carries the serial
    // the bullet recorded.
    if (b.ownerId < 0 || b.ownerId >= kCombatants) return -1;
    const Combatant& c = combatants_[static_cast<size_t>(b.ownerId)];
    return c.alive && c.serial == b.ownerSerial ? b.ownerId : -1;
}

void InterfaceBattle::explode(const Bullet& b) {
    // The blast reaches the opponents in the cells around the point of impact at half power.
    const Combatant& owner = b.shooter;
    const int cx = cellOf(b.x, Field::kColumns - 1), cy = cellOf(b.y, Field::kRows - 1);
    // Targets, up to 64 of them, are gathered before any hit lands. A hit can end in a defeat that
    // places new combatants on the field and relinks the cell chains being walked.
    std::array<int, 64> hit{};
    int n = 0;
    for (int row = cy - 1; row <= cy + 1; ++row) {
        if (row < 0 || row >= Field::kRows) continue;
        for (int col = cx - 1; col <= cx + 1; ++col) {
            if (col < 0 || col >= Field::kColumns) continue;
            const BattleCell& cl = cells_[static_cast<size_t>(row * Field::kColumns + col)];
            for (int t = owner.isUnit ? cl.enemyHead : cl.unitHead; t >= 0 && n < 64;
                 t = combatants_[static_cast<size_t>(t)].nextInCell)
                hit[static_cast<size_t>(n++)] = t;
        }
    }
    const int attackerId = presentShooter(b);
    for (int i = 0; i < n; ++i)
        resolveHit(owner, attackerId, hit[static_cast<size_t>(i)], b.shotRow, owner.shotPower / 2);
}

void InterfaceBattle::hitResolution(int attacker, int target, int shotRow, int power) {
    // An id out of range, or a dead attacker, produces no hit.
    if (attacker < 0 || attacker >= kCombatants) return;
    const Combatant& a = combatants_[static_cast<size_t>(attacker)];
    if (!a.alive) return;
    resolveHit(a, attacker, target, shotRow, power);
}

void InterfaceBattle::resolveHit(const Combatant& a, int attackerId, int target, int shotRow, int power) {
    if (target < 0 || target >= kCombatants) return;
    Combatant& t = combatants_[static_cast<size_t>(target)];
    if (!t.alive) return;
    // Units turn on whoever hits them, while that one is still on the field.
    if (t.isUnit && attackerId >= 0) t.targetId = attackerId;
    if (t.hitPoints <= 0) return;
    int32_t d = calc.damage(a, t, shotRow, power);
    // Hit sounds play only for enemies taking positive damage. The first 11 counted play at 0.8
    // volume, the rest at 1.0.
    if (d > 0 && !t.isUnit && hitSoundsOn()) {
        if (const UnitSkillOptionShootRecord* s = tableRow(tables->unitSkillOptionShoot, shotRow))
            playSe(s->hitSound, hitSoundCounter_ < 11 ? 0.8 : 1.0);
        ++hitSoundCounter_;
    }
    const int chance = calc.criticalChance(a, t, shotRow);
    bool critical = false;
    if (Random::R(100) < chance) {
        // A critical hit deals damage x 3 x (1 + effect 111 / 100), truncated and held to
        // 1..999999999. Damage 40 with effect 50 becomes 180.
        double boosted = std::trunc((effectValue(a, 111) / 100.0 + 1) * (static_cast<double>(d) * 3));
        d = static_cast<int32_t>(std::clamp(finiteOr(boosted, d), 1.0, 999999999.0));
        critical = true;
    }
    dealDamage(&a, target, d, critical);
}

void InterfaceBattle::applyDamage(int attacker, int target, double amount, bool critical) {
    // An id of -1 or any other id out of range means no attacker.
    const Combatant* a =
        attacker >= 0 && attacker < kCombatants ? &combatants_[static_cast<size_t>(attacker)] : nullptr;
    dealDamage(a, target, amount, critical);
}

void InterfaceBattle::dealDamage(const Combatant* a, int target, double amount, bool critical) {
    if (target < 0 || target >= kCombatants) return;
    Combatant& t = combatants_[static_cast<size_t>(target)];
    // Nothing happens when the target is dead or already down, the attacker is down, or the amount
    // is not finite.
    if (!t.alive || t.down || (a && a->down) || !std::isfinite(amount)) return;
    // The clamp stops heals from going past the maximum and damage from going below zero.
    t.hitPoints = std::clamp(t.hitPoints - amount, 0.0, static_cast<double>(t.maxHitPoints));
    // Anything below 1 hit point counts as down, and the down timer starts.
    const bool wentDown = t.hitPoints < 1;
    if (wentDown) {
        t.down = true;
        t.downTimer = kDownFrames;
    }
    // writeBack runs for every hit on a unit, heals included.
    if (t.isUnit) writeBack(t);
    if (a && t.kind == CombatantKind::Fluff && amount < 2 && a->isUnit && a->charaRow == kPlayerChara &&
        a->level > 5)
        startEventIfNew(352, event352Started_);
    if (sceneGadget) {
        // The number's kind is 3 for a heal, 1 for a unit and 0 for an enemy. Its position is
        // shifted by Random::R(40) - 20 on each axis, and a critical hit uses style 2.
        const int kind = amount < 0 ? 3 : t.isUnit ? 1 : 0;
        const int acrossShift = Random::R(40) - 20;
        const int downShift = Random::R(40) - 20;
        sceneGadget->damage.addNumber(screenX(t.y) + acrossShift, screenY(t.x) + downShift,
                                      static_cast<int>(std::abs(std::trunc(amount))), kind, 0,
                                      critical ? 2 : 1);
    }
    // Defeat handling runs only on the call that took the target down.
    if (!wentDown) return;
    if (t.isUnit)
        unitDown(t);
    else
        defeatEnemy(t, a);
}

void InterfaceBattle::unitDown(Combatant& victim) {
    showEffect(54, victim.x, victim.y);
    playSe(2, 1.0);
    UnitState* u = unitAt(victim.unitIndex);
    if (u) navigation.speak(3, 9, u->charaId);
    const char* name = unitName(victim.unitIndex);
    char text[kLineBytes];
    size_t n = SafeFormat::format(text, sizeof text, "%sがやられた！", {name});
    post(std::string_view(text, n));
    // Without a gadget the player's name is empty.
    const std::string_view player = gadget ? std::string_view(gadget->character.charaName(kPlayerChara)) : "";
    static constexpr const char* kReactions[] = {
        "【%s】「あーん、%sが死んだ－！」",       "【%s】「%sがやられた、使えない！」",
        "【%s】「なにやってるんですか、%s！！」", "【%s】「%sー！」",
        "【%s】「しっかりしてください、%s！！」", "【%s】「%sはもうだめです、次！！」"};
    if (victim.charaRow == kPlayerChara)
        n = SafeFormat::format(text, sizeof text, "【%s】「ホギャアアアアア！！」", {player});
    else if (victim.charaRow == 62)
        n = SafeFormat::format(text, sizeof text, "【%s】「ゆらねー！！」", {player});
    else
        n = SafeFormat::format(text, sizeof text, kReactions[Random::R(5)], {player, name});
    post(std::string_view(text, n));
}

void InterfaceBattle::defeatEnemy(Combatant& victim, const Combatant* a) {
    GameState& g = game();
    showEffect(53, victim.x, victim.y);
    playSe(4, 1.0);
    // The attacker may be a bullet's copy of its shooter, so a unit gets department and skill
    // experience even when its shot lands after it has left.
    if (a && a->isUnit) {
        unitBumon.addExp(a->bumon, victim.level);
        if (unitAt(a->unitIndex)) unitGinou.addExp(a->unitIndex);
    }
    g.killCount =
        static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(g.killCount) + 1, 0, kCountCap));
    g.reputationExp = static_cast<int32_t>(std::min<int64_t>(
        static_cast<int64_t>(g.reputationExp) + unitExp.rollExpGain(plus(g.reputationLevel, 2)), INT32_MAX));
    // A strictly greater total gives one reputation level per defeat at most, and the excess
    // carries over.
    if (g.reputationExp > unitExp.expToNextLevel(g.reputationLevel)) {
        g.reputationExp -= unitExp.expToNextLevel(g.reputationLevel);
        g.reputationLevel = plus(g.reputationLevel, 1);
        post("お店の評判が上がった！");
    }
    spawnDrops(victim);
}

void InterfaceBattle::spawnDrops(Combatant& victim) {
    GameState& g = game();
    // A defeat makes 1 + Random::R(6) drops. A drop rate above 1 scales that count, capped at 64:
    // 4 drops at rate 2.5 become 10.
    int n = Random::R(6) + 1;
    if (victim.dropRate > 1) n = static_cast<int>(std::clamp(std::trunc(n * victim.dropRate), 0.0, 64.0));
    bool fluffMade = false;
    bool purchased = false;
    // e is 0 for experience, 1 for goods and 2 for a fluff-ball. From stage 3 to 9 a goods roll
    // may queue a clone instead, which also turns it into 2.
    for (int i = 0; i < n; ++i) {
        int e = 0;
        if (victim.kind == CombatantKind::Fluff) {
            e = Random::R(100) < 10 ? 2 : 0;
        } else if (g.stage != 1 && Random::R(100) < 20) {
            e = 2;
        } else if (Random::R(100) <= 30) {
            e = 0;
        } else {
            e = 1;
            if (g.stage >= 3 && g.stage <= 9 && Random::R(100) < 80 && cloneLock_ <= 0 && spawnClone()) e = 2;
        }
        if (e == 2) {
            // One fluff-ball per defeat; any further roll for one is an experience drop.
            if (!fluffMade) {
                spawnFluff(victim);
                fluffMade = true;
                continue;
            }
            e = 0;
        }
        int goodsRow = -1, multiplier = 1;
        // Goods need a pick and a piece in stock. Otherwise the drop falls back to experience.
        // Thieves pay double and specials five times.
        if (e == 1) {
            goodsRow = pickGoods();
            if (goodsRow >= 0 && takeFromStock(goodsRow)) {
                multiplier = victim.kind == CombatantKind::Thief     ? 2
                             : victim.kind == CombatantKind::Special ? 5
                                                                     : 1;
                purchased = true;
            } else {
                e = 0;
            }
        }
        const double angle = Random::R(359) * std::numbers::pi / 180.0;
        // Each drop carries the victim's level and drop rate and leaves at speed 3 in a random
        // whole-degree direction.
        makeDrop(victim.x, victim.y, e, victim.level, victim.dropRate, e == 1 ? goodsRow : -1, multiplier,
                 angle, 3);
    }
    // The refresh runs once per defeat, only when something was bought.
    if (purchased) refreshAll();
}

bool InterfaceBattle::spawnClone() {
    // Only one clone at a time: none may be alive on the field or waiting in the enemy queue.
    for (int i = 0; i < activeCount_; ++i) {
        const Combatant& c = combatants_[static_cast<size_t>(active_[static_cast<size_t>(i)])];
        if (c.alive && !c.isUnit && c.charaRow == kCloneRow) return false;
    }
    for (int i = 0; i < enemyQueue_.size(); ++i)
        if (combatants_[static_cast<size_t>(enemyQueue_.at(i))].charaRow == kCloneRow) return false;
    GameState& g = game();
    int id = queueEnemy(kCloneRow, plus(g.reputationLevel, 10));
    if (id < 0) return false;
    Combatant& c = combatants_[static_cast<size_t>(id)];
    c.speed = 0.5;
    c.hitPoints = c.maxHitPoints;
    post("【クローンミルエ】「ちーす、異変解決者です」");
    g.cloneCount = std::clamp(plus(g.cloneCount, 1), 0, kCountCap);
    // The lock is half as many frames at game speed 2.
    cloneLock_ = gameSpeed() == 2 ? 30 : 60;
    return true;
}

void InterfaceBattle::spawnFluff(const Combatant& victim) {
    std::array<int16_t, InterfaceUnitChara::kCharaRows> rows{};
    int count = 0;
    // Candidates are the valid chara rows whose visitor-kind slot is Fluff. With none, no
    // fluff-ball appears.
    for (int r = 0; r < InterfaceUnitChara::kCharaRows; ++r) {
        const UnitCharaRecord& row = tables->unitChara[static_cast<size_t>(r)];
        if (row.valid && row.techniqueBases[kVisitorKindSlot] == CombatantKind::Fluff)
            rows[static_cast<size_t>(count++)] = static_cast<int16_t>(r);
    }
    if (count == 0) return;
    const int levelUp = Random::R(5);
    const int levelDown = Random::R(5);
    // The fluff-ball's level is the victim's level shifted by the difference of two Random::R(5)
    // draws, and never below 1.
    const int level = std::max(1, plus(victim.level, levelUp - levelDown));
    int id = allocateCombatant();
    if (id < 0) return;
    Combatant& c = combatants_[static_cast<size_t>(id)];
    enemyStats(c, rows[static_cast<size_t>(Random::R(count - 1))], level);
    const int row = Random::R(4);
    const int column = Random::R(11);
    // The fluff-ball is placed at once on a random 48-unit grid point starting 672 units along the
    // field's y axis. It skips the entry queue and goes straight onto the active list.
    placeAt(id, 48.0 * column, 672 + 48.0 * row);
    const double angle = Random::R(359) * std::numbers::pi / 180.0;
    c.headingX = std::cos(angle);
    c.headingY = std::sin(angle);
    c.speed = (Random::R(3) + 1) * 3;
    c.decisionTimer = 60;
    if (activeCount_ < kCombatants) active_[static_cast<size_t>(activeCount_++)] = id;
    startEvent(252);
    showEffect(57, c.x, c.y);
}

bool InterfaceBattle::exitCheck(int id) {
    Combatant& c = combatants_[static_cast<size_t>(id)];
    GameState& g = game();
    // The stay timer is capped and counted down. A non-boss whose time runs out leaves without any
    // loss.
    c.stayTimer = std::min(c.stayTimer, kStayCap);
    if (--c.stayTimer <= 0 && !c.isBoss) {
        freeCombatant(id);
        return true;
    }
    // Only an enemy that has reached the last row goes on to the loss below.
    if (cellOf(c.y, 1000) < Field::kRows - 1) return false;
    // The base loss is money x 0.005 x stage, truncated and at least 1: 20000 points at stage 3
    // give 300. Thieves take three times that, customers the base, and other kinds leave without
    // loss.
    const int32_t l = std::max<int32_t>(1, static_cast<int32_t>(std::trunc(g.money * 0.005 * g.stage)));
    int32_t loss = 0;
    const char* format = nullptr;
    if (c.kind == CombatantKind::Thief) {
        loss = static_cast<int32_t>(std::min<int64_t>(3LL * l, kMoneyCap));
        format = "ドロボウに入られて、【%d点】の被害を受けた！";
    } else if (c.kind == CombatantKind::Customer) {
        loss = l;
        format = "お店の評判が下がり、【%d点】の損害を受けた！";
    }
    freeCombatant(id);
    if (format) {
        addMoney(-loss);
        char text[kLineBytes];
        size_t n = SafeFormat::format(text, sizeof text, format, {loss});
        post(std::string_view(text, n));
    }
    return true;
}

void InterfaceBattle::dropStep() {
    for (int i = 0; i < dropHigh_; ++i) {
        Drop& d = drops_[static_cast<size_t>(i)];
        if (!d.alive) continue;
        // A drop flies off at its full speed until it lands (its age runs out, and it can be
        // collected), then lies where it landed until a unit collects it, the field is reset or
        // it has flown out. One that kept flying would outrun every unit on the field.
        if (d.age > 0) {
            // Only a drop still flying moves. Its position is held inside 0..kBound.
            d.x = std::clamp(finiteOr(d.x + d.velX, 0), 0.0, kBound);
            d.y = std::clamp(finiteOr(d.y + d.velY, 0), 0.0, kBound);
            --d.age;
        }
        // A drop past kDropDriftOut on either axis is freed.
        if (d.x > kDropDriftOut || d.y > kDropDriftOut) {
            freeDrop(i);
            continue;
        }
        int cx = cellOf(d.x, Field::kColumns - 1), cy = cellOf(d.y, Field::kRows - 1);
        // The drop is relinked only when it has moved into another cell.
        if (cx != d.cellX || cy != d.cellY) {
            unlinkDrop(i);
            linkDrop(i);
        }
    }
    while (dropHigh_ > 0 && !drops_[static_cast<size_t>(dropHigh_ - 1)].alive) --dropHigh_;
}

// ---------------------------------------------------------------------------------------------
// The goods side of purchases.

int InterfaceBattle::pickGoods() {
    if (goodsSource) return goodsSource->pickGoods();
    // The goods on sale: every valid goods row the shop has discovered.
    std::array<int16_t, GameState::kGoods> rows{};
    int count = 0;
    const GameState& g = game();
    // Row 0 is never offered. Random::R(count - 1) picks among the rows collected.
    for (int i = 1; i < GameState::kGoods; ++i) {
        const ShopGoodsRecord* r = validRow(tables->shopGoods, i);
        if (r && g.goods[i].discovered) rows[static_cast<size_t>(count++)] = static_cast<int16_t>(i);
    }
    return count > 0 ? rows[static_cast<size_t>(Random::R(count - 1))] : -1;
}

int32_t InterfaceBattle::goodsPrice(int goodsRow) {
    if (goodsSource) return goodsSource->goodsPrice(goodsRow);
    const ShopGoodsRecord* r = validRow(tables->shopGoods, goodsRow);
    if (!r) return 0;
    // Price is base x (priceBonus + 100) / 100, truncated. Rank 11 and up doubles it: base 120
    // with bonus 25 gives 150, and at rank 12 gives 300.
    double p = std::trunc((game().priceBonus + 100) / 100.0 * std::trunc(finiteOr(r->basePrice, 0)));
    if (r->rank >= 11) p *= 2;
    return static_cast<int32_t>(std::clamp(p, 0.0, 999999999.0));
}

bool InterfaceBattle::takeFromStock(int goodsRow) {
    if (goodsSource) return goodsSource->takeFromStock(goodsRow);
    // Rows out of range have no stock.
    if (goodsRow < 0 || goodsRow >= GameState::kGoods) return false;
    GoodsState& goods = game().goods[goodsRow];
    if (goods.stock <= 0) return false;
    --goods.stock;
    return true;
}

void InterfaceBattle::addSales(int goodsRow, int32_t amount) {
    if (goodsSource) {
        goodsSource->addSales(goodsRow, amount);
        return;
    }
    if (goodsRow < 0 || goodsRow >= GameState::kGoods) return;
    GoodsState& goods = game().goods[goodsRow];
    // Sales are summed in 64 bits and held at kMoneyCap.
    goods.goodsSales =
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(goods.goodsSales) + amount, kMoneyCap));
}
