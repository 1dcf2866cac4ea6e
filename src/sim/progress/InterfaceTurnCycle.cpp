/*
 * Runs the day and stage clock of a play-through: the start of a new game, the day clock's ticks,
 * the stepwise turn end and the once-a-second checks. The turn end covers the report, the stage
 * goal, the stage change and the save. Progress lives in game-state counters (startStep,
 * turnEndStep, tickCountdown, secondTimer, stageTurnCounter), so each call does one step and
 * returns, and a loaded save resumes where it stopped. Out-of-range counters are reset. Events
 * start through the event manager, and a started event ends most steps' work for that call.
 */
#include "sim/progress/InterfaceTurnCycle.h"

#include "data/GadgetTableSet.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "save/SaveDataBlock.h"
#include "save/TurnEndStep.h"
#include "save/records/FieldState.h"
#include "scene/SceneParam.h"
#include "sound/SoundSet.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStageStartBgm = 39;
// This value is written into the auto-saver's counter when a day ends with no money, in place of
// the usual 0.
constexpr int kAutoSaverHold = 100000;
constexpr int kStageTurnTimer = 0; // the ManagerGadget timer the stage-turn events set
constexpr int kStageTurnTimerFrames = 300;
// Because the counter resets to 30, a scan comes once in every 31 calls.
constexpr int32_t kStageTurnRhythm = 30;   // calls between two scans, less one
constexpr int32_t kFirstStageTurnScan = 5; // at most this many calls before a day's first scan

// None, Standby and Offered do not count as working for the hints.
bool isWorking(int bumon) {
    return bumon != Bumon::None && bumon != Bumon::Standby && bumon != Bumon::Offered;
}

} // namespace

void InterfaceTurnCycle::onBound() {
    bindMember(economy);
    bindMember(achievements);
}

bool InterfaceTurnCycle::startEvent(int n, bool force) {
    return event && event->startStory(n, force);
}

// Out-of-range stages and rows not marked valid give null, and callers fall back to defaults.
const StageRecord* InterfaceTurnCycle::stageRecord(int stage) const {
    if (stage < 0 || stage >= static_cast<int>(tables->stage.size())) return nullptr;
    const StageRecord& r = tables->stage[static_cast<size_t>(stage)];
    return r.valid ? &r : nullptr;
}

int32_t InterfaceTurnCycle::stageTurns(int stage) const {
    const StageRecord* r = stageRecord(stage);
    // A stage without turns still lasts one day.
    return r ? std::max(r->turnCount, 1) : 1;
}

void InterfaceTurnCycle::openScene(int id) {
    if (sceneParams) (*sceneParams)[id].openRequest = true;
}

// The clock counts down through the day. For example, 100 gives phase 1, 55 or 8 gives 3, and 30
// gives 2.
int InterfaceTurnCycle::dayPhaseFor(int32_t clock) {
    if (clock >= 96) return 1;
    if ((clock >= 51 && clock <= 59) || (clock >= 6 && clock <= 9)) return 3;
    return 2;
}

int InterfaceTurnCycle::nextStage(int stage) const {
    const GameState& g = game();
    switch (stage) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3: {
        // Later tests win. With events 87 and 88 both seen, stage 3 leads to 4, and with none
        // seen, stage 3 repeats.
        int next = 3;
        if (g.seen(88)) next = 6;
        if (g.seen(86)) next = 5;
        if (g.seen(87)) next = 4;
        return next;
    }
    case 4:
    case 5:
        return 6;
    case 6:
        return g.seen(88) && g.seen(444) ? 9 : 7;
    case 7:
        return 8;
    case 9:
        return 10;
    case 10:
        return 11;
    case 11:
        return 12;
    // Stages 8, 12 and any other unlisted stage map to themselves.
    default:
        return stage;
    }
}

int InterfaceTurnCycle::stageMusic() const {
    const GameState& g = game();
    switch (g.stage) {
    case 1:
        return 39;
    case 2:
        return 34;
    case 3:
    case 11:
        return 44;
    case 4:
        return 41;
    case 5:
    case 6:
        return 42;
    case 7:
    case 9:
        return 45;
    case 8:
    case 10:
        return 46;
    case 12:
        // A result of 0 means no music, which onceASecond does not play.
        if (g.seen(381)) return 0;
        if (g.seen(200)) return g.seen(380) ? 29 : 38;
        return 39;
    default:
        return 0;
    }
}

void InterfaceTurnCycle::startOfDaySetup() {
    GameState& g = game();
    g.reputationLevel = std::max(g.reputationLevel, 1);
    const StageRecord* r = stageRecord(g.stage);
    const double first = r ? r->firstDayCrowd : 0;
    const double last = r ? r->lastDayCrowd : 0;
    // The crowd moves linearly from firstDayCrowd toward lastDayCrowd. For example, first 200,
    // last 100, 10 turns and 5 left gives trunc(5/10*100+100)=150.
    const double x =
        std::trunc(static_cast<double>(g.turnsLeft) / stageTurns(g.stage) * (first - last) + last);
    // Customers are half the crowd, truncated and kept within 0..1e9; the example above gives 75.
    g.customersToday = static_cast<int32_t>(std::clamp(std::trunc(x * 50 / 100), 0.0, 1e9));
    g.thievesToday = 0; // the crowd has no thieves share (x × 0 / 100)
}

bool InterfaceTurnCycle::startSequence() {
    GameState& g = game();
    // Each call runs one step and advances startStep. Steps 0 to 2 run once each, and later steps
    // return false.
    switch (g.startStep) {
    case 0:
        if (sceneParam) sceneParam->menuDepth = 0;
        break;
    case 1:
        g.stage = 1;
        openScene(SceneId::StageStart);
        if (sceneParam) sceneParam->menuDepth = 0;
        break;
    case 2:
        g.stage = 1;
        g.dayClock = kDayLength;
        // turnsLeft counts the days after today, so a 10-turn stage starts at 9.
        g.turnsLeft = stageTurns(1) - 1;
        startOfDaySetup();
        if (const StageRecord* r = stageRecord(1)) startEvent(r->startEvent);
        break;
    default:
        if (g.startStep < 0)
            g.startStep = 0; // a damaged save starts over
        else
            return false;
        return true;
    }
    ++g.startStep;
    return true;
}

bool InterfaceTurnCycle::dayClockStep(bool fastSpeed) {
    GameState& g = game();
    // The clock ticks once per length+1 calls. The normal length is 108, fast speed halves it to
    // 54, and the last stage halves it again, for example to 27 at fast speed.
    if (g.tickCountdown > 0) {
        --g.tickCountdown;
        return false;
    }
    int32_t length = fastSpeed ? 54 : 108;
    if (g.stage == kLastStage) length /= 2;
    g.tickCountdown = length;
    g.tickLength = length;
    // The clock never goes below 0, the value turnEnd waits for.
    g.dayClock = std::max(g.dayClock - 1, 0);
    return true;
}

void InterfaceTurnCycle::payStandby() {
    GameState& g = game();
    for (int unit = 1; unit < UnitState::kUnitCount; ++unit) {
        if (g.units[unit].bumon != Bumon::Standby) continue;
        // Each standby unit pays on every tick a cost derived from its work power.
        const int32_t cost = economy.standbyTickCost(economy.player.workPower(unit));
        economy.player.addMoney(-cost);
        economy.recordExpense(Bumon::Standby, cost);
    }
}

void InterfaceTurnCycle::payDispatchedWages() {
    GameState& g = game();
    for (int unit = 0; unit < UnitState::kUnitCount; ++unit) {
        const UnitState& u = g.units[unit];
        // Units with zero total hit points, no department, an Offered department or at home are
        // skipped.
        if (u.hp().total == 0 || u.bumon == Bumon::None || u.bumon == Bumon::Offered ||
            u.fieldState == FieldState::AtHome)
            continue;
        const double r = static_cast<double>(u.hp().current) / u.hp().total;
        // The wage scales with hit points left. Work power 1000 at 50 of 100 hit points charges
        // trunc(1000*1.5*0.5)=750.
        const double wage = std::trunc(economy.player.workPower(unit) * 1.5 * r);
        const int32_t amount = static_cast<int32_t>(std::clamp(wage, -1e9, 1e9));
        economy.player.addMoney(-amount);
        economy.recordExpense(u.bumon, amount);
    }
}

void InterfaceTurnCycle::clearDayBytes() {
    GameState& g = game();
    g.dayBytes[0] = g.dayBytes[1] = 0;
    g.collectorDoneToday = 0;
    // The day's first scan for stage-turn events comes within a few seconds, then once in 31.
    g.stageTurnCounter = std::min(g.stageTurnCounter, kFirstStageTurnScan);
}

bool InterfaceTurnCycle::turnEnd() {
    GameState& g = game();
    // A damaged save starts the turn end over.
    if (g.turnEndStep < TurnEndStep::DayEnd || g.turnEndStep > TurnEndStep::Last)
        g.turnEndStep = TurnEndStep::DayEnd;
    // Nothing runs until the day clock reaches 0, and after that each call runs one step.
    if (g.dayClock > 0) return false;
    SceneParam* report = sceneParams ? &(*sceneParams)[SceneId::ReportSyuusi] : nullptr;
    switch (g.turnEndStep) {
    case TurnEndStep::DayEnd:
        // The first call opens the report, charges the turn-end debt once and returns. While the
        // report is up the call returns true. After its close notice, or with no report scene, the
        // day is wrapped up.
        if (!report || !report->closedNotice) {
            if (report && (report->active || report->openRequest)) return true; // the report is up
            if (!g.turnEndCharged) {
                // The report announces itself (sound 48) as every dialog does when it opens.
                if (sceneParam) sceneParam->receivesInput = false;
                openScene(SceneId::ReportSyuusi);
                economy.addTurnEndDebt();
                g.turnEndCharged = 1;
                return true;
            }
            // The report was shown and its debt charged before a goal-check event ran: the turn
            // end goes on where it stopped.
        }
        if (report) report->closedNotice = false;
        if (sceneParam) sceneParam->receivesInput = true;
        startOfDaySetup();
        economy.clearTurnAccounts();
        g.loanTakenToday = 0;
        // On the last day turnEndCharged stays set while a goal event holds the turn end, so the
        // debt is not charged twice.
        if (g.turnsLeft <= 0) {
            // The goal's event decides what follows; the turn end waits for it.
            if (stageGoalCheck()) return true;
            g.turnEndStep = TurnEndStep::StageEndEvents;
        } else {
            // Otherwise the next day starts at once and the step stays at DayEnd.
            g.dayClock = kDayLength;
            --g.turnsLeft;
            g.turnEndStep = TurnEndStep::DayEnd;
            clearDayBytes();
        }
        g.turnEndCharged = 0;
        if (sceneGadget) sceneGadget->autoSaver.counter = 0;
        economy.collect();
        g.supportSpent = 0;
        // Event 23 is tried only when money is 0 or less. With money left, or once that event
        // starts, the game auto-saves. Otherwise event 196 or 449 starts and the counter is held.
        if (g.money > 0 || startEvent(23)) {
            if (sceneGadget) sceneGadget->autoSaver.autoSave();
            return true;
        }
        startEvent(g.seen(197) ? 196 : 449);
        if (sceneGadget) sceneGadget->autoSaver.counter = kAutoSaverHold;
        return true;
    case TurnEndStep::StageEndEvents: {
        if (const StageRecord* r = stageRecord(g.stage)) startEvent(r->endEvent);
        const int next = nextStage(g.stage);
        if ((next == 3 && g.seen(88)) || next == 4 || next == 5) startEvent(75);
        g.turnEndStep = TurnEndStep::StageEndCover;
        return true;
    }
    case TurnEndStep::StageEndCover:
        // The stage-end cover opens only when no turns remain.
        if (g.turnsLeft <= 0 && g.stage > 0) openScene(SceneId::StageEnd);
        g.turnEndStep = TurnEndStep::AfterCover;
        return true;
    case TurnEndStep::AfterCover:
        g.turnEndStep = TurnEndStep::StageSave;
        return true;
    case TurnEndStep::StageSave:
        if (g.stage > 0) {
            g.dayPhase = 1;
            openScene(SceneId::SaveDialog);
        }
        g.turnEndStep = TurnEndStep::NextStage;
        return true;
    case TurnEndStep::NextStage:
        // The stage changes only when no turns remain. Reaching stage 2 sets StageTwoReached and
        // clears DebtCleared.
        if (g.turnsLeft <= 0) {
            g.stage = nextStage(g.stage);
            openScene(SceneId::StageStart);
            if (g.stage == 2) {
                g.setFlag(GameFlag::StageTwoReached, true);
                g.setFlag(GameFlag::DebtCleared, false);
            }
        }
        g.turnEndStep = TurnEndStep::StageStart;
        return true;
    case TurnEndStep::StageStart:
        g.setFlag(GameFlag::ScreenEntered, true);
        if (sound) sound->bgm.play(kStageStartBgm, false);
        if (const StageRecord* r = stageRecord(g.stage)) startEvent(r->startEvent);
        economy.player.unitShop.refreshShopStock();
        g.dayClock = kDayLength;
        g.turnsLeft = stageTurns(g.stage) - 1;
        startOfDaySetup();
        clearDayBytes();
        economy.player.refreshAll();
        g.turnEndStep = TurnEndStep::DayEnd;
        // Units still in the field are charged their wages at stage start, scaled by their hit
        // points.
        payDispatchedWages();
        return true;
    default:
        return false;
    }
}

bool InterfaceTurnCycle::stageGoalCheck() {
    const GameState& g = game();
    // failUnless starts the failure event only when the goal is not met and returns whether it
    // started. A met goal returns false, so the turn end goes on.
    auto failUnless = [&](bool passed, int failure) { return passed ? false : startEvent(failure); };
    switch (g.stage) {
    case 1:
        return failUnless(g.stageGoal(1), 39);
    case 2:
        return failUnless(g.stageGoal(2), 20);
    case 3:
        // Stage 3's goal follows the branch event seen: 87 first, then 86, then 88 with two goals.
        if (g.seen(87)) return failUnless(g.stageGoal(3), 27);
        if (g.seen(86)) return failUnless(g.stageGoal(4), 28);
        if (g.seen(88)) {
            if (!g.stageGoal(5)) return startEvent(27);
            return failUnless(g.stageGoal(6), 28);
        }
        return false;
    case 4:
        return failUnless(g.stageGoal(7), 131);
    case 5:
        return failUnless(g.stageGoal(8), 181);
    case 6:
        if (!g.stageGoal(9)) return startEvent(216);
        if (g.seen(88) && !g.seen(444)) return startEvent(232);
        return false;
    case 7:
        return failUnless(g.stageGoal(10), 135);
    case 11:
        return failUnless(g.stageGoal(11), 323);
    case 12:
        return startEvent(g.seen(380) ? 196 : 195);
    default:
        return false;
    }
}

void InterfaceTurnCycle::advanceRelations() {
    GameState& g = game();
    // Each pair of distinct members in a department gains one closeness each way per call, capped
    // at 10000. For example, three members make six increments.
    for (int d = 1; d <= 9; ++d) {
        const BumonState& b = g.bumons[d];
        for (int i = 0; i < BumonState::kMembers; ++i) {
            const int a = b.members[i];
            if (a <= 0 || a >= UnitState::kUnitCount) continue;
            for (int j = 0; j < BumonState::kMembers; ++j) {
                const int other = b.members[j];
                if (j == i || other <= 0 || other >= UnitState::kUnitCount) continue;
                int32_t& closeness = g.units[a].affinity[other];
                closeness = std::min(closeness + 1, 10000);
            }
        }
    }
}

bool InterfaceTurnCycle::stageTurnEvents() {
    GameState& g = game();
    // Scanning starts only once the day clock is 50 or below.
    if (g.dayClock > 50) return false;
    int32_t& counter = g.stageTurnCounter;
    if (counter < 0 || counter > kStageTurnRhythm) counter = kStageTurnRhythm; // a damaged save
    if (counter > 0) {
        --counter;
        return false;
    }
    counter = kStageTurnRhythm;
    for (const ScenarioStageTurnRecord& r : tables->scenarioStageTurn) {
        if (!r.valid || r.event <= 0 || r.event >= GameState::kEvents || g.seen(r.event)) continue;
        if (r.stage != g.stage || r.turnsLeft != g.turnsLeft) continue;
        if (r.requiredEvent != 0 && !g.seen(r.requiredEvent)) continue;
        if (r.event == 107 && (g.seen(87) || g.stageGoal(8))) continue;
        // The first record whose event actually starts ends the scan, and the others wait for a
        // later scan.
        if (!startEvent(r.event)) continue;
        if (gadget) gadget->wait.timers[kStageTurnTimer] = kStageTurnTimerFrames;
        g.dayBytes[2] = 0;
        if (r.event == 191 && g.seen(87)) startEvent(240);
        g.setFlag(GameFlag::StoryFlagQueued, true);
        return true;
    }
    return false;
}

void InterfaceTurnCycle::hints(const PageState& page) {
    const GameState& g = game();
    // Only a positive units-page unit is looked at.
    if (const UnitState* u = page.unitsPageUnit > 0 ? unitAt(page.unitsPageUnit) : nullptr) {
        bool hasSkill = false;
        for (const SkillSlot& slot : u->skillSlots) hasSkill = hasSkill || slot.skillId != 0;
        if (u->bumon == Bumon::Offered && hasSkill) startEvent(343);
    }
    if (page.pendingFrames > 30) startEvent(345);
    int working = 0;
    bool tired = false;
    for (int unit = 1; unit < UnitState::kUnitCount; ++unit) {
        const UnitState& u = g.units[unit];
        if (!isWorking(u.bumon)) continue;
        ++working;
        // tired becomes true when any working unit's fatigue is over 30.
        tired = tired || u.fatigue > 30;
    }
    if (tired) startEvent(344);
    if (page.ordersPageOpen && working > 20) startEvent(450);
}

void InterfaceTurnCycle::onceASecond(const PageState& page) {
    GameState& g = game();
    // Nothing runs before the shop opens or before startStep reaches 2.
    if (!g.shopOpened || g.startStep < 2) return;
    // The music flag is handled on every call, ahead of the second timer, so a change is not
    // delayed.
    if (g.flag(GameFlag::MusicChange)) {
        g.setFlag(GameFlag::MusicChange, false);
        const int music = stageMusic();
        if (music > 0 && sound) sound->bgm.play(music, false);
    }
    if (g.secondTimer > 0) {
        --g.secondTimer;
        return;
    }
    // The rest runs once in every kSecond calls.
    g.secondTimer = kSecond - 1;
    // Relations advance once per day-clock tick, not once per second.
    if (g.dayClock != g.clockAtRelations) {
        g.clockAtRelations = g.dayClock;
        advanceRelations();
    }
    achievements.checkAchievements();
    achievements.showTurnTips();
    // The checks short-circuit in order: story offers, then stage-turn events, then the debt
    // collector. Any started event skips the seizure, instalment and hint steps for this second.
    const bool storyStarted = (hooks.storyOffers && hooks.storyOffers(hooks.context)) || stageTurnEvents() ||
                              economy.debtCollectorCheck(page.currentBgm);
    if (storyStarted) return;
    economy.seizureStep();
    economy.instalmentStep();
    hints(page);
}
