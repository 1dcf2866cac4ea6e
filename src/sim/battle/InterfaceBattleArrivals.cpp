// The shop battle's arrivals: making combatants, placed units, waves, scripted visitors and the
// entry queues.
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
// Making combatants.

void InterfaceBattle::applyShot(Combatant& c, int shotRow) {
    // An unknown shot row falls back to kDefaultShot; if even that row is missing, only shotSkill
    // is recorded and the combatant's other shot fields keep whatever they held.
    const UnitSkillOptionShootRecord* s = tableRow(tables->unitSkillOptionShoot, shotRow);
    if (!s) {
        shotRow = kDefaultShot;
        s = tableRow(tables->unitSkillOptionShoot, shotRow);
    }
    c.shotSkill = shotRow;
    if (!s) return;
    // Charge is held in hundredths: a table maximum of 30 gives chargeMax 3000, and the clamp
    // keeps the product within int.
    c.chargeMax = std::clamp(s->chargeMaximum, 0, 1000000) * 100;
    // The shot power is the mean of the untrained and fully trained power, summed in 64 bits so
    // two large values cannot overflow; 80 and 120 give 100.
    c.shotPower =
        static_cast<int>((static_cast<int64_t>(s->powerAtZeroTraining) + s->powerAtFullTraining) / 2);
    // At least one shot per burst, so a zero or negative table value still fires; the burst starts
    // full.
    c.burstCount = std::max(1, s->burstShots);
    c.burstLeft = c.burstCount;
    c.reloadLong = std::max(0, s->longReload);
    c.reloadShort = std::max(0, s->shortReload);
    c.range = std::max(0, s->range);
    c.hasShot = s->firesBullets;
}

// Two copies of the default shot always sit in the pool; on roughly half the calls each extra
// whose level threshold is passed joins it, most of them only for bosses, so higher levels widen
// the pool while the default keeps its weight.
int InterfaceBattle::pickEnemyShot(int level, bool boss) {
    // 24 slots hold the two defaults plus all fifteen extras with room to spare.
    std::array<int, 24> rows{};
    int n = 0;
    rows[static_cast<size_t>(n++)] = kDefaultShot;
    rows[static_cast<size_t>(n++)] = kDefaultShot;
    if (Random::R(100) > 50) {
        const struct {
            int above;
            int row;
            bool bossOnly;
        } extras[] = {{10, 85, false},  {20, 89, false},  {30, 96, false},  {30, 91, true},  {40, 99, true},
                      {60, 95, true},   {60, 92, true},   {80, 102, true},  {80, 93, true},  {100, 98, true},
                      {100, 105, true}, {120, 104, true}, {120, 108, true}, {140, 97, true}, {140, 94, true}};
        for (const auto& e : extras)
            if (level > e.above && (!e.bossOnly || boss)) rows[static_cast<size_t>(n++)] = e.row;
    }
    // Picks from the filled part of the pool only.
    return rows[static_cast<size_t>(Random::R(n - 1))];
}

void InterfaceBattle::enemyStats(Combatant& c, int charaRow, int level) {
    const UnitCharaRecord* r = validRow(tables->unitChara, charaRow);
    c.isUnit = false;
    c.unitIndex = -1;
    c.charaRow = charaRow;
    c.level = level;
    // The kind slot of the visitor row is clamped to 1..4; with no row the visitor is a plain
    // customer.
    c.kind = r ? std::clamp(r->techniqueBases[kVisitorKindSlot], 1, 4) : CombatantKind::Customer;
    c.isBoss = c.kind == CombatantKind::Special;
    // All three attack powers equal the level's enemy power and enemies carry no guard, so a
    // unit's hit on them is not reduced by guard.
    const double power = InterfaceBattleCalc::enemyAttackPower(level);
    c.attackCustomer = c.attackThief = c.attackFluff = power;
    c.guardCustomer = c.guardThief = c.guardFluff = 0;
    // Table rates are percents; without a row each rate is 1.
    c.damageRate = r ? r->visitorDamageRate / 100.0 : 1.0;
    c.vulnerability = r ? r->visitorVulnerability / 100.0 : 1.0;
    c.dropRate = r ? r->visitorDropRate / 100.0 : 1.0;
    int hp = InterfaceBattleCalc::enemyHitPoints(level, r ? r->visitorHitPointFactor : 0);
    c.speed = 1.0;
    // Example: a base of 100 hit points makes a thief 50 at speed 1.2 and a fluff-ball 150 with
    // its vulnerability cut to two thirds; other kinds keep 100.
    if (c.kind == CombatantKind::Thief) {
        c.speed = 1.2;
        hp = std::max(1, hp / 2);
    } else if (c.kind == CombatantKind::Fluff) {
        c.vulnerability /= 1.5;
        hp = static_cast<int>(std::min(2.0e9, std::trunc(hp * 1.5)));
    }
    c.maxHitPoints = hp;
    c.hitPoints = hp;
    // Enemy skill effects are kept by UnitEnemy row, not by the visitor's UnitChara row; the shop
    // field gives its visitors no enemy row, so they carry none.
    c.enemyRow = -1;
    c.effects.fill(0);
    // The boss flag lets bosses draw the boss-only shots; the charge starts full only after
    // applyShot has set chargeMax.
    applyShot(c, pickEnemyShot(level, c.isBoss));
    c.charge = c.chargeMax;
    c.stayTimer = kStayStart;
}

// Returns the new id, or -1 when no slot is free or the enemy queue is full, in which case the
// slot is given back.
int InterfaceBattle::queueEnemy(int charaRow, int level) {
    int id = allocateCombatant();
    if (id < 0) return -1;
    enemyStats(combatants_[static_cast<size_t>(id)], charaRow, level);
    if (!enemyQueue_.push(id)) {
        freeCombatant(id);
        combatantIds_.release(id);
        return -1;
    }
    return id;
}

// Refreshes a unit combatant from its UnitState; does nothing when the index names no unit.
void InterfaceBattle::deriveUnitStats(Combatant& c) {
    UnitState* u = unitAt(c.unitIndex);
    if (!u) return;
    c.level = u->level;
    c.bumon = u->bumon;
    c.maxHitPoints = std::max(1, u->hp().total);
    InterfaceBattleCalc::Powers p = calc.unitAttackPowers(*u, c.bumon);
    // Guards are the unit's ranks in each department's skill: service against customers, security
    // against thieves, cleaning against fluff-balls.
    c.guardCustomer = u->ginou[Bumon::Service].rank;
    c.guardThief = u->ginou[Bumon::Security].rank;
    c.guardFluff = u->ginou[Bumon::Cleaning].rank;
    // One partner in the same department gives the 5% bonus once, however many partners there are;
    // unit 0 is skipped.
    for (int other = 1; other < UnitState::kUnitCount; ++other) {
        if (other == c.unitIndex || game().units[other].bumon != c.bumon) continue;
        if (unitChara.isPartner(c.unitIndex, other)) {
            p.customer *= 1.05;
            p.thief *= 1.05;
            p.fluff *= 1.05;
            break;
        }
    }
    // Department multipliers apply after the partner bonus, e.g. a security unit's thief power
    // times 4.
    switch (c.bumon) {
    case Bumon::Security:
        p.thief *= 4;
        break;
    case Bumon::Service:
        p.customer *= 2;
        break;
    case Bumon::Cleaning:
        p.fluff *= 3;
        p.thief *= 2;
        break;
    default:
        break;
    }
    c.attackCustomer = p.customer;
    c.attackThief = p.thief;
    c.attackFluff = p.fluff;
    // Per-unit skill effects come from the save's row for the unit's chara row; a row outside
    // 0..kUnitCount-1 gives all zeros.
    const int row = u->charaRow;
    for (int k = 0; k < Combatant::kEffects; ++k)
        c.effects[static_cast<size_t>(k)] =
            row >= 0 && row < UnitState::kUnitCount ? save->work.skillEffects[row][k] : 0;

    // The first skill slot holding a shot decides the shot; with none the default shot keeps its
    // table power.
    int shotRow = kDefaultShot;
    SkillSlot* shotSlot = nullptr;
    for (SkillSlot& slot : u->skillSlots) {
        const UnitSkillRecord* s = validRow(tables->unitSkill, slot.skillId);
        if (s && s->kind == InterfaceUnitSkill::kShotKind) {
            shotRow = slot.skillId;
            shotSlot = &slot;
            break;
        }
    }
    applyShot(c, shotRow);
    // A trained shot replaces the table's average power set by applyShot.
    if (shotSlot) c.shotPower = unitSkill.trainedShotPower(*shotSlot);
    // Effect 143 raises the charge maximum only in whole hundreds: the integer division makes 150
    // double it while 99 changes nothing; the result is clamped to a non-negative int.
    const int e = effectValue(c, 143);
    c.chargeMax = static_cast<int>(
        std::clamp<int64_t>((static_cast<int64_t>(e) / 100 + 1) * u->charge().total, 0, 2000000000));
    // Current charge and hit points come from the unit and are clamped to the new maxima, so a
    // unit that re-enters keeps its wear.
    c.charge = std::clamp<double>(u->charge().current, 0, c.chargeMax);
    c.hitPoints = std::clamp<double>(u->hp().current, 0, c.maxHitPoints);
    c.speed = 1.0;
}

// Returns the queued id, or -1 when there is no such unit, no free slot or the unit queue is full.
int InterfaceBattle::queueUnit(int unit) {
    UnitState* u = unitAt(unit);
    if (!u) return -1;
    int id = allocateCombatant();
    if (id < 0) return -1;
    Combatant& c = combatants_[static_cast<size_t>(id)];
    c.isUnit = true;
    c.kind = CombatantKind::Unit;
    c.unitIndex = unit;
    c.charaRow = u->charaRow;
    deriveUnitStats(c);
    // A unit with less than one charge enters exhausted.
    c.exhausted = c.charge < 1;
    // The cell is clamped into the field so placement never reads outside it.
    u->cellX = std::clamp(u->cellX, 0, Field::kColumns - 1);
    u->cellY = std::clamp(u->cellY, 0, Field::kRows - 1);
    // On a full queue the slot is released here directly rather than through freeCombatant.
    if (!unitQueue_.push(id)) {
        c.alive = false;
        combatantIds_.release(id);
        return -1;
    }
    u->fieldState = FieldState::Queued;
    return id;
}

void InterfaceBattle::enterCombatant(int id) {
    if (id < 0 || id >= kCombatants) return;
    // Let in ahead of its turn: it leaves its entry queue, or the queue would keep a stale id
    // that clogs it and could later name another combatant.
    const Combatant& c = combatants_[static_cast<size_t>(id)];
    if (c.alive && !c.inCell) (c.isUnit ? unitQueue_ : enemyQueue_).remove(id);
    enterNow(id);
}

// Dead ids and combatants already in a cell are ignored, so a second entry does nothing.
void InterfaceBattle::enterNow(int id) {
    if (id < 0 || id >= kCombatants) return;
    Combatant& c = combatants_[static_cast<size_t>(id)];
    if (!c.alive || c.inCell) return;
    GameState& g = game();
    if (c.isUnit) {
        UnitState* u = unitAt(c.unitIndex);
        // A unit that left its department, was recalled or sent home while it waited in the
        // queue has no business on the field any more: its queued combatant is dropped.
        if (!u || u->fieldState != FieldState::Queued || !fighting(u->bumon)) {
            if (u && u->fieldState == FieldState::Queued)
                u->fieldState = FieldState::AtHome; // no longer queued: at home
            c.alive = false;
            combatantIds_.release(id);
            return;
        }
        // The unit enters at its chosen cell and then counts as on the field.
        placeAt(id, placementX(*u), placementY(*u));
        u->fieldState = FieldState::OnField;
        postf("%sが出店しました！", unitName(c.unitIndex));
        // The navigator's line depends on the department: cleaning 10, command 7, any other 1.
        const int line = c.bumon == Bumon::Cleaning ? 10 : c.bumon == Bumon::Command ? 7 : 1;
        navigation.speak(3, line, u->charaId);
    } else {
        // Enemies enter at a random x from 50 up and at y 0; from stage 3 on y moves by the
        // difference of two rolls up to u, a fifth of the field length at stage 3 and two fifths
        // from stage 4.
        double x = 50 + Random::R(478), y = 0;
        if (g.stage >= 3) {
            int u = static_cast<int>(std::trunc(std::min((g.stage - 2.0) * 0.2, 0.4) * Field::kLength));
            const int ahead = Random::R(u);
            const int back = Random::R(u);
            y += ahead - back;
        }
        // Bosses ignore that and enter at x 264 with a random y.
        if (c.isBoss) {
            x = 264;
            y = Random::R(672);
        }
        placeAt(id, x, y);
        if (c.charaRow == 31) post("【ポルテ】が毒をまき散らした！");
        if (c.charaRow == 37) post("【ツグハ】が厄をまき散らした！");
        // The message is posted on every entry of either row, but the curse starts only once its
        // cooldown has run out.
        if ((c.charaRow == 31 || c.charaRow == 37) && g.curseCooldown <= 0) {
            g.curseCooldown = 1800;
            g.curseEffect = 30;
            showEffect(93, c.x, c.y);
            playSe(1, 1.0);
        }
        // Event 251 starts on each customer's entry while event 252 is unseen; event 253 starts
        // for each thief.
        if (c.kind == CombatantKind::Customer && !g.seen(252)) startEvent(251);
        if (c.kind == CombatantKind::Thief) startEvent(253);
    }
    showEffect(57, c.x, c.y);
    // The active list is bounded by kCombatants; when it is full the id is not appended.
    if (activeCount_ < kCombatants) active_[static_cast<size_t>(activeCount_++)] = id;
}

void InterfaceBattle::dispatchPlacedUnits() {
    GameState& g = game();
    const int frame = frameCounter();
    for (int u = 1; u < UnitState::kUnitCount; ++u) {
        UnitState& unit = g.units[u];
        if (!fighting(unit.bumon)) continue;
        // Every seventh frame an idle unit is marked Ready when both its hit points and charge are
        // full, otherwise AtHome.
        if (frame % 7 == 0 &&
            (unit.fieldState == FieldState::AtHome || unit.fieldState == FieldState::Ready)) {
            bool full = unit.hp().current >= unit.hp().total && unit.charge().current >= unit.charge().total;
            unit.fieldState = full ? FieldState::Ready : FieldState::AtHome;
        }
        // Automatic dispatch shares one cooldown across all units: mode 1 counts it down by 1 per
        // Ready unit per call, mode 2 by 100; at 0 that unit is paid and placed and the cooldown
        // restarts at 600, so mode 1 with one Ready unit dispatches every 600 calls.
        if (unit.fieldState == FieldState::Ready && g.autoDispatchMode != 0) {
            g.dispatchCooldown = plus(g.dispatchCooldown, g.autoDispatchMode == 1 ? -1 : -100);
            if (g.dispatchCooldown <= 0) {
                g.dispatchCooldown = 600;
                payWage(u, workPower(u));
                unit.fieldState = FieldState::Placed;
            }
        }
        // A placed unit goes on only if the placement budget covers its chara row's placement cost
        // (0 with no row); otherwise it waits, counting waitCount up to kCountCap.
        if (unit.fieldState != FieldState::Placed) continue;
        const UnitCharaRecord* r = tableRow(tables->unitChara, unit.charaRow);
        const int cost = r ? std::max(0, r->placementCost) : 0;
        if (g.placementBudget < cost) {
            unit.waitCount = std::clamp(plus(unit.waitCount, 1), 0, kCountCap);
            // The over-budget message is throttled by budgetMessageTimer_, set to 360 each time it
            // is posted.
            if (budgetMessageTimer_ <= 0) {
                budgetMessageTimer_ = 360;
                char text[kLineBytes];
                size_t n = SafeFormat::format(text, sizeof text,
                                              "出店しているユニットが多すぎるため、【%s】は待機しました！",
                                              {unitName(u)});
                post(std::string_view(text, n));
            }
            continue;
        }
        // The budget is spent only after queueUnit succeeds, so a failed queue costs nothing and
        // the unit stays Placed to try again next call.
        if (queueUnit(u) < 0) continue;
        g.placementBudget -= cost;
        unit.fieldState = FieldState::Queued;
    }
}

void InterfaceBattle::arrivals() {
    GameState& g = game();
    // No arrivals at stage 5 before event 94 has been seen, nor in day phase 1.
    if (g.stage == 5 && !g.seen(94)) return;
    if (g.dayPhase == 1) return;
    double& wave = gadget->wait.battleTimers[kWaveTimer];
    if (wave > 0) return;
    // The timer is rearmed before the stage row is checked, so a missing row still waits a full
    // interval.
    wave = kWaveInterval;
    const StageRecord* st = tableRow(tables->stage, g.stage);
    if (!st) return;
    const int64_t c = static_cast<int64_t>(g.customersToday) + g.thievesToday;
    // The crowd percent slides linearly from firstDayCrowd to lastDayCrowd as turns run out: 10
    // turns with 5 left, 300 and 100 give 200, so e is 2.0.
    double d = st->lastDayCrowd;
    if (st->turnCount != 0)
        d = static_cast<double>(g.turnsLeft) / st->turnCount * (st->firstDayCrowd - st->lastDayCrowd) +
            st->lastDayCrowd;
    double e = std::trunc(finiteOr(d, 0)) / 100.0;
    // The crowd grows by whole multiples of the day's clock.
    // NOLINTNEXTLINE(bugprone-integer-division)
    if (g.dayClock > 0 && g.dayClock < c) e = e * static_cast<double>(c / g.dayClock) + 1;
    // e is clamped to 0..1000 and rounded by chance, and a wave makes at most kCombatants
    // arrivals.
    int n = std::clamp(chanceRound(std::clamp(e, 0.0, 1000.0)), 0, kCombatants);
    for (int i = 0; i < n; ++i) arrive();
}

// Takes one visitor off today's counts and queues it, deciding its kind first and then its chara
// row; nothing comes once both counts are spent.
void InterfaceBattle::arrive() {
    GameState& g = game();
    int kind = 0;
    const int roll = Random::R(100);
    const int bar = Random::R(1);
    const bool thiefFirst = roll < bar;
    // A thief comes first on its roll, or when no customer is left to come.
    if (g.thievesToday > 0 && (thiefFirst || g.customersToday <= 0)) {
        kind = CombatantKind::Thief;
        --g.thievesToday;
    } else if (g.customersToday > 0) {
        kind = CombatantKind::Customer;
        --g.customersToday;
    } else {
        return; // the day's visitors have all come
    }
    std::array<int16_t, InterfaceUnitChara::kCharaRows> candidates{};
    int count = 0;
    // Candidates are valid rows of that kind whose reputation requirement (at least 1) the shop's
    // reputation level meets; with none the default visitor row is used.
    for (int r = 0; r < InterfaceUnitChara::kCharaRows; ++r) {
        const UnitCharaRecord& row = tables->unitChara[static_cast<size_t>(r)];
        if (!row.valid || row.techniqueBases[kVisitorKindSlot] != kind) continue;
        if (std::max(1, row.minReputation) <= g.reputationLevel)
            candidates[static_cast<size_t>(count++)] = static_cast<int16_t>(r);
    }
    int chosen = count > 0 ? candidates[static_cast<size_t>(Random::R(count - 1))] : kDefaultVisitorRow;
    // The overrides run after the random choice and in this order, so row 385 can replace 49.
    if (g.stage == 6 && !g.flag(GameFlag::StageSixStory)) chosen = 49; // the lender in disguise
    if (g.seen(380) && Random::R(100) < 20) chosen = 385;
    // The visitor's level is the shop's reputation level.
    queueEnemy(chosen, g.reputationLevel);
}

void InterfaceBattle::scriptedVisitors() {
    GameState& g = game();
    // The poison effect is set to 120 whenever it has run out between events 202 and 274.
    if (g.seen(202) && !g.seen(274) && g.poisonEffect <= 0) g.poisonEffect = 120;

    bool started = false;
    // Starts the first unseen event of the list; when all have been seen it replays the last one
    // as a story. Either way it plays the sound and sets the rival cooldown and effect.
    auto rival = [&](std::initializer_list<int> events, int cooldown, int effect) {
        for (int n : events) {
            if (!g.seen(n)) {
                startEvent(n);
                started = true;
                break;
            }
        }
        if (!started && event) event->startStory(*(events.end() - 1), true);
        playSe(1, 1.0);
        g.rivalCooldown = cooldown;
        g.rivalEffect = effect;
    };
    // At most one of the three branches applies on each call.
    if (g.seen(91) && !g.flag(GameFlag::stageGoal(7))) {
        if (g.rivalCooldown == 0) rival({91, 218, 226}, 1200, 180);
        // The follow-up event starts while rivalEffect is exactly 1.
        if (g.rivalEffect == 1) startEvent(185);
    } else if (g.seen(198) && !g.seen(380)) {
        if (g.rivalCooldown == 0) rival({378, 229, 230}, 1080, 225);
        if (g.rivalEffect == 1) startEvent(235);
    } else if (g.seen(380)) {
        if (g.rivalCooldown == 0) {
            rival({231, 227}, 1800, 180);
        } else if (g.rivalEffect < 1 && g.blastEffect > 0 && Random::R(100) < 50) {
            if (event) event->startStory(237, true);
            g.blastEffect = 0;
            g.rivalCooldown = 720;
            g.rivalEffect = 144;
            playSe(1, 1.0);
        }
    }
}

// Lets at most one unit and one enemy in per call, each gated by its own timer; the timer is
// rearmed after every pop, even when enterNow drops the combatant.
void InterfaceBattle::enterQueued() {
    auto& timers = gadget->wait.battleTimers;
    if (timers[kUnitEntryTimer] <= 0 && unitQueue_.size() > 0) {
        enterNow(unitQueue_.pop());
        timers[kUnitEntryTimer] = kEntryInterval;
    }
    if (timers[kEnemyEntryTimer] <= 0 && enemyQueue_.size() > 0) {
        enterNow(enemyQueue_.pop());
        timers[kEnemyEntryTimer] = kEntryInterval;
    }
}
