#include "app/GameSystems.h"
#include "data/GadgetTableSet.h"
#include "platform/FileStore.h"
#include "platform/Random.h"
#include "save/GameState.h"
#include "save/SystemSave.h"
#include "save/records/FieldState.h"
#include "sim/battle/BattleRecords.h"
#include "sim/battle/InterfaceBattle.h"
#include "support/BattleScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

// The content pack as the build made it, played on the battle: a first day of stage 1 draws its
// visitors from the shipped rows that the shop's reputation allows, the shipped shots fire, and the
// effects of a day with every shop-wide effect running at once stay inside the particle pools and leave
// with their effects. Skipped where no pack is built (the sanitizer configuration).
namespace {

const std::string kBuiltData = NUBERUKA_BUILT_DATA;

class ShippedContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(kBuiltData + "/Data/gadget/Stage.txt"))
            GTEST_SKIP() << "no built content pack";
        sys = std::make_unique<GameSystems>();
        FileStore data(kBuiltData);
        sys->tables.loadAllTables(data);
        applySystemDefaults(sys->save.system);
        resetGameState(sys->save.game);
        sys->gadget.bindAll(&sys->tables, &sys->save);
        battle = std::make_unique<InterfaceBattle>();
        battle->bindContext(nullptr, &sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                            &sys->sound, &sys->save, &sys->scene.params(), &sys->tables);
    }

    // The first day of stage 1 as the turn cycle sets it up, with six of the test's units placed.
    void openFirstDay() {
        Random::seed(11);
        GameState& g = sys->save.game;
        const StageRecord& stage = sys->tables.stage[1];
        ASSERT_TRUE(stage.valid);
        g.stage = 1;
        g.turnsLeft = stage.turnCount - 1;
        // Fewer customers than the day's waves bring, so that thieves follow once they are gone (the turn
        // cycle itself sends no thieves).
        g.customersToday = 40;
        g.thievesToday = 12;
        g.dayClock = g.dayClockAtRefresh = 99;
        g.dayPhase = 2;
        g.reputationLevel = 1;
        g.money = 100000;
        g.placementBudget = 100000;
        g.shopOpened = 1;
        g.autoDispatchMode = 2;
        BattleScenario::hireUnits(*sys, 6);
        battle->resetField();
        for (int u = 1; u <= 6; ++u) g.units[u].fieldState = FieldState::Placed;
    }

    std::unique_ptr<GameSystems> sys;
    std::unique_ptr<InterfaceBattle> battle;
};

} // namespace

TEST_F(ShippedContentTest, FirstDayDrawsShippedVisitorsAndTheirShotsFire) {
    openFirstDay();
    std::map<int, int> visitorRows; // row → the shop's reputation when it was first seen
    int mostBullets = 0;
    for (int n = 0; n < 99 * 60; ++n) {
        BattleScenario::frame(*sys, *battle, n);
        for (int i = 0; i < battle->activeCount(); ++i) {
            const Combatant& c = battle->combatant(battle->activeId(i));
            if (c.alive && !c.isUnit) visitorRows.emplace(c.charaRow, sys->save.game.reputationLevel);
        }
        mostBullets = std::max(mostBullets, battle->liveBullets());
    }
    bool sawCustomer = false, sawThief = false;
    for (const auto& [row, reputation] : visitorRows) {
        const UnitCharaRecord& r = sys->tables.unitChara[static_cast<size_t>(row)];
        SCOPED_TRACE(row);
        ASSERT_TRUE(r.valid);
        const int kind = r.techniqueBases[kVisitorKindSlot];
        EXPECT_TRUE(kind == 1 || kind == 2 || kind == 3);
        if (kind != 3) { // fluff-balls come from served visitors
            EXPECT_LE(std::max(1, r.minReputation), reputation);
        }
        sawCustomer = sawCustomer || kind == 1;
        sawThief = sawThief || kind == 2;
        const int dot = sys->tables.eventChara[static_cast<size_t>(row)].dotSprite;
        EXPECT_TRUE(sys->tables.imageCharaDot[static_cast<size_t>(dot)].valid);
    }
    EXPECT_TRUE(sawCustomer);
    EXPECT_TRUE(sawThief);
    EXPECT_GE(visitorRows.size(), 3u); // the lottery picks among several rows, not only the fallback
    EXPECT_GT(mostBullets, 0);
    EXPECT_GT(sys->save.game.killCount, 20);
}

TEST_F(ShippedContentTest, EveryShopWideEffectAtOnceStaysInsideThePoolsAndEnds) {
    openFirstDay();
    GameState& g = sys->save.game;
    InterfaceEffect& fx = battle->direct.effect;
    int mostParticles = 0, mostEmitters = 0;
    for (int n = 0; n < 1200; ++n) {
        if (n == 300) {
            g.healEffect = 60;
            g.boostEffect = 600;
            g.blastEffect = 180;
            g.curseEffect = 30;
            g.poisonEffect = 120;
            g.skillDamageEffect = 120;
            g.rivalEffect = 149;
        }
        BattleScenario::frame(*sys, *battle, n);
        fx.update();
        mostParticles = std::max(mostParticles, fx.liveParticles());
        mostEmitters = std::max(mostEmitters, fx.liveEmitters());
    }
    EXPECT_GT(mostParticles, 200); // the screen effects really spawn
    EXPECT_LT(mostParticles, InterfaceEffect::kParticles);
    EXPECT_LT(mostEmitters, InterfaceEffect::kEmitters);
    // Without further battle frames every effect runs out and takes its particles with it.
    for (int n = 0; n < 300; ++n) fx.update();
    EXPECT_EQ(fx.liveParticles(), 0);
    EXPECT_EQ(fx.liveEmitters(), 0);
}

namespace {

// Every unit the roster can offer in any stage, with every condition met at once, is a unit the
// pages can show: a valid row, a name and a sprite. What the content leaves out is not offered.
TEST_F(ShippedContentTest, EveryUnitOfferedInAnyStageHasANameAndASprite) {
    GameState& g = sys->save.game;
    InterfaceUnitShop& shop = battle->unitShop;
    for (int stage = 1; stage <= 12; ++stage) {
        resetGameState(g);
        g.stage = stage;
        std::fill(std::begin(g.eventSeen), std::end(g.eventSeen), 1);
        std::fill(std::begin(g.shopBuyOwned), std::end(g.shopBuyOwned), 1);
        shop.refreshRoster();
        int offered = 0, hired = 0;
        for (int u = 1; u < UnitState::kUnitCount; ++u) {
            const int b = g.units[u].bumon;
            if (b != Bumon::Offered && !Bumon::isHired(b)) continue;
            (b == Bumon::Offered ? offered : hired) += 1;
            EXPECT_TRUE(shop.unitHasContent(u)) << "stage " << stage << ": unit " << u;
            const EventCharaRecord& chara = sys->tables.eventChara[static_cast<size_t>(u)];
            EXPECT_TRUE(sys->tables.imageCharaDot[static_cast<size_t>(chara.dotSprite)].valid)
                << "stage " << stage << ": unit " << u << " has no dot sheet";
        }
        EXPECT_GT(offered, 0) << "stage " << stage;
        EXPECT_GT(hired, 0) << "stage " << stage << ": the starting units";
    }
}

} // namespace
