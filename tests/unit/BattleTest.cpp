#include "data/GadgetTableSet.h"
#include "gadget/ManagerGadget.h"
#include "input/GadgetController.h"
#include "save/SaveDataBlock.h"
#include "save/records/FieldState.h"
#include "sim/battle/InterfaceBattle.h"
#include "support/BattleScenario.h"
#include "support/UnitModelFixture.h"

#include <cmath>
#include <cstring>
#include <numbers>

// A bound battle over empty tables; each test writes the rows it needs.
class BattleTest : public UnitModelFixture {
  protected:
    void SetUp() override {
        UnitModelFixture::SetUp();
        battle = std::make_unique<InterfaceBattle>();
        bind(*battle);
        game().stage = 2;
        game().dayPhase = 2;
        game().dayClock = 99;
        game().dayClockAtRefresh = 99;
        game().reputationLevel = 1;
        shot(90).valid = true;
        shot(90).powerAtZeroTraining = 100;
        shot(90).powerAtFullTraining = 100;
        shot(90).burstShots = 1;
        shot(90).chargeMaximum = 1;
        shot(90).longReload = 30;
        shot(90).shortReload = 10;
        shot(90).range = 200;
        shot(90).bulletSpeed = 50;
        shot(90).reloadPercent = 100;
    }

    // A visitor row of the given kind.
    UnitCharaRecord& visitorRow(int row, int kind, int minimumReputation = 0) {
        UnitCharaRecord& c = makeChara(row);
        c.techniqueBases[kVisitorKindSlot] = kind;
        c.minReputation = minimumReputation;
        c.visitorDamageRate = c.visitorVulnerability = c.visitorDropRate = 100;
        return c;
    }

    // An enemy put straight onto the field at (x, y).
    int enemyAt(int row, int kind, double x, double y, int level = 1) {
        if (!tables().unitChara[static_cast<size_t>(row)].valid) visitorRow(row, kind);
        int id = battle->queueEnemy(row, level);
        EXPECT_GE(id, 0);
        battle->enterCombatant(id);
        battle->placeAt(id, x, y);
        return id;
    }

    // A hired unit with the given stats in department d, put on the field at (x, y).
    int unitAt(int u, int d, double x, double y) {
        makeChara(u);
        UnitState& s = unit(u);
        s.bumon = d;
        s.charaRow = u;
        s.selfIndex = u;
        s.level = 10;
        for (int i = 0; i < Stat::Count; ++i) s.stats[i].total = 20;
        s.hp().total = s.hp().current = 100;
        s.charge().total = s.charge().current = 500;
        s.cellX = static_cast<int>(x) / 48;
        s.cellY = static_cast<int>(y) / 48;
        int id = battle->queueUnit(u);
        EXPECT_GE(id, 0);
        battle->enterCombatant(id);
        battle->placeAt(id, x, y);
        return id;
    }

    const GadgetTableSet& tables() { return sys->tables; }
    StageRecord& stageRow(int i) { return const_cast<StageRecord&>(sys->tables.stage[i]); }
    double& waveTimer() { return sys->gadget.wait.battleTimers[InterfaceBattle::kWaveTimer]; }

    std::unique_ptr<InterfaceBattle> battle;
};

// Two bare combatants for the damage formula.
Combatant attackerUnit() {
    Combatant c;
    c.alive = true;
    c.isUnit = true;
    c.kind = CombatantKind::Unit;
    c.unitIndex = -1;
    c.attackCustomer = c.attackThief = c.attackFluff = 100;
    c.maxHitPoints = 100;
    c.hitPoints = 100;
    c.level = 10;
    c.shotSkill = 0;
    return c;
}

Combatant targetEnemy(int kind) {
    Combatant c;
    c.alive = true;
    c.kind = kind;
    c.maxHitPoints = 1000;
    c.hitPoints = 1000;
    c.level = 10;
    c.shotSkill = 0;
    return c;
}

TEST_F(BattleTest, DamageFollowsAttackGuardPowerAndStatuses) {
    skill(5).valid = true;
    skill(5).shotPowerBonus = 20; // shot power bonus
    struct Case {
        const char* name;
        void (*setUp)(Combatant& a, Combatant& t, GameState& g);
        int shotRow;
        int power;
        int32_t expected;
    };
    const Case cases[] = {
        {"plain hit", [](Combatant&, Combatant&, GameState&) {}, 0, 100, 100},
        {"guard of a unit attacker is the thief guard",
         [](Combatant&, Combatant& t, GameState&) {
             t.guardThief = 30;
             t.guardCustomer = 99;
         },
         0, 100, 70},
        {"shot power and its bonus", [](Combatant&, Combatant& t, GameState&) { t.guardThief = 30; }, 5, 150,
         126},
        {"attacker at half its hit points", [](Combatant& a, Combatant&, GameState&) { a.hitPoints = 50; }, 0,
         100, 120},
        {"target halves power", [](Combatant&, Combatant& t, GameState&) { t.effects[63] = 1; }, 0, 100, 50},
        {"target divides power by 5", [](Combatant&, Combatant& t, GameState&) { t.effects[90] = 1; }, 0, 100,
         20},
        {"rage status", [](Combatant& a, Combatant&, GameState&) { a.cooldowns[Status::AttackRage] = 5; }, 0,
         100, 150},
        {"rates multiply",
         [](Combatant& a, Combatant& t, GameState&) {
             a.damageRate = 0.5;
             t.vulnerability = 3;
         },
         0, 100, 150},
        {"guard above attack still hurts 1", [](Combatant&, Combatant& t, GameState&) { t.guardThief = 500; },
         0, 100, 1},
        {"invulnerable still takes the minimum",
         [](Combatant&, Combatant& t, GameState&) { t.cooldowns[Status::Invulnerable] = 1; }, 0, 100, 1},
        {"shield divides by 3",
         [](Combatant& a, Combatant& t, GameState&) {
             a.attackThief = 300;
             t.cooldowns[Status::Shield] = 1;
         },
         0, 100, 100},
        {"night bonus",
         [](Combatant& a, Combatant&, GameState& g) {
             g.setFlag(GameFlag::Night, true);
             a.effects[9] = 50;
         },
         0, 100, 150},
        {"lower-level target bonuses",
         [](Combatant& a, Combatant& t, GameState&) {
             t.level = 1;
             a.effects[4] = 100;
             a.effects[78] = 50;
         },
         0, 100, 300},
        {"special visitor takes the mean attack",
         [](Combatant& a, Combatant& t, GameState&) {
             t.kind = CombatantKind::Special;
             a.attackCustomer = 30;
             a.attackThief = 60;
             a.attackFluff = 90;
         },
         0, 100, 60},
    };
    for (const Case& c : cases) {
        Combatant a = attackerUnit();
        Combatant t = targetEnemy(CombatantKind::Thief);
        resetGameState(game());
        c.setUp(a, t, game());
        EXPECT_EQ(battle->calc.damage(a, t, c.shotRow, c.power), c.expected) << c.name;
    }
}

TEST_F(BattleTest, EnemyAttackerMeetsGuardByItsKindAndIsHalvedDuringBoost) {
    Combatant a = targetEnemy(CombatantKind::Customer);
    a.attackCustomer = 40;
    a.maxHitPoints = a.hitPoints = 100;
    Combatant t = attackerUnit();
    t.guardCustomer = 8;
    t.guardThief = 99;
    t.effects[126] = 2;
    EXPECT_EQ(battle->calc.damage(a, t, 0, 100), 30);
    game().boostEffect = 10;
    EXPECT_EQ(battle->calc.damage(a, t, 0, 100), 10);
}

TEST_F(BattleTest, CriticalChanceAddsItsTermsAndIsClamped) {
    skill(7).valid = true;
    skill(7).criticalChance = 5;
    struct Case {
        const char* name;
        void (*setUp)(Combatant& a, Combatant& t);
        int expected;
    };
    const Case cases[] = {
        {"shot and bonus", [](Combatant& a, Combatant&) { a.critBonus = 3; }, 8},
        {"hurt attacker", [](Combatant& a, Combatant&) { a.hitPoints = 40; }, 15},
        {"focus, aim, stagger and mark",
         [](Combatant& a, Combatant& t) {
             a.cooldowns[Status::Focus] = 1;
             a.cooldowns[Status::Aim] = 1;
             t.cooldowns[Status::Stagger] = 1;
             t.cooldowns[Status::Mark] = 1;
         },
         99},
        {"target's resistance", [](Combatant&, Combatant& t) { t.effects[44] = 3; }, 2},
        {"never below 0", [](Combatant&, Combatant& t) { t.effects[44] = 50; }, 0},
    };
    for (const Case& c : cases) {
        Combatant a = attackerUnit();
        Combatant t = targetEnemy(CombatantKind::Customer);
        c.setUp(a, t);
        EXPECT_EQ(battle->calc.criticalChance(a, t, 7), c.expected) << c.name;
    }
}

TEST_F(BattleTest, CriticalHitTriplesTheDamage) {
    int u = unitAt(2, Bumon::Service, 100, 100);
    int e = enemyAt(300, CombatantKind::Customer, 100, 120, 1);
    Combatant& a = battle->combatant(u);
    Combatant& t = battle->combatant(e);
    a.attackCustomer = 10; // against guard 0
    a.critBonus = 99;
    t.maxHitPoints = 100000;
    t.hitPoints = 100000;
    int criticals = 0;
    for (int i = 0; i < 40; ++i) {
        double before = t.hitPoints;
        battle->hitResolution(u, e, 0, 100);
        double taken = before - t.hitPoints;
        EXPECT_TRUE(taken == 10 || taken == 30) << taken;
        criticals += taken == 30;
    }
    EXPECT_GT(criticals, 30);
}

TEST_F(BattleTest, UnitAttackPowersByDepartment) {
    UnitState& s = unit(3);
    const int stats[7] = {0, 10, 20, 30, 40, 0, 60};
    for (int i = 1; i <= 6; ++i) s.stats[i].total = stats[i];
    struct Case {
        int bumon;
        double customer, thief, fluff;
    };
    const Case cases[] = {{Bumon::Cooking, 90, 30, 50},
                          {Bumon::Service, 90, 44, 59},
                          {Bumon::Security, 75, 30, 44},
                          {Bumon::Cleaning, 79, 34, 50},
                          {Bumon::Command, 91, 46, 61}};
    for (const Case& c : cases) {
        InterfaceBattleCalc::Powers p = battle->calc.unitAttackPowers(s, c.bumon);
        EXPECT_EQ(p.customer, c.customer) << c.bumon;
        EXPECT_EQ(p.thief, c.thief) << c.bumon;
        EXPECT_EQ(p.fluff, c.fluff) << c.bumon;
    }
}

TEST_F(BattleTest, EnemyStatsFromLevelAndRow) {
    visitorRow(300, CombatantKind::Customer).visitorHitPointFactor = 200;
    visitorRow(301, CombatantKind::Thief);
    visitorRow(302, CombatantKind::Fluff);
    const int customer = battle->queueEnemy(300, 10);
    const int thief = battle->queueEnemy(301, 10);
    const int fluff = battle->queueEnemy(302, 10);
    const double power = 106 / 5.6 / 5;
    EXPECT_DOUBLE_EQ(battle->combatant(customer).attackThief, power);
    EXPECT_EQ(battle->combatant(customer).maxHitPoints, 344);
    EXPECT_EQ(battle->combatant(thief).maxHitPoints, 86);
    EXPECT_DOUBLE_EQ(battle->combatant(thief).speed, 1.2);
    EXPECT_EQ(battle->combatant(fluff).maxHitPoints, 258);
    EXPECT_DOUBLE_EQ(battle->combatant(fluff).vulnerability, 1 / 1.5);
    EXPECT_EQ(battle->queuedEnemies(), 3);
}

TEST_F(BattleTest, TwoUnitsNeverClaimOneEnemyInTheFirstPass) {
    int a = unitAt(2, Bumon::Service, 100, 100);
    int b = unitAt(3, Bumon::Service, 100, 150);
    int first = enemyAt(300, CombatantKind::Customer, 100, 200);
    battle->chooseTarget(battle->combatant(a), a);
    EXPECT_EQ(battle->combatant(a).targetId, first);
    EXPECT_EQ(battle->combatant(first).claimedBy, a);

    // Only a claimed customer in range: the second pass takes it anyway.
    battle->chooseTarget(battle->combatant(b), b);
    EXPECT_EQ(battle->combatant(b).targetId, first);

    // With a second customer in range the first pass picks the free one.
    battle->combatant(b).targetId = -1;
    battle->combatant(first).claimedBy = a;
    int second = enemyAt(300, CombatantKind::Customer, 100, 400);
    battle->chooseTarget(battle->combatant(b), b);
    EXPECT_EQ(battle->combatant(b).targetId, second);
}

TEST_F(BattleTest, UnitsPreferTheirDepartmentsVisitors) {
    int guard = unitAt(2, Bumon::Security, 240, 240);
    enemyAt(300, CombatantKind::Customer, 240, 260);
    int thief = enemyAt(301, CombatantKind::Thief, 240, 500);
    enemyAt(302, CombatantKind::Fluff, 240, 1000); // eleven rows away: outside the search
    battle->chooseTarget(battle->combatant(guard), guard);
    EXPECT_EQ(battle->combatant(guard).targetId, thief);
}

TEST_F(BattleTest, CustomersWalkStraightAtTheirSpeed) {
    int e = enemyAt(300, CombatantKind::Customer, 200, 100);
    battle->combatant(e).actionTimer = 1000;
    Random::seed(1);
    const int speeds[] = {0, 1, 2};
    const double steps[] = {0.7 * 0.85, 0.85, 2 * 0.85};
    for (int i = 0; i < 3; ++i) {
        system().gameSpeed = speeds[i];
        Combatant& c = battle->combatant(e);
        c.decisionTimer = 0;
        double before = c.y;
        battle->battleStep();
        EXPECT_NEAR(c.y - before, steps[i], 1e-9) << speeds[i];
        EXPECT_DOUBLE_EQ(c.x, 200);
    }
}

TEST_F(BattleTest, CombatantsStayInsideTheFieldAndTheirCellFollows) {
    int u = unitAt(2, Bumon::Service, 500, 100);
    battle->placeAt(u, 900, -40);
    EXPECT_DOUBLE_EQ(battle->combatant(u).x, Field::kWidth - 1);
    EXPECT_DOUBLE_EQ(battle->combatant(u).y, 0);
    EXPECT_EQ(battle->combatant(u).cellX, 10);
    battle->placeAt(u, std::nan(""), 5000);
    EXPECT_DOUBLE_EQ(battle->combatant(u).x, 0);
    EXPECT_EQ(battle->combatant(u).cellY, 27);
    EXPECT_EQ(battle->cell(0, 27).unitHead, u);
    EXPECT_EQ(battle->cell(10, 0).unitHead, -1);
}

TEST_F(BattleTest, RangeMultipliesTheAxisDistances) {
    Combatant c = attackerUnit();
    c.range = 10;
    Combatant t = targetEnemy(1);
    t.y = 5000; // aligned on one axis: always within range
    EXPECT_TRUE(InterfaceBattle::withinRange(c, t));
    t.x = 20;
    t.y = 5;
    EXPECT_TRUE(InterfaceBattle::withinRange(c, t));
    t.y = 6;
    EXPECT_FALSE(InterfaceBattle::withinRange(c, t));
}

TEST_F(BattleTest, ExitCostsByKindMoneyAndStage) {
    struct Case {
        int kind;
        int32_t money;
        int stage;
        int32_t moneyAfter;
        int32_t debtAfter;
    };
    const Case cases[] = {{CombatantKind::Thief, 10000, 4, 9400, 0},
                          {CombatantKind::Thief, 0, 4, 0, 3},
                          {CombatantKind::Customer, 10000, 4, 9800, 0},
                          {CombatantKind::Fluff, 10000, 4, 10000, 0}};
    for (const Case& c : cases) {
        game().money = c.money;
        game().debt = 0;
        game().stage = c.stage;
        int id = enemyAt(300 + c.kind, c.kind, 100, 27 * 48 + 1);
        EXPECT_TRUE(battle->exitCheck(id));
        EXPECT_FALSE(battle->combatant(id).alive);
        EXPECT_EQ(game().money, c.moneyAfter) << c.kind;
        EXPECT_EQ(game().debt, c.debtAfter) << c.kind;
    }
}

TEST_F(BattleTest, ArrivalsFollowTheCrowdFormula) {
    stageRow(2) = {};
    stageRow(2).valid = true;
    stageRow(2).firstDayCrowd = 500;
    stageRow(2).lastDayCrowd = 300;
    stageRow(2).turnCount = 10;
    visitorRow(300, CombatantKind::Customer);
    visitorRow(301, CombatantKind::Customer, 5); // needs a better reputation
    struct Case {
        int turnsLeft, customers, dayClock, expected;
    };
    // d = turnsLeft / 10 x 200 + 300; e = trunc(d) / 100, x trunc(c / dayClock) + 1 when dayClock < c.
    const Case cases[] = {{10, 50, 99, 5}, {0, 50, 99, 3}, {10, 100, 10, 51}, {10, 2, 99, 2}};
    for (const Case& c : cases) {
        battle->resetField();
        game().turnsLeft = c.turnsLeft;
        game().customersToday = c.customers;
        game().thievesToday = 0;
        game().dayClock = c.dayClock;
        game().dayClockAtRefresh = c.dayClock;
        waveTimer() = 0;
        Random::seed(7);
        battle->battleStep();
        const int queued = battle->queuedEnemies() + battle->activeCount();
        EXPECT_EQ(queued, c.expected) << c.turnsLeft << " " << c.dayClock;
        EXPECT_EQ(game().customersToday, c.customers - c.expected);
        EXPECT_EQ(waveTimer(), 360); // the wait gadget counts it down, not the battle
        for (int i = 0; i < battle->activeCount(); ++i)
            EXPECT_EQ(battle->combatant(battle->activeId(i)).charaRow, 300);
    }
}

// Stage 6's disguised lender stands in for every visitor until stage 6's own goal is met; the
// goals of the stage-3 roads (flag 135 is the inn road's second) have no say in it.
TEST_F(BattleTest, StageSixVisitorsAreTheLenderUntilTheStagesGoal) {
    stageRow(6) = {};
    stageRow(6).valid = true;
    stageRow(6).firstDayCrowd = stageRow(6).lastDayCrowd = 300;
    stageRow(6).turnCount = 8;
    visitorRow(300, CombatantKind::Customer);
    visitorRow(49, CombatantKind::Special);
    game().stage = 6;
    struct Case {
        bool roadGoal, stageGoal;
        int row;
    };
    const Case cases[] = {{false, false, 49}, {true, false, 49}, {false, true, 300}, {true, true, 300}};
    for (const Case& c : cases) {
        battle->resetField();
        game().setFlag(GameFlag::stageGoal(6), c.roadGoal);
        game().setFlag(GameFlag::StageSixStory, c.stageGoal);
        game().customersToday = 10;
        game().thievesToday = 0;
        game().dayClock = game().dayClockAtRefresh = 99;
        waveTimer() = 0;
        Random::seed(3);
        battle->battleStep();
        ASSERT_GT(battle->activeCount(), 0);
        for (int i = 0; i < battle->activeCount(); ++i)
            EXPECT_EQ(battle->combatant(battle->activeId(i)).charaRow, c.row) << c.roadGoal << c.stageGoal;
    }
}

TEST_F(BattleTest, NoArrivalsBeforeTheShopReallyOpens) {
    stageRow(5).valid = true;
    stageRow(5).firstDayCrowd = stageRow(5).lastDayCrowd = 500;
    game().customersToday = 50;
    game().stage = 5;
    waveTimer() = 0;
    battle->battleStep();
    EXPECT_EQ(battle->queuedEnemies(), 0); // event 94 not seen
    game().eventSeen[94] = 1;
    game().dayPhase = 1;
    battle->battleStep();
    EXPECT_EQ(battle->queuedEnemies(), 0);
    game().dayPhase = 2;
    battle->battleStep();
    EXPECT_EQ(battle->queuedEnemies() + battle->activeCount(), 5);
    // With no visitor row at all the fallback row is used.
    EXPECT_EQ(battle->combatant(battle->activeId(0)).charaRow, 162);
}

TEST_F(BattleTest, SupportActionsChargeAndTime) {
    game().money = 1000;
    EXPECT_TRUE(battle->supportAction(1));
    EXPECT_EQ(game().money, 900);
    EXPECT_EQ(game().supportSpent, 100);
    EXPECT_EQ(game().healEffect, 60);
    EXPECT_EQ(game().healCooldown, 3600);
    EXPECT_FALSE(battle->supportAction(1)); // still cooling down
    EXPECT_EQ(game().money, 900);

    game().rivalEffect = 100;
    EXPECT_TRUE(battle->supportAction(3));
    EXPECT_EQ(game().money, 900 - 135);
    EXPECT_EQ(game().blastEffect, 180);
    EXPECT_EQ(game().rivalEffect, 0);

    battle->battleStep();
    EXPECT_EQ(game().healCooldown, 3599);
    EXPECT_EQ(game().healEffect, 59);
    game().eventSeen[235] = 1;
    battle->battleStep();
    EXPECT_EQ(game().healCooldown, 3597); // cooldowns run twice as fast
    EXPECT_EQ(game().healEffect, 58);

    game().money = 9;
    clearNotices();
    EXPECT_FALSE(battle->supportAction(2));
    EXPECT_EQ(game().boostEffect, 0);
    EXPECT_EQ(game().money, 9);
    EXPECT_TEXTS(lines(), "点がない！");
}

TEST_F(BattleTest, PlacedUnitWaitsForBudgetAndSaysSoOnce) {
    makeChara(4).placementCost = 5;
    UnitState& s = unit(4);
    s.bumon = Bumon::Security;
    s.charaRow = 4;
    s.fieldState = FieldState::Placed;
    game().placementBudget = 3;
    clearNotices();
    for (int i = 0; i < 100; ++i) battle->battleStep();
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(s.waitCount, 100);
    EXPECT_EQ(s.fieldState, 5);
    game().placementBudget = 8;
    battle->battleStep();
    EXPECT_EQ(game().placementBudget, 3);
    EXPECT_TRUE(s.fieldState == FieldState::Queued || s.fieldState == FieldState::OnField);
}

// The placement list is read straight from the units: hiring or moving a unit shows at once,
// without a draw or a click in between. Units outside the fighting departments cannot be placed,
// whatever their own field state says, and a pending unit that left its department is not charged.
TEST_F(BattleTest, PlacementListFollowsTheUnitsAndPlacesOnlyFighters) {
    constexpr size_t kOnlyFighters = 27828;
    system().setByteAt(kOnlyFighters, 1);
    unit(3).bumon = Bumon::Service;
    ASSERT_EQ(battle->placementCount(), 1);
    EXPECT_EQ(battle->placementUnit(0), 3);

    unit(5).bumon = Bumon::Security; // hired into a fighting department
    unit(3).bumon = Bumon::Cooking;  // moved out of one
    ASSERT_EQ(battle->placementCount(), 1);
    EXPECT_EQ(battle->placementUnit(0), 5);

    system().setByteAt(kOnlyFighters, 0);
    ASSERT_EQ(battle->placementCount(), 2) << "the full list shows every hired unit";
    unit(3).fieldState = FieldState::Ready; // out on its own work, not "ready"
    battle->beginPlacement(3);
    EXPECT_FALSE(battle->dispatchPending());

    // Unit 5 is picked, then leaves for standby before its cell is clicked.
    unit(5).fieldState = FieldState::Ready;
    game().money = 1000;
    battle->beginPlacement(5);
    ASSERT_TRUE(battle->dispatchPending());
    unit(5).bumon = Bumon::Standby;
    battle->setMouse(Field::kScreenLeft + 5 * Field::kCell + 10, Field::kScreenTop + 2 * Field::kCell + 10);
    EXPECT_TRUE(battle->fieldCommand(Command::LeftRelease));
    EXPECT_FALSE(battle->dispatchPending());
    EXPECT_EQ(unit(5).fieldState, 4);
    EXPECT_EQ(game().money, 1000) << "no wage for a unit that cannot go out";
}

// A unit waiting in the entry queue that is no longer meant to go out never enters the field;
// the queued combatant goes back to the pool. The unchanged unit is the control.
TEST_F(BattleTest, StaleQueuedUnitNeverEnters) {
    struct Case {
        const char* name;
        int bumon, fieldState;
        bool enters;
    };
    const Case cases[] = {
        {"still queued", Bumon::Security, 1, true},    {"moved to cooking", Bumon::Cooking, 1, false},
        {"sent to standby", Bumon::Standby, 1, false}, {"recalled", Bumon::Security, 0, false},
        {"contract ended", Bumon::None, 0, false},
    };
    visitorRow(300, CombatantKind::Customer);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        battle->resetField();
        makeChara(6);
        UnitState& u = unit(6);
        u.bumon = Bumon::Security;
        u.charaRow = 6;
        u.hp().total = u.hp().current = 0; // not ready, so the step does not dispatch it again
        u.charge().total = 100;
        u.charge().current = 0;
        const int id = battle->queueUnit(6);
        ASSERT_GE(id, 0);
        EXPECT_EQ(u.fieldState, 1);
        u.bumon = k.bumon;
        u.fieldState = k.fieldState;
        clearNotices();
        battle->battleStep();
        EXPECT_EQ(battle->queuedUnits(), 0);
        EXPECT_EQ(battle->activeCount(), k.enters ? 1 : 0);
        EXPECT_EQ(u.fieldState, k.enters ? 2 : 0) << "a dropped unit is at home, not left queued";
        EXPECT_EQ(battle->combatant(id).alive, k.enters);
        EXPECT_EQ(lines().empty(), !k.enters);
        // A dropped combatant went back to the pool: all but the never-used id (and the unit
        // that entered) can still be handed out.
        int made = 0;
        while (battle->queueEnemy(300, 1) >= 0) ++made;
        EXPECT_EQ(made, InterfaceBattle::kCombatants - 1 - (k.enters ? 1 : 0));
    }
}

// A visitor let in ahead of its turn leaves the entry queue: a stale id would clog the queue and,
// once recycled, could name another combatant.
TEST_F(BattleTest, EnteringAheadOfTheQueueLeavesIt) {
    visitorRow(300, CombatantKind::Customer);
    const int first = battle->queueEnemy(300, 1);
    const int second = battle->queueEnemy(300, 1);
    battle->enterCombatant(second);
    EXPECT_EQ(battle->queuedEnemies(), 1);
    battle->battleStep();
    EXPECT_EQ(battle->queuedEnemies(), 0);
    EXPECT_EQ(battle->activeCount(), 2);
    EXPECT_TRUE(battle->combatant(first).inCell);
}

TEST_F(BattleTest, PoolsNeverHandOutTheLastIdAndAFullDropPoolRecyclesItsOldest) {
    visitorRow(300, CombatantKind::Customer);
    int made = 0;
    for (int i = 0; i < InterfaceBattle::kCombatants + 10; ++i) {
        int id = battle->queueEnemy(300, 1);
        if (id < 0) break;
        EXPECT_NE(id, InterfaceBattle::kNeverUsedId);
        ++made;
    }
    EXPECT_EQ(made, InterfaceBattle::kCombatants - 1);
    EXPECT_EQ(battle->queueEnemy(300, 1), -1);

    // Drops lie until collected: a full drop pool lets its oldest drop go for a new one.
    const int first = battle->makeDrop(10, 10, Drop::kExperience, 1, 1, -1, 1, 0, 0);
    const int second = battle->makeDrop(10, 10, Drop::kExperience, 1, 1, -1, 1, 0, 0);
    for (int i = 2; i < InterfaceBattle::kDrops; ++i)
        ASSERT_GE(battle->makeDrop(10, 10, Drop::kExperience, 1, 1, -1, 1, 0, 0), 0);
    EXPECT_EQ(battle->liveDrops(), InterfaceBattle::kDrops);
    const int newest = battle->makeDrop(300, 600, Drop::kPurchase, 1, 1, -1, 1, 0, 0);
    EXPECT_EQ(newest, first);
    EXPECT_EQ(battle->liveDrops(), InterfaceBattle::kDrops);
    EXPECT_EQ(battle->drop(first).content, Drop::kPurchase);
    EXPECT_TRUE(battle->drop(second).alive);
    EXPECT_EQ(battle->cell(6, 12).dropHead, first) << "listed in its new cell";
    EXPECT_EQ(battle->makeDrop(10, 10, Drop::kExperience, 1, 1, -1, 1, 0, 0), second);
}

TEST_F(BattleTest, CollectedPurchaseEarnsItsPriceAndLeavesTheField) {
    shopGoods(3).valid = true;
    shopGoods(3).basePrice = 120;
    game().priceBonus = 50;
    game().money = 10;
    int u = unitAt(2, Bumon::Service, 100, 100);
    int d = battle->makeDrop(110, 110, Drop::kPurchase, 1, 1, 3, 2, 0, 0);
    battle->drop(d).age = 0;
    battle->combatantAction(u);
    EXPECT_EQ(game().money, 10 + 360);
    EXPECT_EQ(game().goods[3].goodsSales, 360);
    EXPECT_EQ(battle->liveDrops(), 0);
}

// Experience picked up on the field is the same grant as any department's work: the department's
// level cap, the character's traits (by its character row, not the unit's number), free capacity
// into sense, and skill training. Each case collects a drop, then replays the grant directly
// from the same state and seed; both must agree and show the case's effect.
TEST_F(BattleTest, CollectedExperienceIsGrantedLikeAnyWork) {
    struct Case {
        const char* name;
        int level, cap, dropLevel;
        bool autoAssign, trait4;
    };
    const Case cases[] = {
        {"a small grant", 10, 999, 3, false, false},
        {"a level-up", 10, 999, 40, false, false},
        {"held at the department's cap", 20, 20, 200, false, false},
        {"free capacity moves into sense", 10, 999, 40, true, false},
        {"the character's trait adds its bonus", 10, 999, 3, false, true},
    };
    constexpr int kUnit = 7, kRow = 40;
    makeSkill(12);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        battle->resetField();
        makeChara(kRow).traits[0] = k.trait4 ? 4 : 0;
        system().setByteAt(InterfaceUnitGrowth::kAutoAssignOption, k.autoAssign ? 1 : 0);
        for (BumonState& b : game().bumons) b.levelCap = 999;
        bumon(Bumon::Service).levelCap = k.cap;
        bumon(Bumon::Service).growthRate = 100;
        bumon(Bumon::Service).efficiency = 100;
        UnitState& u = unit(kUnit);
        u.bumon = Bumon::Service;
        u.charaRow = kRow;
        u.selfIndex = kUnit;
        u.level = k.level;
        u.exp = 0;
        u.freeCapacity = 6;
        u.stats[Stat::Sense].growthBonus = 0;
        u.skillSlots[0] = SkillSlot{};
        u.skillSlots[0].skillId = 12;
        u.skillSlots[0].skillProgress = 1;
        for (int i = 0; i < Stat::Count; ++i) u.stats[i].total = 20;
        u.hp().total = u.hp().current = 100;
        u.charge().total = u.charge().current = 500;
        const UnitState before = u;

        const int id = battle->queueUnit(kUnit);
        ASSERT_GE(id, 0);
        battle->enterCombatant(id);
        battle->placeAt(id, 100, 100);
        const int d = battle->makeDrop(110, 110, Drop::kExperience, k.dropLevel, 1, -1, 1, 0, 0);
        battle->drop(d).age = 0;
        Random::seed(77);
        battle->combatantAction(id);
        ASSERT_EQ(battle->liveDrops(), 0) << "the drop was collected";
        const UnitState collected = u;

        u = before;
        InterfaceUnitGrowth growth;
        bind(growth);
        Random::seed(77);
        growth.grantExperience(kUnit, k.dropLevel, 0);
        EXPECT_EQ(collected.exp, u.exp);
        EXPECT_EQ(collected.level, u.level);
        EXPECT_EQ(collected.stats[Stat::Sense].growthBonus, u.stats[Stat::Sense].growthBonus);
        EXPECT_EQ(collected.skillSlots[0].runtimeExtra, u.skillSlots[0].runtimeExtra);
        EXPECT_EQ(collected.skillSlots[0].skillProgress, u.skillSlots[0].skillProgress);
        if (k.cap == k.level) {
            EXPECT_EQ(collected.level, k.cap);
        } else {
            EXPECT_TRUE(collected.skillSlots[0].skillProgress > 1 || collected.skillSlots[0].runtimeExtra > 0)
                << "the equipped skill trains";
        }
        if (k.dropLevel == 40) {
            EXPECT_EQ(collected.level, k.level + 1);
        }
        if (k.autoAssign) {
            EXPECT_GT(collected.stats[Stat::Sense].growthBonus, 0);
        }
    }
}

TEST_F(BattleTest, DefeatedCustomerOutOfStockDropsExperience) {
    shopGoods(3).valid = true;
    shopGoods(3).basePrice = 100;
    game().goods[3].discovered = 1;
    game().goods[3].stock = 0;
    game().stage = 1; // no fluff-balls from drops in stage 1
    int u = unitAt(2, Bumon::Service, 100, 100);
    int e = enemyAt(300, CombatantKind::Customer, 100, 130);
    battle->applyDamage(u, e, 1e6, false);
    EXPECT_TRUE(battle->combatant(e).down);
    EXPECT_EQ(game().killCount, 1);
    ASSERT_GT(battle->liveDrops(), 0);
    for (int i = 0; i < InterfaceBattle::kDrops; ++i)
        if (battle->drop(i).alive) {
            EXPECT_EQ(battle->drop(i).content, Drop::kExperience);
        }
}

TEST_F(BattleTest, HealingNeverPassesTheMaximumAndDownIsFinal) {
    int u = unitAt(2, Bumon::Service, 100, 100);
    Combatant& c = battle->combatant(u);
    c.hitPoints = 90;
    battle->applyDamage(-1, u, -500, false);
    EXPECT_EQ(c.hitPoints, 100);
    EXPECT_EQ(unit(2).hp().current, 100);
    battle->applyDamage(-1, u, 150, false);
    EXPECT_TRUE(c.down);
    EXPECT_EQ(c.downTimer, 30);
    battle->applyDamage(-1, u, -50, false); // a down combatant takes nothing more
    EXPECT_EQ(c.hitPoints, 0);
}

TEST_F(BattleTest, PiercingBulletHitsEachEnemyOncePerLock) {
    shot(90).piercing = true;       // piercing
    shot(90).firesBullets = true;   // fires bullets
    shot(90).pierceCooldown = 1000; // lock
    shot(90).bulletSpeed = 10;      // 3.6 pixels a frame
    int u = unitAt(2, Bumon::Service, 240, 100);
    int e = enemyAt(300, CombatantKind::Customer, 240, 300);
    Combatant& t = battle->combatant(e);
    t.maxHitPoints = 100000;
    t.hitPoints = 100000;
    t.actionTimer = 100000;
    t.decisionTimer = 100000;
    t.speed = 0;
    Combatant& c = battle->combatant(u);
    c.targetId = e;
    c.charge = c.chargeMax = 10000;
    c.decisionTimer = 100000;
    c.reloadLong = 1;
    for (int i = 0; i < 120; ++i) battle->battleStep();
    // Many bullets cross the visitor, but the lock lets only one of them hit it.
    EXPECT_GT(battle->liveBullets(), 0);
    EXPECT_LT(t.hitPoints, 100000);
    const double afterFirst = t.hitPoints;
    for (int i = 0; i < 60; ++i) battle->battleStep();
    EXPECT_EQ(t.hitPoints, afterFirst);
}

// A battle restored from a game state full of nonsense runs without reading outside anything.
TEST_F(BattleTest, CraftedGameStateDoesNotBreakTheBattle) {
    Random::seed(99);
    auto* bytes = reinterpret_cast<unsigned char*>(&game());
    for (size_t i = 0; i < sizeof(GameState); ++i) bytes[i] = static_cast<unsigned char>(Random::R(255));
    for (UnitState& u : game().units) {
        u.fieldState = FieldState::Placed;
        u.bumon = 2 + Random::R(3);
    }
    game().dayPhase = 2;
    game().placementBudget = 1000000;
    stageRow(game().stage >= 0 && game().stage < 30 ? game().stage : 0).valid = true;
    battle->resetField();
    for (UnitState& u : game().units) u.fieldState = FieldState::Placed;
    for (int i = 0; i < 300; ++i) {
        const int mouseX = Random::R(1280);
        const int mouseY = Random::R(720);
        battle->setMouse(mouseX, mouseY);
        battle->fieldCommand(i % 3 == 0 ? 3 : 25 + Random::R(1));
        battle->battleStep();
    }
    // Whatever happened, every combatant on the field is alive and listed in its own cell.
    for (int i = 0; i < battle->activeCount(); ++i) {
        const int id = battle->activeId(i);
        const Combatant& c = battle->combatant(id);
        ASSERT_TRUE(c.alive);
        ASSERT_TRUE(c.inCell);
        const BattleCell& cl = battle->cell(c.cellX, c.cellY);
        bool listed = false;
        for (int t = c.isUnit ? cl.unitHead : cl.enemyHead; t >= 0; t = battle->combatant(t).nextInCell)
            listed = listed || t == id;
        EXPECT_TRUE(listed) << id;
    }
}

// Every roll of a defeat's drops yields something: one fluff-ball at most, and any further roll
// for a fluff-ball becomes an experience drop. With a drop rate of 10 the rolls come in tens (or
// the cap of 64), so drops plus spawned fluff-balls must add up to such a count. A spawned
// fluff-ball flies off at 3, 6, 9 or 12 pixels a frame.
TEST_F(BattleTest, EveryDropRollYieldsSomethingAndSpawnedFluffBallsAreFast) {
    visitorRow(302, CombatantKind::Fluff).visitorDropRate = 1000;
    int defeatsWithAFluffBall = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        battle->resetField();
        const int victim = enemyAt(302, CombatantKind::Fluff, 240, 300, 5);
        const int before = battle->activeCount();
        battle->applyDamage(-1, victim, 1e9, false);
        const int spawned = battle->activeCount() - before;
        ASSERT_LE(spawned, 1);
        const int rolls = battle->liveDrops() + spawned;
        EXPECT_TRUE(rolls % 10 == 0 || rolls == 64) << rolls;
        if (spawned == 1) {
            ++defeatsWithAFluffBall;
            const double speed = battle->combatant(battle->activeId(before)).speed;
            EXPECT_TRUE(speed == 3 || speed == 6 || speed == 9 || speed == 12) << speed;
        }
    }
    EXPECT_GT(defeatsWithAFluffBall, 5);
}

// A purchase's price grows by the collector's effect 136 in percent, fractions included.
TEST_F(BattleTest, PurchaseBonusIsAPercentage) {
    shopGoods(3).valid = true;
    shopGoods(3).basePrice = 100;
    const int32_t bonuses[] = {0, 50, 250};
    const int32_t earned[] = {200, 300, 700};
    for (int i = 0; i < 3; ++i) {
        battle->resetField();
        game().money = 0;
        const int u = unitAt(2, Bumon::Service, 100, 100);
        battle->combatant(u).effects[136] = bonuses[i];
        const int d = battle->makeDrop(110, 110, Drop::kPurchase, 1, 1, 3, 2, 0, 0);
        battle->drop(d).age = 0;
        battle->combatantAction(u);
        EXPECT_EQ(game().money, earned[i]) << bonuses[i];
    }
}

// The enemy skill-effect table is kept by UnitEnemy row; a visitor is made from a UnitChara row
// and has no enemy row, so nothing of that table reaches it.
TEST_F(BattleTest, VisitorsTakeNoEffectsFromTheEnemyTable) {
    sys->save.work.enemyEffects[31][63] = 1; // would halve the power of every hit on it
    sys->save.work.enemyEffects[31][121] = 50;
    const int id = enemyAt(31, CombatantKind::Customer, 200, 200);
    const Combatant& c = battle->combatant(id);
    EXPECT_EQ(c.enemyRow, -1);
    EXPECT_EQ(c.effects[63], 0);
    EXPECT_EQ(c.effects[121], 0);
}

// Movement decisions come every 60 frames, 30 on fast speed. A unit still walking to its cell
// spends 30 of its field timer per decision, which counts them.
TEST_F(BattleTest, MovementDecisionsComeEvery60FramesOr30OnFastSpeed) {
    struct Case {
        int gameSpeed, frames, decisions;
    };
    const Case cases[] = {{1, 181, 4}, {1, 180, 3}, {0, 121, 3}, {2, 181, 7}, {2, 180, 6}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.gameSpeed);
        SCOPED_TRACE(k.frames);
        battle->resetField();
        system().gameSpeed = k.gameSpeed;
        const int u = unitAt(2, Bumon::Service, 100, 100);
        battle->combatant(u).actionTimer = 100000;
        unit(2).fieldTimer = 100000;
        for (int f = 0; f < k.frames; ++f) battle->battleStep();
        EXPECT_EQ((100000 - unit(2).fieldTimer) / 30, k.decisions);
    }
}

// A shooter stands still only to fire at a target; fluff-balls and special visitors with nobody
// to shoot at wander off.
TEST_F(BattleTest, ShootersWithoutATargetStillMove) {
    shot(90).firesBullets = true;
    shot(90).chargeMaximum = 1000; // never runs dry here
    shot(90).longReload = 1000;
    struct Case {
        const char* name;
        int kind;
        bool unitNearby, moves;
    };
    const Case cases[] = {{"fluff-ball alone", CombatantKind::Fluff, false, true},
                          {"special visitor alone", CombatantKind::Special, false, true},
                          {"fluff-ball with a unit to shoot", CombatantKind::Fluff, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        battle->resetField();
        const int e = enemyAt(302 + k.kind, k.kind, 240, 600);
        if (k.unitNearby) {
            const int u = unitAt(2, Bumon::Security, 240, 400);
            battle->combatant(u).actionTimer = 100000;
        }
        const double x = battle->combatant(e).x, y = battle->combatant(e).y;
        for (int f = 0; f < 20; ++f) battle->battleStep();
        const Combatant& c = battle->combatant(e);
        ASSERT_FALSE(c.down);
        EXPECT_EQ(c.x != x || c.y != y, k.moves);
    }
}

// A drop flies off at its full speed until it lands (age 0), then lies there until it is
// collected or the field is reset; one that flies beyond 1280 pixels is gone.
TEST_F(BattleTest, DropsFlyAtFullSpeedThenStayUntilCollected) {
    const double down = std::numbers::pi / 2;
    const int flying = battle->makeDrop(100, 100, Drop::kExperience, 1, 1, -1, 1, down, 3);
    const int leaving = battle->makeDrop(100, 1200, Drop::kExperience, 1, 1, -1, 1, down, 3);
    for (int f = 0; f < 26; ++f) battle->dropStep();
    EXPECT_TRUE(battle->drop(leaving).alive) << "at 1278: still in";
    battle->dropStep();
    EXPECT_FALSE(battle->drop(leaving).alive) << "at 1281: flown out";
    for (int f = 27; f < 40; ++f) battle->dropStep();
    EXPECT_NEAR(battle->drop(flying).y, 220, 1e-6) << "40 frames at 3 pixels";
    EXPECT_NEAR(battle->drop(flying).x, 100, 1e-6);
    EXPECT_EQ(battle->drop(flying).age, 0);
    for (int f = 0; f < 10000; ++f) battle->dropStep();
    EXPECT_TRUE(battle->drop(flying).alive);
    EXPECT_NEAR(battle->drop(flying).y, 220, 1e-6) << "landed";
    EXPECT_EQ(battle->drop(flying).cellY, 4);
    EXPECT_EQ(battle->liveDrops(), 1);
}

// A bullet lands with the stats its shooter had when it fired, whether the shooter has since
// changed, left the field, or had its id handed to a new visitor.
TEST_F(BattleTest, BulletsKeepTheStatsTheyWereFiredWith) {
    shot(90).firesBullets = true;
    shot(90).bulletSpeed = 20; // 7.2 pixels a frame
    shot(90).range = 10000;
    enum class After { Nothing, Stronger, Recalled, IdReused };
    const After cases[] = {After::Nothing, After::Stronger, After::Recalled, After::IdReused};
    for (After after : cases) {
        SCOPED_TRACE(static_cast<int>(after));
        battle->resetField();
        game().unitsChanged = 0;
        const int u = unitAt(2, Bumon::Service, 240, 100);
        const int e = enemyAt(300, CombatantKind::Customer, 240, 500);
        Combatant& t = battle->combatant(e);
        t.maxHitPoints = 100000;
        t.hitPoints = 100000;
        t.speed = 0;
        t.actionTimer = 100000;
        Combatant& a = battle->combatant(u);
        a.attackCustomer = 50; // against guard 0: 50 a hit
        a.critBonus = 0;
        a.targetId = e;
        a.charge = a.chargeMax = 10000;
        battle->combatantAction(u);
        ASSERT_EQ(battle->liveBullets(), 1);
        a.actionTimer = 100000;
        a.decisionTimer = 100000;
        if (after == After::Stronger) a.attackCustomer = 5000;
        if (after == After::Recalled || after == After::IdReused) battle->recallUnit(2);
        if (after == After::IdReused) {
            battle->battleStep(); // the recalled combatant's id goes back to the pool
            int id = -1;
            for (int i = 0; i < InterfaceBattle::kCombatants && id != u; ++i) id = battle->queueEnemy(300, 1);
            ASSERT_EQ(id, u);
            battle->enterCombatant(id);
            battle->placeAt(id, 500, 1300);
            battle->combatant(id).attackCustomer = battle->combatant(id).attackThief = 5000;
        }
        for (int f = 0; f < 90 && battle->liveBullets() > 0; ++f) battle->bulletStep();
        EXPECT_EQ(battle->liveBullets(), 0);
        EXPECT_EQ(t.hitPoints, 100000 - 50);
    }
}

// A skill, level or stat change of a unit on the field (recalculation raises unitsChanged) is in
// its combatant from the next frame, not from the next recount.
TEST_F(BattleTest, UnitChangesReachTheFieldAtOnce) {
    const int u = unitAt(2, Bumon::Service, 100, 100);
    game().unitsChanged = 0;
    battle->battleStep();
    EXPECT_EQ(battle->combatant(u).attackCustomer, 80); // (S6 + S3) x 2
    unit(2).stats[6].total = 100;
    battle->battleStep();
    EXPECT_EQ(battle->combatant(u).attackCustomer, 80) << "nothing said the unit changed";
    game().unitsChanged = 1;
    battle->battleStep();
    EXPECT_EQ(battle->combatant(u).attackCustomer, 240);
    EXPECT_EQ(game().unitsChanged, 0);
}

// The cell reset clears the crowd values; with its companion byte set the units' side of every
// cell is left at 1.0.
TEST_F(BattleTest, CellResetCanLeaveTheUnitsCrowdAtOne) {
    for (int lift : {0, 1}) {
        battle->resetField();
        battle->cell(3, 3).unitCrowd = 0.45;
        battle->cell(3, 3).enemyCrowd = 0.3;
        battle->cell(3, 3).dirty = 1;
        game().cellReset = 1;
        game().cellResetUnitCrowd = static_cast<uint8_t>(lift);
        game().dayClockAtRefresh = game().dayClock + 2; // a recount this step
        battle->battleStep();
        EXPECT_EQ(game().cellReset, 0);
        for (int row = 0; row < Field::kRows; ++row)
            for (int col = 0; col < Field::kColumns; ++col) {
                ASSERT_EQ(battle->cell(col, row).unitCrowd, lift ? 1.0 : 0.0) << col << " " << row;
                ASSERT_EQ(battle->cell(col, row).enemyCrowd, 0.0);
                ASSERT_EQ(battle->cell(col, row).dirty, 0);
            }
    }
}

// Two draws that meet in one formula are taken in the rule's order, the first for the term
// written first: a replay must not depend on how a compiler orders operands.
TEST_F(BattleTest, RandomDrawsComeInTheRulesOrder) {
    visitorRow(300, CombatantKind::Customer);
    game().stage = 4; // entries shift along the row axis by up to u = 537
    // An entering visitor: x = 50 + R(478), then y = R(u) - R(u).
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::seed(seed);
        const int x = Random::R(478), ahead = Random::R(537), back = Random::R(537);
        const int id = battle->queueEnemy(300, 1);
        Random::seed(seed);
        battle->enterCombatant(id);
        EXPECT_EQ(battle->combatant(id).x, std::min(50 + x, 527));
        EXPECT_EQ(battle->combatant(id).y, std::max(0, ahead - back));
    }
    // A damage number: shifted across by the first draw, down by the second.
    const int e = enemyAt(300, CombatantKind::Customer, 200, 300);
    battle->combatant(e).maxHitPoints = 1000;
    battle->combatant(e).hitPoints = 1000;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        Random::seed(seed);
        const int across = Random::R(40) - 20, down = Random::R(40) - 20;
        Random::seed(seed);
        battle->applyDamage(-1, e, 1, false);
        const SceneGadgetDamage::Entry& n = sys->scene.sceneGadget().damage.entries().back();
        EXPECT_EQ(n.x, InterfaceBattle::screenX(300) + across);
        EXPECT_EQ(n.y, InterfaceBattle::screenY(200) + down);
    }
}

namespace {

struct DayResult {
    uint64_t digest;
    int32_t kills;
    int32_t money;
};

// A whole business day (99 ticks of 60 frames) from a seed, on fresh systems.
DayResult playDay(uint32_t seed) {
    auto sys = std::make_unique<GameSystems>();
    applySystemDefaults(sys->save.system);
    resetGameState(sys->save.game);
    sys->gadget.bindAll(&sys->tables, &sys->save);
    auto battle = std::make_unique<InterfaceBattle>();
    battle->bindContext(nullptr, &sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                        &sys->sound, &sys->save, &sys->scene.params(), &sys->tables);
    BattleScenario::startDay(*sys, *battle, seed, 800, 24);
    for (int n = 0; n < 99 * 60; ++n) BattleScenario::frame(*sys, *battle, n);
    return {battle->fieldDigest(), sys->save.game.killCount, sys->save.game.money};
}

} // namespace

TEST(BattleReplay, SameSeedAndPlacementsGiveTheSameDay) {
    const DayResult first = playDay(2024);
    const DayResult again = playDay(2024);
    EXPECT_EQ(first.digest, again.digest);
    EXPECT_EQ(first.kills, again.kills);
    EXPECT_GT(first.kills, 50); // the day really was fought
    EXPECT_NE(playDay(2025).digest, first.digest);
}
