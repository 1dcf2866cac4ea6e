/*
 * Tests the player's money and debt rules, a unit's work power by row, department and level, and
 * the clamping done when departments are refreshed. It also checks what newGame and refreshAll set
 * up. Each fixture starts from UnitModelFixture with departments reset, builds characters, units,
 * goods and shop rows by hand, calls the player and then reads the save state directly. The last
 * test runs a new game and ten refreshes over the built-in content found on disk, and skips when
 * that content is absent.
 */
#include "platform/FileStore.h"
#include "save/records/FieldState.h"
#include "support/UnitModelFixture.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

class PlayerTest : public UnitModelFixture {
  protected:
    void SetUp() override {
        UnitModelFixture::SetUp();
        // Departments start from their reset values, so each test sets only the fields it checks.
        player->resetBumons();
    }
};

TEST_F(PlayerTest, MoneyBelowZeroTurnsIntoDebt) {
    struct Case {
        int32_t money, debt, amount, moneyAfter, debtAfter;
    } cases[] = {
        {1000, 0, 500, 1500, 0},
        {1000, 0, -1500, 0, 500},
        {100, 50, -100, 0, 50},
        {50, 10000, -50, 0, 10000},
        {999999000, 0, 5000, 999999999, 0},
        {0, 999999990, -100, 0, 999999999},
        {0, 0, INT_MIN, 0, 999999999},
        {10, 20, 0, 10, 20},
    };
    // All cases share one game, so each sets both money and debt first. The table shows several
    // rules. Money and debt are each capped at 999999999. A loss larger than the money moves the
    // remainder to debt: 1000 − 1500 leaves 0 and a debt of 500. A loss that brings money exactly
    // to 0 adds no debt. INT_MIN reaches the debt cap instead of overflowing.
    for (const Case& c : cases) {
        game().money = c.money;
        game().debt = c.debt;
        player->addMoney(c.amount);
        EXPECT_EQ(game().money, c.moneyAfter) << c.money << " + " << c.amount;
        EXPECT_EQ(game().debt, c.debtAfter) << c.money << " + " << c.amount;
    }
}

TEST_F(PlayerTest, WorkPowerByLevelDepartmentAndCharacter) {
    struct Case {
        int row;
        double workRate;
        int32_t bumon, level, efficiency, effect130, power;
    } cases[] = {
        {20, 1.0, 3, 1, 100, 0, 84},   {20, 1.0, 3, 11, 100, 0, 84}, {20, 1.0, 3, 12, 100, 0, 168},
        {20, 1.0, 3, 20, 100, 0, 840}, {20, 1.0, 10, 30, 100, 0, 0}, {20, 1.0, 11, 1, 100, 0, 252},
        {20, 1.0, 11, 5, 10, 0, 252},  {20, 1.0, 0, 1, 100, 0, 84},  {20, 1.0, 1, 1, 50, 0, 31},
        {20, 1.5, 3, 1, 100, 0, 126},  {20, 1.0, 3, 1, 100, 50, 42}, {7, 1.0, 3, 20, 100, 0, 0},
        {37, 1.0, 3, 20, 100, 0, 0},   {59, 1.5, 6, 1, 100, 0, 56},  {99, 3.0, 3, 1, 100, 0, 21},
        {100, 1.0, 3, 12, 100, 0, 42},
    };
    // For row 20 in department 3, the table expects 84 at levels 1 and 11, twice that at level 12
    // and ten times that at level 20. A 1.5 work rate gives 126, and an effect of 50 in column 130
    // halves the result to 42. Department 11 gives 252 at any level, and department 10 gives 0.
    for (const Case& c : cases) {
        makeChara(c.row).workRate = c.workRate;
        UnitState& u = unit(c.row);
        u.charaRow = c.row;
        u.bumon = c.bumon;
        u.level = c.level;
        // Only departments 1 to 9 get an efficiency written, so the efficiency column has no
        // effect for the other departments.
        if (c.bumon >= 1 && c.bumon <= 9) bumon(c.bumon).efficiency = c.efficiency;
        sys->save.work.skillEffects[c.row][130] = c.effect130;
        EXPECT_EQ(player->workPower(c.row), c.power)
            << "row " << c.row << " department " << c.bumon << " level " << c.level;
        // Without this reset, the case that sets department 1 to 50 would leave it lowered for
        // later cases. The cases for departments 3 and 6 always write 100 themselves.
        bumon(1).efficiency = 100;
    }
    // Computing work power is expected to mark passive skill 130 as seen at work. Row 150 is
    // expected to give no power.
    EXPECT_TRUE(sys->tables.unitSkillPassive[130].seenAtWork);
    EXPECT_EQ(player->workPower(150), 0);
}

TEST_F(PlayerTest, DepartmentRefreshClampsTheInvestmentsAndSumsWorkPower) {
    // Every investment starts outside its range so the clamps show. Efficiency 10 rises to 50 and
    // 400 falls to 300. The level cap 1000 falls to 999 and 5 rises to 20. Growth rate, ginou
    // rate, ginou limit, level and slot limit drop to 400, 50, 11, 200 and 10.
    BumonState& b = bumon(3);
    b.efficiency = 10;
    b.levelCap = 1000;
    b.growthRate = 500;
    b.ginouRate = 60;
    b.ginouLimit = 12;
    b.level = 250;
    b.slotLimit = 12;
    // The members sit in slots 0 and 4 with empty slots between them, and both are still summed
    // into the work power.
    b.members[0] = 20;
    b.members[4] = 21;
    for (int id : {20, 21}) {
        makeChara(id);
        unit(id).charaRow = id;
        unit(id).bumon = 3;
        unit(id).level = 1;
    }
    bumon(4).efficiency = 400;
    bumon(4).levelCap = 5;
    // Cleared so the test can see the refresh set it to 1.
    game().unitsChanged = 0;
    player->refreshBumons();
    EXPECT_EQ(b.efficiency, 50);
    EXPECT_EQ(b.levelCap, 999);
    EXPECT_EQ(b.growthRate, 400);
    EXPECT_EQ(b.ginouRate, 50);
    EXPECT_EQ(b.ginouLimit, 11);
    EXPECT_EQ(b.level, 200);
    EXPECT_EQ(b.slotLimit, 10);
    EXPECT_EQ(b.workPower, 2 * 42) << "two members at half efficiency";
    EXPECT_EQ(bumon(4).efficiency, 300);
    EXPECT_EQ(bumon(4).levelCap, 20);
    EXPECT_EQ(game().unitsChanged, 1);
}

// A small world: a few characters, two goods of rank 0, a loan and a renovation row and one
// purchasing destination.
class NewGameTest : public PlayerTest {
  protected:
    // Characters 59, 60 and 61 are expected in department 10 after the first refresh. Placement
    // cost is 10 plus the id, so unit 60 costs 70.
    void SetUp() override {
        PlayerTest::SetUp();
        for (int id : {1, 2, 3, 59, 60, 61}) {
            UnitCharaRecord& c = makeChara(id);
            c.growthRateStat7 = 40;
            c.techniqueBases[7] = 2; // purchasing technique
            c.placementCost = 10 + id;
        }
        // Rows 1 and 2 are rank 0 and are expected to be stocked to 20 and discovered by newGame.
        // Row 3 is rank 2 and stays empty and undiscovered.
        for (int row : {1, 2, 3}) {
            shopGoods(row).valid = true;
            shopGoods(row).category = row == 2 ? 5 : 1;
            shopGoods(row).rank = row == 3 ? 2 : 0;
        }
        // Row 7 is kind 3, the loan row the new game opens. Row 8 is a kind 1 renovation of
        // department 1 and stays shut until that department's menu flag is set.
        shopBuy(7).kind = 3;
        shopBuy(8).kind = 1;
        shopBuy(8).department = 1;
        shopBuy(8).name = "Oven";
        // The destination needs rank 2, so it is still locked after the first refresh.
        shopSiire(1).valid = true;
        shopSiire(1).requiredRank = 2;
        shopSiire(1).name = "Market";

        // Left-overs of an earlier game.
        game().money = 5;
        game().setFlag(GameFlag::ScreenEntered, true);
        game().goods[3] = {0, 1, {}, 4, 0, 0};
        game().materials[9].count = 12;
        game().shopBuyOpen[8] = 1;
        sys->save.work.enemyEffectsFilled = 1;
        // Unit 2 is expected to come back at level 1 with 56 current HP.
        unit(2).bumon = 3;
        unit(2).level = 70;
    }
};

TEST_F(NewGameTest, ANewGameThenTheFirstRefresh) {
    player->newGame();
    const GameState& g = game();
    EXPECT_EQ(g.money, 1000);
    EXPECT_FALSE(g.flag(GameFlag::ScreenEntered));
    EXPECT_EQ(sys->save.work.enemyEffectsFilled, 0);
    for (const BumonState& b : g.bumons) {
        EXPECT_EQ(b.slotLimit, 2);
        EXPECT_EQ(b.levelCap, 20);
        EXPECT_EQ(b.growthRate, 100);
        EXPECT_EQ(b.ginouLimit, 2);
        EXPECT_EQ(b.ginouRate, 5);
        EXPECT_EQ(b.efficiency, 100);
        EXPECT_EQ(b.turnValues[5], 1);
        EXPECT_EQ(b.otherValues[2], 100);
        EXPECT_EQ(b.otherValues[6], 100);
    }
    EXPECT_EQ(g.units[2].level, 1) << "created afresh";
    EXPECT_EQ(g.units[2].hp().current, 56);
    EXPECT_EQ(g.goods[1].stock, 20);
    EXPECT_EQ(g.goods[2].stock, 20);
    EXPECT_EQ(g.goods[1].discovered, 1);
    EXPECT_EQ(g.goods[3].stock, 0);
    EXPECT_EQ(g.goods[3].discovered, 0);
    EXPECT_EQ(g.materials[9].count, 0);
    EXPECT_EQ(g.foodStock, 20);
    EXPECT_EQ(g.goodsStock, 20);
    EXPECT_EQ(g.shopBuyOpen[7], 1) << "the loan row";
    EXPECT_EQ(g.shopBuyOpen[8], 0) << "its department menu is still locked";
    EXPECT_EQ(system().byteAt(27829), 1) << "the first destination switched on";

    // These carried values are expected to take effect through refreshAll: department 3 reaches
    // level 40 and goods 3 becomes discovered. Goods 1, discovered in this game, is written back
    // into the carried flags.
    system().carriedValues[2] = 40; // a department level from an earlier game
    system().carriedFlagsB[3] = 1;  // a goods discovered in an earlier game
    player->refreshAll();
    // Units 59 to 61 go to department 10. Every other unit ends up with department 0 or 11.
    for (int u = 1; u < 150; ++u) {
        int32_t b = g.units[u].bumon;
        if (u == 59 || u == 60 || u == 61) {
            EXPECT_EQ(b, 10) << u;
        } else {
            EXPECT_TRUE(b == 0 || b == 11) << u;
        }
    }
    EXPECT_TRUE(g.flag(GameFlag::ReportTab) && g.flag(GameFlag::OrdersTab) && g.flag(GameFlag::InvestTab));
    EXPECT_FALSE(g.flag(GameFlag::SupportTab) || g.flag(GameFlag::ItemsTab));
    EXPECT_EQ(g.bumons[2].level, 40);
    EXPECT_EQ(g.goods[3].discovered, 1);
    EXPECT_EQ(system().carriedFlagsB[1], 1) << "merged both ways";
    // After the first refresh the placement budget is expected to be 100 with no unit on the
    // field.
    EXPECT_EQ(g.placementBudget, 100);
    EXPECT_EQ(g.siire[1].unlocked, 0);
    EXPECT_EQ(system().byteAt(27829), 0) << "a locked destination is switched off";
    EXPECT_TRUE(popups().empty());
}

TEST_F(NewGameTest, LaterRefreshesOpenMenusDestinationsRenovationsAndCountTheField) {
    player->newGame();
    GameState& g = game();
    // Seen events, an open department menu, an owned renovation and stage 8 together are expected
    // to open the support and item tabs, unlock the destination and reopen row 8.
    g.eventSeen[154] = 1;
    g.eventSeen[246] = 1;
    g.eventSeen[451] = 1;
    g.setFlag(GameFlag::bumonMenu(1), true);
    g.shopBuyOwned[8] = 1;
    g.stage = 8;
    g.units[60].bumon = 2;
    g.units[60].fieldState = FieldState::OnField;
    g.units[61].bumon = 9;
    g.units[61].fieldState = FieldState::OnField; // not a fighting department
    player->refreshAll();
    EXPECT_TRUE(g.flag(GameFlag::SupportTab) && g.flag(GameFlag::ItemsTab));
    EXPECT_EQ(g.hireEventSeen[1], 1);
    EXPECT_EQ(g.hireEventSeen[0], 0);
    EXPECT_EQ(g.siire[1].unlocked, 1);
    EXPECT_EQ(g.shopBuyOpen[8], 1);
    EXPECT_EQ(g.bumons[1].slotLimit, 3) << "one owned renovation";
    // The budget is 150 less 70, the placement cost of unit 60 alone. Unit 61 is also on the
    // field, but its department is not counted.
    EXPECT_EQ(g.placementBudget, 150 - 70);
    // One popup is expected per newly opened item, naming the destination and the renovation from
    // SetUp.
    EXPECT_TEXTS(popups(), "仕入れ先が解放されました！<br>【Market】", "改装内容が増えました！<br>【Oven】");

    // Clearing the notices lets the second refresh show that opened items raise no popup again.
    clearNotices();
    player->refreshAll();
    EXPECT_TRUE(popups().empty()) << "nothing new";

    // A bought renovation stays built when its row closes again (here its department's menu).
    g.setFlag(GameFlag::bumonMenu(1), false);
    player->refreshAll();
    EXPECT_EQ(g.shopBuyOpen[8], 0);
    EXPECT_EQ(g.bumons[1].slotLimit, 3);
}

// The game's own content, when the content build has made it next to the tests (or where
// NUBERUKA_CONTENT_DATA points).
TEST(PlayerContentRun, NewGameAndTenRefreshesOverTheBuiltInContent) {
    // readlink adds no terminating zero, so the buffer starts zeroed and one byte is kept free.
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    // The data folder is looked for next to the parent of the executable's folder, and the
    // environment variable overrides that location.
    std::filesystem::path dataRoot = std::filesystem::path(self).parent_path().parent_path() / "data";
    if (const char* elsewhere = std::getenv("NUBERUKA_CONTENT_DATA")) dataRoot = elsewhere;
    FileStore data(dataRoot.string());
    // A negative size means the file is missing, and the run is skipped rather than failed.
    if (data.fileSize("Data\\gadget\\UnitChara.txt") < 0)
        GTEST_SKIP() << "no built-in content in " << dataRoot;

    // Systems are built in the game's order: defaults first, then tables loaded from the data,
    // then the gadget bound to tables and save, and finally the player bound to them all.
    auto sys = std::make_unique<GameSystems>();
    applySystemDefaults(sys->save.system);
    sys->tables.loadAllTables(data);
    sys->gadget.bindAll(&sys->tables, &sys->save);
    auto playerObject = std::make_unique<InterfacePlayer>();
    InterfacePlayer& player = *playerObject;
    player.bindContext(nullptr, &sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                       &sys->sound, &sys->save, &sys->scene.params(), &sys->tables);
    // A fixed seed makes the ten turns run the same way each time.
    Random::seed(5);
    player.newGame();
    // Every turn checks these invariants. Units 59 to 61 stay in department 10 when their
    // characters exist. Each stat of a valid unit keeps 0 ≤ current ≤ total. Free capacity stays
    // non-negative, money stays 1000, food stock stays at most 999 and slot limits stay at most
    // 10.
    for (int turn = 0; turn < 10; ++turn) {
        player.refreshAll();
        const GameState& g = sys->save.game;
        for (int u : {59, 60, 61})
            if (sys->tables.unitChara[u].valid) {
                EXPECT_EQ(g.units[u].bumon, 10) << u;
            }
        for (int u = 1; u < 150; ++u) {
            const UnitState& unit = g.units[u];
            if (!sys->tables.unitChara[u].valid) continue;
            for (const StatEntry& e : unit.stats) {
                EXPECT_GE(e.total, 0) << u;
                EXPECT_GE(e.current, 0) << u;
                EXPECT_LE(e.current, e.total) << u;
            }
            EXPECT_GE(unit.freeCapacity, 0) << u;
        }
        EXPECT_EQ(g.money, 1000);
        EXPECT_LE(g.foodStock, 999);
        for (const BumonState& b : g.bumons) EXPECT_LE(b.slotLimit, 10);
    }
}

} // namespace
