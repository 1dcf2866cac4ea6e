// The shop battle's step: the per-frame order of work, the field's upkeep and one combatant's frame.
#include "sim/battle/InterfaceBattle.h"
#include "sim/battle/InterfaceBattleDetail.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "data/TableRow.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "save/SaveDataBlock.h"
#include "save/records/FieldState.h"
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
// The battle step.

void InterfaceBattle::battleStep() {
    if (!isBound() || !gadget) return;
    GameState& g = game();
    // localFrame_ wraps at 600 and only advances while no scene parameters are set.
    if (!sceneParam) localFrame_ = (localFrame_ + 1) % 600;
    const int frame = frameCounter();

    // 1.
    if (std::abs(static_cast<int64_t>(g.dayClock) - g.dayClockAtRefresh) >= 2) {
        // recountSoon lives only for this step. It makes each standing unit rederive its stats and
        // run the costly-skill check in combatantFrame, and it lets a pending cellReset run.
        refreshAll();
        g.recountSoon = 1;
        g.dayClockAtRefresh = g.dayClock;
    }
    // A unit recalculated since the last frame (a skill learnt or changed, a level gained, a
    // stat allotted) fights with its new values from this frame on.
    if (g.unitsChanged == 1) rederiveUnits();
    // 2.
    if (sceneGadget) sceneGadget->damage.ageNumbers();
    direct.update();
    if (budgetMessageTimer_ > 0) --budgetMessageTimer_;
    if (cloneLock_ > 0) --cloneLock_;
    if (hitSoundCounter_ > 0) --hitSoundCounter_;
    // 3.
    dispatchPlacedUnits();
    arrivals();
    scriptedVisitors();
    enterQueued();
    if (g.cellReset == 1 && g.recountSoon) cellReset();
    // 4.
    if (frame % 10 == 0)
        for (int u = 1; u < UnitState::kUnitCount; ++u) g.units[u].seenThisTick = 0;
    // 5. and 6.
    effectVisuals();
    countTimers();
    // 7.
    for (int i = 0; i < activeCount_; ++i) {
        int id = active_[static_cast<size_t>(i)];
        Combatant& c = combatants_[static_cast<size_t>(id)];
        if (!c.alive) continue;
        // A down combatant keeps its slot until its downTimer has run out. At that point a unit's
        // hit points and charge are written back to its save state before the slot is freed.
        combatantFrame(id);
        if (c.alive && c.down && c.downTimer <= 0) {
            if (c.isUnit) writeBack(c);
            freeCombatant(id);
        }
    }
    // Ids of freed combatants go back to the pool only here, after every active combatant has had
    // its frame; the surviving ids keep their order.
    int kept = 0;
    for (int i = 0; i < activeCount_; ++i) {
        int id = active_[static_cast<size_t>(i)];
        if (combatants_[static_cast<size_t>(id)].alive)
            active_[static_cast<size_t>(kept++)] = id;
        else
            combatantIds_.release(id);
    }
    activeCount_ = kept;
    // 8.
    dropStep();
    bulletStep();
    // 9.
    if (frame % 10 == 0) {
        // The sweep runs on a multiple of 10, when combatantFrame also marks units on the same
        // frame. Because the marks were cleared earlier in this same step, any standing unit that
        // ran this step is marked, and only the others are sent home.
        sweep();
        if (g.rivalEffect >= 1 && g.rivalEffect <= 149) rivalLosses();
    }
    g.recountSoon = 0;
}

// Down combatants keep their stats. Clearing the flag stops the next step from rederiving again.
void InterfaceBattle::rederiveUnits() {
    for (Combatant& c : combatants_)
        if (c.alive && c.isUnit && !c.down) deriveUnitStats(c);
    game().unitsChanged = 0;
}

void InterfaceBattle::writeBack(const Combatant& c) {
    UnitState* u = unitAt(c.unitIndex);
    if (!u) return;
    // Hit points are truncated and held to 0..2e9 before narrowing. Charge is held to the unit's
    // own total, itself at least 0, so a combatant charge above it is cut down to it.
    u->hp().current = static_cast<int32_t>(std::clamp(std::trunc(c.hitPoints), 0.0, 2.0e9));
    int64_t unitMax = std::max<int64_t>(0, u->charge().total);
    u->charge().current =
        static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(c.charge), 0, unitMax));
}

void InterfaceBattle::cellReset() {
    // Each reset lowers both traffic counts by one (never below 0), empties the enemy crowd, and
    // sets every cell's unit crowd to 1 or 0 by cellResetUnitCrowd. Clearing the request makes it
    // happen once.
    const double unitCrowd = game().cellResetUnitCrowd > 0 ? 1.0 : 0.0;
    for (BattleCell& c : cells_) {
        c.unitTraffic = std::max(0, c.unitTraffic - 1);
        c.enemyTraffic = std::max(0, c.enemyTraffic - 1);
        c.unitCrowd = unitCrowd;
        c.enemyCrowd = 0;
        c.dirty = 0;
    }
    game().cellReset = 0;
}

void InterfaceBattle::effectVisuals() {
    GameState& g = game();
    const int frame = frameCounter();
    auto screenWide = [&](int effect) { direct.effect.start(effect, 0, 640, 360, 0, nullptr, nullptr); };
    if (frame % 30 == 0) {
        if (g.healEffect > 0) screenWide(88);
        if (g.boostEffect > 0) screenWide(87);
        if (g.blastEffect > 0) screenWide(86);
        // Each active global effect replays its full-screen animation every 30 frames. On stage 12
        // the rival effect uses 90 or 91, chosen by a random draw.
        if (g.rivalEffect > 0) screenWide(g.stage == 12 ? (Random::R(1) == 0 ? 90 : 91) : 85);
        if (g.poisonEffect > 0) screenWide(89);
    }
    if (frame % 45 == 0 && g.curseEffect > 0) screenWide(93);
    if (frame % 60 == 0 && g.skillDamageEffect > 0) screenWide(92);
    // effectVisuals runs before countTimers, so a blast effect of 1 here is its last step, and
    // event 455 starts as the blast ends.
    if (g.blastEffect == 1) startEvent(455);
}

void InterfaceBattle::countTimers() {
    GameState& g = game();
    // Once event 235 is seen, the four command cooldowns fall by 2 per step instead of 1. No timer
    // here drops below 0.
    const int cooldownStep = g.seen(235) ? 2 : 1;
    auto down = [](int32_t& t, int step) {
        if (t > 0) t = std::max(0, t - step);
    };
    down(g.recallCooldown, cooldownStep);
    down(g.healCooldown, cooldownStep);
    down(g.boostCooldown, cooldownStep);
    down(g.blastCooldown, cooldownStep);
    down(g.healEffect, 1);
    down(g.boostEffect, 1);
    down(g.blastEffect, 1);
    down(g.rivalEffect, 1);
    down(g.rivalCooldown, 1);
    down(g.skillDamageCooldown, 1);
    down(g.skillDamageEffect, 1);
    down(g.curseEffect, 1);
    down(g.curseCooldown, 1);
    down(g.poisonEffect, 1);
    down(g.dispatchCooldown, 0);
}

void InterfaceBattle::sweep() {
    GameState& g = game();
    for (int u = 1; u < UnitState::kUnitCount; ++u) {
        UnitState& unit = g.units[u];
        if (fighting(unit.bumon) && unit.fieldState == FieldState::OnField && unit.seenThisTick != 1)
            unit.fieldState = FieldState::AtHome;
    }
}

void InterfaceBattle::rivalLosses() {
    GameState& g = game();
    auto lose = [&](double part) { addMoney(-static_cast<int32_t>(std::trunc(g.money * part))); };
    // With event 380 seen, half a percent of money is the only loss. Otherwise 1% goes, a second
    // 1% after event 235, and every goods stock and material count is cut by 3% and 5% with
    // truncation. Any positive count therefore loses at least 1: a stock of 10 becomes 9.
    if (g.seen(380)) {
        lose(0.005);
        return;
    }
    lose(0.01);
    if (g.seen(235)) lose(0.01);
    for (GoodsState& goods : g.goods) goods.stock = static_cast<int32_t>(std::trunc(goods.stock * 0.97));
    for (MaterialState& m : g.materials) m.count = static_cast<int32_t>(std::trunc(m.count * 0.95));
}

// ---------------------------------------------------------------------------------------------
// One combatant's frame.

void InterfaceBattle::combatantFrame(int id) {
    Combatant& c = combatants_[static_cast<size_t>(id)];
    GameState& g = game();
    const int frame = frameCounter();
    // Cleared before the action step, so movement() sees only a shot fired in this frame.
    c.firedThisFrame = false;
    for (int32_t& t : c.cooldowns)
        if (t > 0) --t;
    if (c.pierceLock > 0) --c.pierceLock;
    if (!std::isfinite(c.hitPoints)) c.hitPoints = 0;
    // A combatant goes down at 1 hit point or less, not only at 0. It then only counts down
    // kDownFrames until battleStep frees it.
    if (c.hitPoints <= 1 && !c.down) {
        c.down = true;
        c.downTimer = kDownFrames;
    }
    if (c.down) {
        if (c.downTimer > 0) --c.downTimer;
        return;
    }
    if (!c.isUnit && exitCheck(id)) return;

    if (c.isUnit) {
        UnitState* u = unitAt(c.unitIndex);
        if (u && frame % 5 == 0) u->seenThisTick = 1;
    }
    movementDecision(c, id);
    combatantAction(id);
    // combatantAction can down or free this combatant, in which case it neither moves nor takes
    // shop-wide damage.
    if (!c.alive || c.down) return;
    movement(c, id);

    if (g.recountSoon && c.isUnit) {
        deriveUnitStats(c);
        costlySkillCheck(c);
    }
    shopWideDamage(c, id);
}

void InterfaceBattle::costlySkillCheck(Combatant& c) {
    GameState& g = game();
    const int value = effectValue(c, 142);
    const int32_t loss = static_cast<int32_t>(std::trunc(g.money * 0.05));
    // The check fires at most once per 1800-frame cooldown. It needs effect 142 above 0 and a loss
    // of at least 1, which takes money of 20 or more. The effect then lasts value × 0.6 frames, at
    // least 15: value 50 gives 30, value 10 gives 15.
    if (value <= 0 || g.money <= 0 || loss <= 0 || g.skillDamageCooldown >= 1) return;
    g.skillDamageCooldown = 1800;
    g.skillDamageEffect = std::max(15, static_cast<int>(std::trunc(value * 60.0 / 100.0)));
    direct.effect.start(92, 0, 640, 360, 0, nullptr, nullptr);
    playSe(1, 1.0);
    char text[kLineBytes];
    size_t n = SafeFormat::format(text, sizeof text, "【%s】のスキルによって【%d】点の被害が出た！",
                                  {unitName(c.unitIndex), loss});
    post(std::string_view(text, n));
    addMoney(-loss);
}

void InterfaceBattle::shopWideDamage(Combatant& c, int id) {
    GameState& g = game();
    const int frame = frameCounter();
    // Poison strikes when its remaining count is a multiple of 20, subject to a random draw. Units
    // lose a third of their maximum hit points and others a twelfth; bosses are spared.
    if (g.poisonEffect > 0 && g.poisonEffect % 20 == 0 && Random::R(100) < 20 && !c.isBoss)
        applyDamage(-1, id, c.maxHitPoints / (c.isUnit ? 3.0 : 12.0), false);
    if (c.down) return;
    if (c.isUnit) {
        // The charge gained is a whole share of the maximum.
        // NOLINTBEGIN(bugprone-integer-division)
        if (g.healEffect > 0 && frame % 20 == 0) {
            // Every 20 frames the heal effect passes a negative amount of 20 ×
            // trunc(maxHitPoints/60 + 1), so 600 gives −220. It also adds a sixtieth of chargeMax
            // plus 1 to charge.
            applyDamage(-1, id, -20.0 * std::trunc(c.maxHitPoints / 60.0 + 1), false);
            c.charge = std::min<double>(c.chargeMax, c.charge + c.chargeMax / 60 + 1);
        }
        // The boost effect adds a tenth of chargeMax plus 1 on every frame, capped at chargeMax.
        if (g.boostEffect > 0) c.charge = std::min<double>(c.chargeMax, c.charge + c.chargeMax / 10 + 1);
        // NOLINTEND(bugprone-integer-division)
        writeBack(c);
        // Curse and rival strikes fall on every tenth count of their timers, after writeBack. The
        // rival strike skips a unit the curse has just downed.
        if (g.curseEffect > 0 && g.curseEffect % 10 == 0 && !c.isBoss)
            applyDamage(-1, id, c.maxHitPoints / 5.0, false);
        if (g.rivalEffect >= 1 && g.rivalEffect <= 149 && g.rivalEffect % 10 == 0 && !c.isBoss && !c.down) {
            applyDamage(-1, id, c.maxHitPoints / 3.0, false);
            showEffect(58, c.x, c.y);
        }
    } else {
        // Enemies take the blast and skill-damage strikes on every tenth count of those timers,
        // bosses excepted.
        if (g.blastEffect >= 1 && g.blastEffect <= 149 && g.blastEffect % 10 == 0 && !c.isBoss) {
            applyDamage(-1, id, c.maxHitPoints / 3.0, false);
            showEffect(58, c.x, c.y);
        }
        if (g.skillDamageEffect > 0 && g.skillDamageEffect % 10 == 0 && !c.isBoss && !c.down)
            applyDamage(-1, id, c.maxHitPoints / 5.0, false);
    }
}
