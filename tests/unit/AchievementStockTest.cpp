/*
 * Tests the achievement checks, turn tips and stock interface on a shared turn-cycle fixture. Each
 * test fills table rows and game or system state by hand, calls the interface, then reads back
 * unlock flags, popups, save requests and stock numbers. checkAchievements returns only the rows
 * it newly unlocks, so a repeat call with nothing changed returns 0, and several unlocks in one
 * call ask for a single system save.
 */
#include "platform/FileStore.h"
#include "save/SaveStore.h"
#include "sim/battle/InterfaceBattle.h"
#include "sim/economy/InterfaceStock.h"
#include "support/TempFolder.h"
#include "support/TurnCycleFixture.h"

namespace {

class AchievementTest : public TurnCycleFixture {
  protected:
    InterfaceAchievement& achievements() { return cycle->achievements; }

    // Fills history row i as a valid achievement with the given kind, threshold and price bonus,
    // and returns it so a test can set one more field, as row(15, ...).requiredEvent does.
    AchivementHistoryRecord& row(int i, int kind, int threshold, int bonus = 0) {
        AchivementHistoryRecord& r = history(i);
        r.valid = true;
        r.index = i;
        r.conditionKind = kind;
        r.threshold = threshold;
        r.priceBonus = bonus;
        r.text = "unlocked " + std::to_string(i);
        return r;
    }
};

TEST_F(AchievementTest, ConditionsByKind) {
    row(10, 1, 2);                     // materials discovered
    row(11, 2, 1);                     // goods discovered
    row(12, 3, 1);                     // support rows owned
    row(13, 4, 3);                     // units in a department or on standby
    row(14, 5, 300);                   // skills discovered: more than 100 is enough
    row(15, 6, 0).requiredEvent = 88;  // event seen
    row(16, 7, 0).requiredShopBuy = 9; // a given row owned
    row(17, 9, 0);                     // unknown kind: never
    row(101, 0, 0);                    // the debt rows whatever their kind
    row(102, 0, 0);
    game().materials[4].discovered = 1;
    game().goods[2].discovered = 1;
    game().shopBuyOwned[7] = 1;
    unit(1).bumon = 10;
    unit(2).bumon = 3;
    unit(3).bumon = 11; // offered: not counted
    for (int k = 1; k <= 100; ++k) system().carriedFlagsA[k] = 1;
    game().debt = 9999999;
    // Goods 1 of 1 and purchases 1 of 1 pass; materials 1 of 2, units 2 of 3 (bumon 11 is
    // skipped), 100 skills, an unseen event, an unowned row 9 and debt 9,999,999 all fall short.
    EXPECT_EQ(achievements().checkAchievements(), 2); // goods and purchases
    EXPECT_TRUE(system().historyUnlocked[11] && system().historyUnlocked[12]);
    EXPECT_FALSE(system().historyUnlocked[10] || system().historyUnlocked[13] ||
                 system().historyUnlocked[14]);

    game().materials[5].discovered = 1;
    unit(4).bumon = 1;
    system().carriedFlagsA[101] = 1; // 101 skills
    see({88});
    game().shopBuyOwned[9] = 1;
    game().debt = 10000000;
    // Each short count is now met: materials 2, units 3, 101 skills, event 88, row 9, debt
    // 10,000,000 for row 101; rows 11 and 12 are not counted again, so the result is 6.
    EXPECT_EQ(achievements().checkAchievements(), 6);
    for (int r : {10, 13, 14, 15, 16, 101}) EXPECT_EQ(system().historyUnlocked[r], 1) << r;
    EXPECT_EQ(system().historyUnlocked[17], 0);
    EXPECT_EQ(system().historyUnlocked[102], 0);
    // Row 102 needs more debt: 10,000,000 did not unlock it, 100,000,000 does.
    game().debt = 100000000;
    EXPECT_EQ(achievements().checkAchievements(), 1);
    EXPECT_EQ(system().historyUnlocked[102], 1);
}

TEST_F(AchievementTest, SeveralUnlocksWriteTheSystemSaveOnce) {
    // Kind 2 with threshold 0 is met with no goods found, so rows 0 to 2 unlock at once and the
    // bonus adds 10 + 5 = 15; row 3 needs 5.
    row(0, 2, 0, 50); // row 0's bonus never counts
    row(1, 2, 0, 10);
    row(2, 2, 0, 5);
    row(3, 2, 5, 7); // not reached
    EXPECT_EQ(achievements().checkAchievements(), 3);
    // Three unlocks in one call ask for one system save; the second call finds nothing new and
    // asks for none.
    EXPECT_EQ(saveRequests(), 1);
    EXPECT_EQ(popups().size(), 3u);
    EXPECT_EQ(game().priceBonus, 15);
    EXPECT_EQ(achievements().checkAchievements(), 0);
    EXPECT_EQ(saveRequests(), 1);
}

TEST_F(AchievementTest, UnlocksSurviveANewGameThroughTheSystemSave) {
    TempFolder temp;
    FileStore folder(temp.path());
    // The store is given to the auto-saver so that unlocking really writes the system save into
    // the temporary folder.
    SaveStore store(sys->save, folder);
    sys->scene.sceneGadget().autoSaver.setStore(&store);
    row(101, 0, 0, 20);
    game().debt = 10000000;
    EXPECT_EQ(achievements().checkAchievements(), 1); // writes savesys.dat

    // Wiping the unlock flags in memory shows that the loaded file, not leftover state, brings row
    // 101 back; newGame then resets the debt to 0.
    std::fill(std::begin(system().historyUnlocked), std::end(system().historyUnlocked), 0);
    ASSERT_TRUE(store.loadSystem());
    player->newGame();
    EXPECT_EQ(game().debt, 0);
    clearNotices();
    // Row 101 is already unlocked, so it is neither counted nor shown again, yet its bonus of 20
    // is in the new game's price bonus.
    EXPECT_EQ(achievements().checkAchievements(), 0); // nothing new, nothing announced
    EXPECT_EQ(system().historyUnlocked[101], 1);
    EXPECT_EQ(game().priceBonus, 20);
    EXPECT_TRUE(popups().empty());
}

TEST_F(AchievementTest, TipsShowOnceAndUnlockTheirMemo) {
    for (int t : {3, 4, 8, 10}) {
        AchivementTipsRecord& tip = const_cast<AchivementTipsRecord&>(sys->tables.achivementTips[t]);
        tip.valid = true;
        tip.text = "tip " + std::to_string(t);
    }
    achievements().showTurnTips();
    EXPECT_TEXTS(popups(), "tip 4", "tip 3"); // 5, 6 and 7 have no text but count as shown
    EXPECT_EQ(game().tipShown[5], 1);
    EXPECT_TRUE(game().flag(GameFlag::memoUnlock(3)));
    EXPECT_EQ(game().tipShown[8], 0); // locked until event 451 has been seen
    clearNotices();
    game().hireEventSeen[1] = 1; // 451 → tip 8
    achievements().showTurnTips();
    // The second call shows nothing, since tip 8 is already marked shown.
    achievements().showTurnTips();
    EXPECT_TEXTS(popups(), "tip 8");
    // Indexes -1 and kTips lie outside the tips; these calls are only run, with nothing checked.
    achievements().showTipOnce(-1);
    achievements().showTipOnce(GameState::kTips);
}

class StockTest : public TurnCycleFixture {
  protected:
    void SetUp() override {
        TurnCycleFixture::SetUp();
        bind(stock);
    }
    InterfaceStock stock;
};

TEST_F(StockTest, PurchasesTakeFromTheStockOnly) {
    game().goods[4].stock = 1;
    EXPECT_TRUE(stock.takeForPurchase(4));
    EXPECT_EQ(game().goods[4].stock, 0);
    EXPECT_FALSE(stock.takeForPurchase(4)); // ran out in the same frame: an experience drop
    EXPECT_FALSE(stock.takeForPurchase(-1));
    EXPECT_FALSE(stock.takeForPurchase(GameState::kGoods));
}

TEST_F(StockTest, FindsAreAnnouncedPerPlayThroughAndKeptForever) {
    ShopMaterialRecord& m = const_cast<ShopMaterialRecord&>(sys->tables.shopMaterial[6]);
    m.valid = true;
    m.name = "herb";
    system().foundMaterial[6] = 1; // found in an earlier play-through
    stock.addFound(6);
    EXPECT_EQ(game().materials[6].count, 1);
    EXPECT_EQ(game().materials[6].discovered, 1);
    EXPECT_EQ(popups().size(), 1u); // new for this play-through
    EXPECT_EQ(saveRequests(), 0);   // but not for the system save
    stock.addFound(6);
    EXPECT_EQ(popups().size(), 1u);

    stock.addMade(9, 3);
    EXPECT_EQ(game().goods[9].stock, 3);
    EXPECT_EQ(system().carriedFlagsB[9], 1);
    // A made good sets a carried flag in the system record and asks for one system save.
    EXPECT_EQ(saveRequests(), 1);
    stock.addFound(-1);
    stock.addMade(GameState::kGoods, 1);
}

TEST_F(StockTest, RefreshCapsTheStockAndListsWhatIsOnSale) {
    for (int g : {1, 2, 3}) {
        ShopGoodsRecord& r = shopGoods(g);
        r.valid = true;
        r.category = g == 3 ? 5 : 1;
        game().goods[g].discovered = 1;
    }
    game().goods[1].stock = 1200;
    game().goods[2].stock = 0;
    game().goods[3].stock = 7;
    player->unitShop.refreshShopStock();
    EXPECT_EQ(game().goods[1].stock, 999);
    // The totals follow category: category 1 holds goods 1 and 2, 999 + 0, and category 5 holds
    // goods 3, 7.
    EXPECT_EQ(game().foodStock, 999);
    EXPECT_EQ(game().goodsStock, 7);
    EXPECT_EQ(sys->gadget.work.goodsOnSaleCount, 2); // goods 2 has none left

    // A rival's campaign (the battle's effect) wears the stock down by 3 % and materials by 5 %.
    InterfaceBattle battle;
    bind(battle);
    game().rivalEffect = 100;
    game().materials[4].count = 100;
    // Battle steps run until goods 1 first drops, at most 10 frames; the losses round up: 3 % of
    // 999 is 29.97 and takes 30, 3 % of 7 takes 1.
    for (int frame = 0; frame < 10 && game().goods[1].stock == 999; ++frame) battle.battleStep();
    EXPECT_EQ(game().goods[1].stock, 969);
    EXPECT_EQ(game().goods[3].stock, 6);
    EXPECT_EQ(game().materials[4].count, 95);
}

} // namespace
