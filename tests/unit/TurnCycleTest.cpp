/*
 * Checks InterfaceTurnCycle's day and stage logic: the day clock and its phases, standby pay,
 * stage routing by seen events, goal checks and their failure events, the start sequence, and the
 * turn end as a step machine that moves one call per frame. Tests write game() fields directly,
 * call cycle methods and read started() for the events each call began. started() is also called
 * on its own to empty that record before the call under test. Dialogs are played by setting
 * openRequest, active and closedNotice on their SceneParam by hand.
 */
#include "save/TurnEndStep.h"
#include "support/TurnCycleFixture.h"

#include <functional>

namespace {

using TurnCycleTest = TurnCycleFixture;

// Phase bands by clock: 96 and above gives 1, 60 to 95 gives 2, 51 to 59 gives 3, 10 to 50 gives
// 2, 6 to 9 gives 3, and 5 or below gives 2. For example 59 gives 3 and 50 gives 2.
TEST_F(TurnCycleTest, DayPhasesByClock) {
    struct Case {
        int clock, phase;
    } cases[] = {{99, 1}, {96, 1}, {95, 2}, {60, 2}, {59, 3}, {51, 3}, {50, 2},
                 {10, 2}, {9, 3},  {6, 3},  {5, 2},  {0, 2},  {-4, 2}, {500, 1}};
    for (const Case& c : cases) EXPECT_EQ(InterfaceTurnCycle::dayPhaseFor(c.clock), c.phase) << c.clock;
}

// A tick lasts 108 frames, half that when fast, and half again from stage 12: stage 12 fast gives
// 27. A call with a countdown of 0 reloads the countdown and ticks at once. The next `length`
// calls do nothing, and the call after them ticks again.
TEST_F(TurnCycleTest, DayClockTicksBySpeedAndStage) {
    struct Case {
        int stage;
        bool fast;
        int32_t length;
    } cases[] = {{1, false, 108}, {1, true, 54}, {11, false, 108}, {12, false, 54}, {12, true, 27}};
    for (const Case& c : cases) {
        game().stage = c.stage;
        game().dayClock = 99;
        game().tickCountdown = 0;
        EXPECT_TRUE(cycle->dayClockStep(c.fast)); // the reload frame is the tick
        EXPECT_EQ(game().tickLength, c.length);
        EXPECT_EQ(game().dayClock, 98);
        for (int frame = 0; frame < c.length; ++frame) EXPECT_FALSE(cycle->dayClockStep(c.fast));
        EXPECT_EQ(game().dayClock, 98);
        EXPECT_TRUE(cycle->dayClockStep(c.fast));
        EXPECT_EQ(game().dayClock, 97) << "stage " << c.stage;
    }
    // At 0 the clock does not go below zero.
    game().dayClock = 0;
    game().tickCountdown = 0;
    cycle->dayClockStep(false);
    EXPECT_EQ(game().dayClock, 0);
}

// Two standby units at one point each take money from 100 to 98 and book 2 under bumonExpense[10].
// The cooking unit adds nothing under bumonExpense[1].
TEST_F(TurnCycleTest, StandbyUnitsPayOnePointPerTick) {
    unit(5).bumon = Bumon::Standby;
    unit(6).bumon = Bumon::Standby;
    unit(7).bumon = Bumon::Cooking;
    game().money = 100;
    game().tickLength = 108;
    cycle->payStandby();
    EXPECT_EQ(game().money, 98);
    EXPECT_EQ(game().bumonExpense[10], 2);
    EXPECT_EQ(game().bumonExpense[1], 0);
}

// Stage 3 branches by seen events in priority order: 87 leads to 4, then 86 to 5, then 88 to 6,
// and with none it stays at 3. Stage 6 goes to 9 only when both 88 and 444 are seen. Stages 8 and
// 12 stay where they are, as do 0 and 99.
TEST_F(TurnCycleTest, StageAdvanceFollowsTheRoutes) {
    struct Case {
        int from;
        std::initializer_list<int> seen;
        int to;
    } cases[] = {
        {1, {}, 2},       {2, {}, 3}, {3, {88}, 6}, {3, {86}, 5}, {3, {87}, 4}, {3, {86, 87, 88}, 4},
        {3, {86, 88}, 5}, {3, {}, 3}, {4, {}, 6},   {5, {}, 6},   {6, {88}, 7}, {6, {88, 444}, 9},
        {6, {444}, 7},    {7, {}, 8}, {8, {}, 8},   {9, {}, 10},  {10, {}, 11}, {11, {}, 12},
        {12, {}, 12},     {0, {}, 0}, {99, {}, 99},
    };
    for (const Case& c : cases) {
        // eventSeen is cleared per case so one case's route cannot leak into the next.
        std::fill(std::begin(game().eventSeen), std::end(game().eventSeen), 0);
        see(c.seen);
        EXPECT_EQ(cycle->nextStage(c.from), c.to) << "from " << c.from;
    }
}

// The check returns true exactly when it starts a failure event. On stage 3 the route picks both
// the goal needed and the event: 87 needs goal 3, else 27; 86 needs goal 4, else 28; 88 needs
// goals 5 and 6, giving 27 with neither and 28 with goal 5 only. Stage 3 with no route, and stages
// 8 to 10, always pass. Stage 12 starts 195, or 196 once 380 is seen.
TEST_F(TurnCycleTest, StageGoalCheckStartsTheFailureEvent) {
    struct Case {
        int stage;
        std::initializer_list<int> seen;
        std::initializer_list<int> goals;
        int failure; // 0: passes
    } cases[] = {
        {1, {}, {}, 39},      {1, {}, {1}, 0},    {2, {}, {}, 20},      {2, {}, {2}, 0},
        {3, {87}, {}, 27},    {3, {87}, {3}, 0},  {3, {86}, {3}, 28},   {3, {86}, {4}, 0},
        {3, {88}, {}, 27},    {3, {88}, {5}, 28}, {3, {88}, {5, 6}, 0}, {3, {}, {}, 0},
        {4, {}, {}, 131},     {4, {}, {7}, 0},    {5, {}, {}, 181},     {5, {}, {8}, 0},
        {6, {}, {}, 216},     {6, {}, {9}, 0},    {6, {88}, {9}, 232},  {6, {88, 444}, {9}, 0},
        {7, {}, {}, 135},     {7, {}, {10}, 0},   {8, {}, {}, 0},       {9, {}, {}, 0},
        {10, {}, {}, 0},      {11, {}, {}, 323},  {11, {}, {11}, 0},    {12, {}, {}, 195},
        {12, {380}, {}, 196},
    };
    for (const Case& c : cases) {
        std::fill(std::begin(game().eventSeen), std::end(game().eventSeen), 0);
        // Flags are cleared too, so goal flags set in earlier cases do not make later ones pass.
        std::fill(std::begin(game().eventFlags), std::end(game().eventFlags), 0);
        see(c.seen);
        for (int goal : c.goals) game().setFlag(GameFlag::stageGoal(goal), true);
        game().stage = c.stage;
        started();
        EXPECT_EQ(cycle->stageGoalCheck(), c.failure != 0) << "stage " << c.stage;
        if (c.failure != 0) {
            EXPECT_EQ(started(), std::vector<int>{c.failure}) << "stage " << c.stage;
        }
    }
}

// One step per call. The first call clears menuDepth. The second sets stage 1 and requests
// StageStart. The third sets up the first day, starts event 501 and leaves startStep at 3. The
// fourth has nothing left to do and returns false.
TEST_F(TurnCycleTest, GameStartSequence) {
    game().stage = 0;
    mainParam().menuDepth = 1;
    EXPECT_TRUE(cycle->startSequence());
    EXPECT_EQ(mainParam().menuDepth, 0);
    EXPECT_TRUE(cycle->startSequence());
    EXPECT_EQ(game().stage, 1);
    EXPECT_TRUE(param(SceneId::StageStart).openRequest);
    EXPECT_TRUE(cycle->startSequence());
    EXPECT_EQ(game().dayClock, 99);
    EXPECT_EQ(game().turnsLeft, 0); // stage 1 lasts one turn here
    EXPECT_EQ(game().reputationLevel, 1);
    EXPECT_EQ(game().customersToday, 10); // the last day's crowd of 20, half of it
    EXPECT_EQ(started(), std::vector<int>{501});
    EXPECT_EQ(game().startStep, 3);
    EXPECT_FALSE(cycle->startSequence());
}

TEST_F(TurnCycleTest, CrowdShrinksFromTheFirstDayToTheLast) {
    game().stage = 5; // 5 turns, crowd 40 on the first day, 20 on the last
    // Customers fall by 2 for each turn fewer left: 18, then 14, then 10. No thieves come on any
    // of these days.
    for (auto [left, customers] : {std::pair{4, 18}, {2, 14}, {0, 10}}) {
        game().turnsLeft = left;
        cycle->startOfDaySetup();
        EXPECT_EQ(game().customersToday, customers) << left;
        EXPECT_EQ(game().thievesToday, 0);
    }
}

// A day's last turn end with turns still left takes three kinds of call. The first opens the
// report and blocks Main's input. Calls while the report is pending or active change nothing. The
// call that sees closedNotice consumes it, restores input, collects and starts the next day.
TEST_F(TurnCycleTest, OrdinaryTurnEndFrameByFrame) {
    game().stage = 2;
    game().turnsLeft = 1;
    game().dayClock = 0;
    game().money = 5000;
    game().debt = 10000;
    game().supportSpent = 40;
    game().collectorDoneToday = 1;
    game().loanTakenToday = 1;
    game().goods[3].goodsSales = 0;
    SceneParam& report = param(SceneId::ReportSyuusi);

    // Frame 1: the report opens and the debt grows by 5 % interest and the fee.
    EXPECT_TRUE(cycle->turnEnd());
    EXPECT_TRUE(report.openRequest);
    EXPECT_FALSE(mainParam().receivesInput);
    const int32_t fee = cycle->economy.advisoryFee();
    // Worked with these values: 5 % of 10000 is 500, so debt becomes 10500 + fee. The preview is a
    // tenth of that, by integer division.
    EXPECT_EQ(game().debt, 10000 + 500 + fee);
    EXPECT_EQ(game().collectionPreview, (10500 + fee) / 10);
    const int32_t debtWhileShown = game().debt;

    // Frames while the report is up change nothing.
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(cycle->turnEnd());
    report.openRequest = false;
    report.active = true;
    EXPECT_TRUE(cycle->turnEnd());
    EXPECT_EQ(game().debt, debtWhileShown);

    // The report closes: the collection, the next day, the auto-save.
    report.active = false;
    report.closedNotice = true;
    EXPECT_TRUE(cycle->turnEnd());
    EXPECT_FALSE(report.closedNotice);
    EXPECT_TRUE(mainParam().receivesInput);
    const int32_t collected = debtWhileShown / 10;
    // Collection takes the same tenth from both money and debt.
    EXPECT_EQ(game().money, 5000 - collected);
    EXPECT_EQ(game().debt, debtWhileShown - collected);
    // The new day resets the clock to 99, takes turnsLeft from 1 to 0 and clears the per-day
    // counters.
    EXPECT_EQ(game().dayClock, 99);
    EXPECT_EQ(game().turnsLeft, 0);
    EXPECT_EQ(game().turnEndStep, 0);
    EXPECT_EQ(game().supportSpent, 0);
    EXPECT_EQ(game().collectorDoneToday, 0);
    EXPECT_EQ(game().loanTakenToday, 0);
    EXPECT_TRUE(started().empty()); // money left: no empty-till event

    // The day runs again: nothing happens at the turn end.
    EXPECT_FALSE(cycle->turnEnd());
}

// With money at 0, round 0 starts only warning 23 and leaves the auto-saver counter at 0.
// eventSeen is not cleared between rounds, so in round 1 warning 23 is already seen and ending
// event 449 follows. In round 2, with 197 also seen, 196 follows instead. Both later rounds set
// the auto-saver counter to 100000.
TEST_F(TurnCycleTest, EmptyTillWarnsOnceThenStartsTheEnding) {
    for (int round = 0; round < 3; ++round) {
        game().stage = 3;
        game().turnsLeft = 2;
        game().dayClock = 0;
        game().money = 0;
        game().debt = 1000;
        if (round == 2) see({197});
        // A preset closedNotice lets a single call run straight to the collection.
        param(SceneId::ReportSyuusi).closedNotice = true;
        started();
        EXPECT_TRUE(cycle->turnEnd());
        const std::vector<int> events = started();
        if (round == 0) {
            EXPECT_EQ(events, std::vector<int>{23});
            EXPECT_EQ(sys->scene.sceneGadget().autoSaver.counter, 0);
        } else {
            // Warning 23 is asked for again but was seen, so only the ending's event plays.
            EXPECT_EQ(events, (std::vector<int>{23, round == 1 ? 449 : 196})) << round;
            EXPECT_TRUE(game().seen(round == 1 ? 449 : 196)) << round;
            EXPECT_EQ(sys->scene.sceneGadget().autoSaver.counter, 100000);
        }
    }
}

// After the report closes, a passed goal sends the turn end through steps 1 to 6. Step 1 starts
// 601 and step 2 requests StageEnd. Step 4 requests SaveDialog and sets dayPhase 1. Step 5 moves
// to stage 2, requests StageStart, sets StageTwoReached and clears DebtCleared. Step 6 starts 502
// and opens the new stage's first day with one turn left, then the machine returns to step 0.
TEST_F(TurnCycleTest, LastTurnOfAStageFrameByFrame) {
    game().stage = 1;
    game().turnsLeft = 0;
    game().dayClock = 0;
    game().money = 1000;
    game().setFlag(GameFlag::stageGoal(1), true);
    game().setFlag(GameFlag::DebtCleared, true);
    SceneParam& report = param(SceneId::ReportSyuusi);

    EXPECT_TRUE(cycle->turnEnd()); // report
    report.openRequest = false;
    report.closedNotice = true;
    EXPECT_TRUE(cycle->turnEnd()); // goal passed, collection, auto-save
    EXPECT_EQ(game().turnEndStep, 1);
    EXPECT_TRUE(started().empty());

    EXPECT_TRUE(cycle->turnEnd()); // step 1: the stage-end event
    EXPECT_EQ(started(), std::vector<int>{601});
    EXPECT_TRUE(cycle->turnEnd()); // step 2: the stage-end cover
    EXPECT_TRUE(param(SceneId::StageEnd).openRequest);
    EXPECT_TRUE(cycle->turnEnd()); // step 3
    EXPECT_EQ(game().turnEndStep, 4);
    EXPECT_TRUE(cycle->turnEnd()); // step 4: the save dialog, in preparation
    EXPECT_TRUE(param(SceneId::SaveDialog).openRequest);
    EXPECT_EQ(game().dayPhase, 1);
    // Clearing it here means the expectation after step 5 sees step 5's own request, not one left
    // over.
    param(SceneId::StageStart).openRequest = false;
    EXPECT_TRUE(cycle->turnEnd()); // step 5: the next stage
    EXPECT_EQ(game().stage, 2);
    EXPECT_TRUE(param(SceneId::StageStart).openRequest);
    EXPECT_TRUE(game().flag(GameFlag::StageTwoReached));
    EXPECT_FALSE(game().flag(GameFlag::DebtCleared));
    EXPECT_TRUE(cycle->turnEnd()); // step 6: the new stage's first day
    EXPECT_EQ(started(), std::vector<int>{502});
    EXPECT_EQ(game().dayClock, 99);
    EXPECT_EQ(game().turnsLeft, 1);
    EXPECT_EQ(game().turnEndStep, 0);
    EXPECT_FALSE(cycle->turnEnd());
}

// A failed goal starts 131 and leaves the step at 0 and the clock at 0, so the turn end is still
// due when the event ends.
TEST_F(TurnCycleTest, FailedGoalWaitsAtStepZero) {
    game().stage = 4;
    game().turnsLeft = 0;
    game().dayClock = 0;
    param(SceneId::ReportSyuusi).closedNotice = true;
    EXPECT_TRUE(cycle->turnEnd());
    EXPECT_EQ(started(), std::vector<int>{131});
    EXPECT_EQ(game().turnEndStep, 0);
    EXPECT_EQ(game().dayClock, 0);
}

// Out-of-range stage, steps and turns are fed through every entry point for 12 frames. Afterwards
// turnEndStep must lie in 0 to 6 and startStep must not be negative.
TEST_F(TurnCycleTest, DamagedStateIsClampedNotIndexed) {
    struct Case {
        int32_t stage, turnEndStep, startStep, turnsLeft;
    } cases[] = {{99, 3, 5, 0}, {-7, 42, -3, -5}, {12, -1, 2, 1000000}, {30, 6, 3, 0}};
    for (const Case& c : cases) {
        game().stage = c.stage;
        game().turnEndStep = c.turnEndStep;
        game().startStep = c.startStep;
        game().turnsLeft = c.turnsLeft;
        game().dayClock = 0;
        game().shopOpened = 1;
        for (int frame = 0; frame < 12; ++frame) {
            cycle->startSequence();
            cycle->turnEnd();
            cycle->stageGoalCheck();
            cycle->stageMusic();
            cycle->startOfDaySetup();
            // The report is kept in a closed state so turnEnd can keep advancing on every frame.
            param(SceneId::ReportSyuusi).closedNotice = true;
            param(SceneId::ReportSyuusi).openRequest = false;
        }
        EXPECT_GE(game().turnEndStep, 0);
        EXPECT_LE(game().turnEndStep, 6);
        EXPECT_GE(game().startStep, 0);
    }
}

// Row 1 is blocked until event 77 is seen, so the first scan starts row 2's 302. A
// stageTurnCounter of 100 waits no longer than the regular rhythm: 30 calls fail and the 31st
// scans. Once 77 is seen, the next scan, again 31 calls on, starts 301. After a turn end the first
// scan comes within 5 calls and row 1's 304 wins, since both rows now match; 303 follows 31 calls
// later.
TEST_F(TurnCycleTest, StageTurnEventsScanEveryThirtyOneCalls) {
    ScenarioStageTurnRecord& blocked = stageTurn(1);
    blocked = {};
    blocked.valid = true;
    blocked.requiredEvent = 77; // needs event 77 first
    blocked.event = 301;
    blocked.stage = 2;
    blocked.turnsLeft = 1;
    ScenarioStageTurnRecord& row = stageTurn(2);
    row = {};
    row.valid = true;
    row.event = 302;
    row.stage = 2;
    row.turnsLeft = 1;
    game().stage = 2;
    game().turnsLeft = 1;
    game().dayClock = 51;
    game().stageTurnCounter = 100;          // a damaged save: the longest wait
    // No scan is made while the clock is above 50.
    EXPECT_FALSE(cycle->stageTurnEvents()); // not before the clock reaches 50
    game().dayClock = 50;
    // Calls before a scan finds something, at most `limit`.
    auto callsUntilStarted = [&](int limit) {
        int calls = 0;
        while (!cycle->stageTurnEvents() && calls < limit) ++calls;
        return calls;
    };
    EXPECT_EQ(callsUntilStarted(100), 30);
    EXPECT_EQ(started(), std::vector<int>{302});
    EXPECT_EQ(sys->gadget.wait.timers[0], 300);

    // After a scan the next comes 31 calls later, not sooner: 30 calls wait, the 31st scans.
    see({77});
    EXPECT_EQ(callsUntilStarted(100), 30);
    EXPECT_EQ(started(), std::vector<int>{301});

    // A new day brings its first scan within 5 calls, then the rhythm is 31 again.
    game().stageTurnCounter = 30;
    // Both rows are moved to turnsLeft 0 so that they match the day that turnEnd is about to
    // begin.
    blocked.turnsLeft = row.turnsLeft = 0;
    row.event = 303;
    blocked.event = 304;
    game().dayClock = 0;
    param(SceneId::ReportSyuusi).closedNotice = true;
    game().money = 1000;
    EXPECT_TRUE(cycle->turnEnd()); // the next day begins with one turn left less
    ASSERT_EQ(game().turnsLeft, 0);
    started();
    game().dayClock = 50;
    EXPECT_EQ(callsUntilStarted(100), 5);
    EXPECT_EQ(started(), std::vector<int>{304});
    EXPECT_EQ(callsUntilStarted(100), 30);
    EXPECT_EQ(started(), std::vector<int>{303});
}

TEST_F(TurnCycleTest, AGoalEventDoesNotChargeTheTurnEndTwice) {
    // Stage 6 on the 88 route passes its goal and branches through event 232, which does not end
    // the game: the turn end goes on after it.
    game().stage = 6;
    game().turnsLeft = 0;
    game().dayClock = 0;
    game().money = 100000;
    game().debt = 10000;
    game().setFlag(GameFlag::stageGoal(9), true);
    see({88});
    SceneParam& report = param(SceneId::ReportSyuusi);

    // Worked: 10000 plus 1500 interest plus the fee.
    EXPECT_TRUE(cycle->turnEnd()); // the report opens, interest and fee are charged
    const int32_t charged = game().debt;
    EXPECT_EQ(charged, 10000 + 1500 + cycle->economy.advisoryFee());
    report.openRequest = false;
    report.closedNotice = true;
    EXPECT_TRUE(cycle->turnEnd()); // the goal check starts 232 and waits
    EXPECT_EQ(started(), std::vector<int>{232});
    EXPECT_EQ(game().turnEndStep, 0);

    // The event has played: no second report, no second charge; the collection follows once.
    EXPECT_TRUE(cycle->turnEnd());
    EXPECT_FALSE(report.openRequest);
    EXPECT_EQ(game().turnEndStep, 1);
    EXPECT_EQ(game().debt, charged - charged / 10);
    EXPECT_EQ(game().money, 100000 - charged / 10);
    EXPECT_EQ(game().turnEndCharged, 0);
}

// Running the StageStart step resets the step to 0 and clears collectorDoneToday and both
// dayBytes. It sets stageTurnCounter to 5, which gives the within-5-calls first scan seen in the
// stage-turn test.
TEST_F(TurnCycleTest, ANewStageClearsTheDayBytes) {
    game().stage = 1;
    game().turnsLeft = 0;
    game().dayClock = 0;
    game().turnEndStep = TurnEndStep::StageStart;
    game().collectorDoneToday = 1;
    game().dayBytes[0] = game().dayBytes[1] = 1;
    game().stageTurnCounter = 30;
    EXPECT_TRUE(cycle->turnEnd());
    EXPECT_EQ(game().turnEndStep, 0);
    EXPECT_EQ(game().collectorDoneToday, 0);
    EXPECT_EQ(game().dayBytes[0] + game().dayBytes[1], 0);
    EXPECT_EQ(game().stageTurnCounter, 5);
}

TEST_F(TurnCycleTest, StoryReadInAnyPlayThroughShowsAsRead) {
    // The game's own starters keep the read marks of earlier play-throughs, as the script chains do.
    struct Case {
        const char* starter;
        int event;
        std::function<void()> start;
    } cases[] = {
        {"stage goal", 39,
         [&] {
             game().stage = 1;
             cycle->stageGoalCheck();
         }},
        {"debt collector", 369,
         [&] {
             game().stage = 2;
             game().dayClock = 80;
             game().debt = 200000;
             game().debtStage = 1;
             game().setFlag(GameFlag::SupportTab, true);
             cycle->economy.debtCollectorCheck(0);
         }},
    };
    // eventSeen is cleared but the system save's eventRead mark is set, so the queued event must
    // still carry readBefore from the earlier play-through.
    for (const Case& c : cases) {
        std::fill(std::begin(game().eventSeen), std::end(game().eventSeen), 0);
        sys->save.system.eventRead[c.event] = 1;
        started();
        c.start();
        ASSERT_EQ(sys->event.startedEvents(), std::vector<int>{c.event}) << c.starter;
        ASSERT_FALSE(sys->event.queue.empty()) << c.starter;
        EXPECT_TRUE(sys->event.queue.front().readBefore) << c.starter;
    }
}

// Music depends on stage, and stage 12 also depends on story: 39 plain, 38 with 200 seen, 29 with
// both 200 and 380, and 0 once 381 is seen, the same value as stage 0.
TEST_F(TurnCycleTest, StageMusicByStageAndStory) {
    struct Case {
        int stage;
        std::initializer_list<int> seen;
        int music;
    } cases[] = {{1, {}, 39},     {2, {}, 34},          {3, {}, 44},    {11, {}, 44},
                 {4, {}, 41},     {5, {}, 42},          {6, {}, 42},    {7, {}, 45},
                 {9, {}, 45},     {8, {}, 46},          {10, {}, 46},   {12, {}, 39},
                 {12, {200}, 38}, {12, {200, 380}, 29}, {12, {381}, 0}, {0, {}, 0}};
    for (const Case& c : cases) {
        std::fill(std::begin(game().eventSeen), std::end(game().eventSeen), 0);
        see(c.seen);
        game().stage = c.stage;
        EXPECT_EQ(cycle->stageMusic(), c.music) << c.stage;
    }
}

} // namespace
