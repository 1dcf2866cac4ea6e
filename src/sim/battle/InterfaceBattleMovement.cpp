// The shop battle's targeting and movement.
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
// Targeting and movement.

void InterfaceBattle::chooseTarget(Combatant& c, int id) {
    // A kept target is dropped once it is dead, down or on the chooser's own side. A unit also
    // frees the claim it holds on that target, so other units can pick it again.
    if (c.targetId >= 0) {
        const Combatant& t = combatants_[static_cast<size_t>(c.targetId)];
        if (!t.alive || t.down || t.isUnit == c.isUnit) {
            if (c.isUnit && t.claimedBy == id) combatants_[static_cast<size_t>(c.targetId)].claimedBy = -1;
            c.targetId = -1;
        }
    }
    if (c.targetId >= 0) return;

    // On the first pass a unit accepts only standing targets that no other unit has claimed and
    // that its department or one of two effect values lets it handle. Enemies on either pass, and
    // units on the second pass, accept any living, standing combatant.
    auto accepts = [&](const Combatant& t, int tid, bool firstPass) {
        if (!t.alive || t.down) return false;
        if (!firstPass || !c.isUnit) return true;
        if (t.claimedBy >= 0 && t.claimedBy != id) return false;
        switch (t.kind) {
        case CombatantKind::Customer:
            return c.bumon == Bumon::Service || effectValue(c, 121) > 0 || effectValue(c, 137) > 0;
        case CombatantKind::Thief:
            return c.bumon == Bumon::Security || effectValue(c, 122) > 0 || effectValue(c, 138) > 0;
        case CombatantKind::Fluff:
            return c.bumon == Bumon::Cleaning || effectValue(c, 123) > 0 || effectValue(c, 139) > 0;
        default:
            return false;
        }
        (void)tid;
    };
    // The search walks square rings of cells outward from the chooser's cell, radius 0 to 7, and
    // takes the first acceptable combatant. The nearest ring wins; within a ring the lowest row
    // index, then the lowest column, then cell-list order decides. The second pass lets a unit
    // fall back to a target it is not suited to, or one that another unit claimed, and take the
    // claim.
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r <= 7; ++r) {
            for (int row = c.cellY - r; row <= c.cellY + r; ++row) {
                if (row < 0 || row >= Field::kRows) continue;
                for (int col = c.cellX - r; col <= c.cellX + r; ++col) {
                    if (col < 0 || col >= Field::kColumns) continue;
                    // Keeps only the border of the square: r = 0 is the centre cell alone, and r =
                    // 1 is the 8 cells around it.
                    if (std::max(std::abs(col - c.cellX), std::abs(row - c.cellY)) != r) continue;
                    const BattleCell& cl = cells_[static_cast<size_t>(row * Field::kColumns + col)];
                    for (int t = c.isUnit ? cl.enemyHead : cl.unitHead; t >= 0;
                         t = combatants_[static_cast<size_t>(t)].nextInCell) {
                        if (!accepts(combatants_[static_cast<size_t>(t)], t, pass == 0)) continue;
                        c.targetId = t;
                        if (c.isUnit) combatants_[static_cast<size_t>(t)].claimedBy = id;
                        return;
                    }
                }
            }
        }
    }
}

// Sets a unit-length heading toward (x, y), optionally turned by jitter(). A non-finite angle
// falls back to 0, which heads along +x.
void InterfaceBattle::headFor(Combatant& c, double x, double y, bool withJitter) {
    double angle = std::atan2(y - c.y, x - c.x);
    if (withJitter) angle += jitter();
    if (!std::isfinite(angle)) angle = 0;
    c.headingX = std::cos(angle);
    c.headingY = std::sin(angle);
}

void InterfaceBattle::movementDecision(Combatant& c, int id) {
    // Decisions come exactly every 60 frames (30 on fast speed): the frame that decides counts
    // as the first of the interval.
    if (c.decisionTimer > 1) {
        --c.decisionTimer;
        return;
    }
    c.decisionTimer = gameSpeed() == 2 ? 30 : 60;
    UnitState* u = c.isUnit ? unitAt(c.unitIndex) : nullptr;
    const bool walker = c.kind == CombatantKind::Customer || c.kind == CombatantKind::Thief;
    c.headingForDrop = false;
    // While a unit's fieldTimer runs, it only walks back to its placement and ignores targets.
    // Each decision takes 30 off the timer, so a timer of 90 lasts three decisions.
    if (u && u->fieldTimer > 0) {
        u->fieldTimer = std::max(0, u->fieldTimer - 30);
        headFor(c, placementX(*u), placementY(*u), false);
        return;
    }
    chooseTarget(c, id);
    // Customers and thieves never steer toward their target; a target only raises their speed in
    // movement().
    if (c.targetId >= 0 && !walker) {
        const Combatant& t = combatants_[static_cast<size_t>(c.targetId)];
        headFor(c, t.x, t.y, true);
        return;
    }
    if (c.isUnit) {
        if (c.itemTargetId >= 0) {
            Drop& d = drops_[static_cast<size_t>(c.itemTargetId)];
            // A drop that is gone or now claimed by someone else is forgotten, and a new one is
            // searched for below.
            if (!d.alive || d.claimedBy != id) c.itemTargetId = -1;
        }
        if (c.itemTargetId < 0) {
            // Drops are searched ring by ring like targets, but only to radius 4. Drops aged 51 or
            // more and drops claimed by another unit are skipped, and the first fit is claimed.
            for (int r = 0; r <= 4 && c.itemTargetId < 0; ++r)
                for (int row = c.cellY - r; row <= c.cellY + r && c.itemTargetId < 0; ++row) {
                    if (row < 0 || row >= Field::kRows) continue;
                    for (int col = c.cellX - r; col <= c.cellX + r && c.itemTargetId < 0; ++col) {
                        if (col < 0 || col >= Field::kColumns) continue;
                        if (std::max(std::abs(col - c.cellX), std::abs(row - c.cellY)) != r) continue;
                        for (int di = cells_[static_cast<size_t>(row * Field::kColumns + col)].dropHead;
                             di >= 0; di = drops_[static_cast<size_t>(di)].nextInCell) {
                            Drop& d = drops_[static_cast<size_t>(di)];
                            if (d.age >= 51 || (d.claimedBy >= 0 && d.claimedBy != id)) continue;
                            d.claimedBy = id;
                            c.itemTargetId = di;
                            break;
                        }
                    }
                }
        }
        if (c.itemTargetId >= 0) {
            const Drop& d = drops_[static_cast<size_t>(c.itemTargetId)];
            headFor(c, d.x, d.y, true);
            // The flag makes movement() walk 1.5 times faster; every decision clears it first.
            c.headingForDrop = true;
            return;
        }
        if (u) headFor(c, placementX(*u), placementY(*u), false);
        return;
    }
    if (c.kind == CombatantKind::Fluff || c.kind == CombatantKind::Special) {
        headFor(c, 11520, 11520, true);
        return;
    }
    // Everything else left without a steering point, customers and thieves included, heads
    // straight along +y.
    c.headingX = 0;
    c.headingY = 1;
}

bool InterfaceBattle::withinRange(const Combatant& c, const Combatant& t) {
    double product = std::abs(t.x - c.x) * std::abs(t.y - c.y);
    return std::sqrt(product) <= c.range;
}

// The gain is computed only on every third call. It is chargeMax scaled by (effect 144 + 100)/100,
// by 1/300, by 2 on fast speed, and by the shot row's reload percent and burst count (1 and 1
// without a row). The result is passed through chanceRound, doubled for a boss, and kept at least
// 1. Example: chargeMax 300, effect 0, normal speed, reload 100 and burst 1 give 1 every third
// frame.
void InterfaceBattle::chargeRefill(Combatant& c) {
    if (++c.chargeTick < 3) return;
    c.chargeTick = 0;
    const UnitSkillOptionShootRecord* s = tableRow(tables->unitSkillOptionShoot, c.shotSkill);
    const double reload = s ? s->reloadPercent / 100.0 : 1.0;
    const double burst = s ? s->burstShots : 1;
    const int e = effectValue(c, 144);
    double h =
        (e + 100.0) / 100.0 * (1.0 / 300.0) * (gameSpeed() == 2 ? 2 : 1) * reload * burst * c.chargeMax;
    double gain = chanceRound(std::clamp(finiteOr(h, 0), -1.0e9, 1.0e9));
    if (c.isBoss) gain *= 2;
    gain = std::max(1.0, gain);
    c.charge = std::min<double>(c.chargeMax, c.charge + gain);
    // Only a full charge clears exhaustion, so an exhausted shooter keeps refilling until it
    // reaches chargeMax.
    if (c.charge >= c.chargeMax) c.exhausted = false;
    if (c.isUnit) writeBack(c);
}

void InterfaceBattle::movement(Combatant& c, int id) {
    const bool walker = c.kind == CombatantKind::Customer || c.kind == CombatantKind::Thief;
    const Combatant* target = c.targetId >= 0 ? &combatants_[static_cast<size_t>(c.targetId)] : nullptr;
    if (target && (!target->alive || target->down)) target = nullptr;

    // combatantFrame runs combatantAction before this, so firedThisFrame already reflects this
    // frame's shot.
    if (c.exhausted || !target || !c.firedThisFrame) chargeRefill(c);

    // A shooter stands still to fire at its target (a unit only once the target is in range). With
    // nobody to shoot at it moves on: fluff-balls and special visitors wander as they decided.
    if (!walker && c.hasShot && !c.exhausted && target && (!c.isUnit || withinRange(c, *target))) return;

    const int speedSetting = gameSpeed();
    // The speed setting scales base speed by 0.7, 1 or 2, and the result is capped at 3 only
    // before the multipliers below, which can take it past 3.
    double s = c.speed * (speedSetting == 0 ? 0.7 : speedSetting == 2 ? 2.0 : 1.0);
    s = std::min(s, 3.0);
    if (c.isUnit) {
        if (unitChara.hasTrait(c.charaRow, 25)) s *= 1.2;
        if (unitChara.hasTrait(c.charaRow, 29)) s *= 0.85;
    }
    if (c.kind == CombatantKind::Customer) s *= 0.85;
    // Having a target speeds a combatant up: a customer by a further 1.15 × 1.25, a thief by 1.25,
    // all others by 1.5. For a target of kind 1 to 3, a unit gains another 1.5% per point of
    // effect 136 + kind.
    if (target) {
        if (c.kind == CombatantKind::Customer)
            s *= 1.15 * 1.25;
        else if (c.kind == CombatantKind::Thief)
            s *= 1.25;
        else
            s *= 1.5;
        if (c.isUnit && target->kind >= 1 && target->kind <= 3) {
            const int value = effectValue(c, 136 + target->kind);
            s = s * (1 + value * 1.5 / 100.0);
        }
    }
    if (c.headingForDrop) s *= 1.5;
    if (c.isUnit && game().boostEffect > 0) s *= 2;
    s += effectValue(c, 140) / 100.0;
    if (c.isUnit) {
        UnitState* u = unitAt(c.unitIndex);
        if (u && u->fieldTimer > 0) s *= 1.15;
    }
    const BattleCell& here = cell(c.cellX, c.cellY);
    const double own = c.isUnit ? here.unitCrowd : here.enemyCrowd;
    const double other = c.isUnit ? here.enemyCrowd : here.unitCrowd;
    // The step is (own-side crowd + base speed − other-side crowd) × s. An other-side crowd larger
    // than own crowd plus speed makes the step negative and pushes the combatant back along its
    // heading. Example: crowds 0.5 and 0, speed 1 and s 1.5 give a step of 2.25.
    const double m = own + c.speed - other;
    const double step = finiteOr(m * s, 0);
    placeAt(id, c.x + c.headingX * step, c.y + c.headingY * step);
}
