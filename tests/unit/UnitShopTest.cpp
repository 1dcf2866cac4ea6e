/*
 * Checks the shop model reached through the player's unitShop. It covers the average level of
 * hired units, offering and signing contracts, which units the content describes well enough to
 * offer, and opening shop-buy rows with their popups. It also covers roster offers driven by
 * purchases, seen events and stage, and the stock counters with the goods list. In these tests
 * department 11 marks an offered unit and 10 a signed unit on standby. SetUp makes every unit from
 * 1 up valid, named and with a sprite, so a test controls an offer by stripping one field.
 */
#include "support/UnitModelFixture.h"

#include <functional>
#include <vector>

namespace {

class UnitShopTest : public UnitModelFixture {
  protected:
    void SetUp() override {
        UnitModelFixture::SetUp();
        player->resetBumons();
        shop = &player->unitShop;
        // Every unit is content with a name and a sprite, unless a test takes that away.
        for (int u = 1; u < UnitState::kUnitCount; ++u) {
            eventChara(u).valid = true;
            eventChara(u).dotSprite = 1;
            eventChara(u).callNames[0] = "unit";
            sys->tables.unitChara[static_cast<size_t>(u)].valid = true;
        }
        eventChara(30).callNames[0] = "Aoi";
    }
    InterfaceUnitShop* shop = nullptr;
};

TEST_F(UnitShopTest, AverageLevelOfTheHiredUnits) {
    // With nobody hired, the average is 1.
    EXPECT_EQ(shop->averageLevel(30), 1) << "nobody hired";
    unit(1) = {};
    unit(1).bumon = 1;
    unit(1).level = 10;
    unit(2).bumon = 10;
    unit(2).level = 20;
    unit(0).bumon = 3; // slot 0 counts too
    unit(0).level = 31;
    unit(4).bumon = 11; // offered: not hired
    unit(4).level = 99;
    // Units in departments 1, 10 and 3 count, while the offered unit 4 does not: (10 + 20 + 31) /
    // 3 = 20.
    EXPECT_EQ(shop->averageLevel(30), 20);
    EXPECT_EQ(shop->averageLevel(87), 120);
}

TEST_F(UnitShopTest, OfferingAndSigningRespectTheContractState) {
    unit(1).bumon = 10;
    unit(1).level = 12;
    // Unit 0 is never offered.
    shop->offerContract(0, true);
    EXPECT_EQ(unit(0).bumon, 0);
    shop->offerContract(30, true);
    EXPECT_EQ(unit(30).bumon, 11);
    EXPECT_EQ(unit(30).known, 1);
    // The offered unit takes the hired average, which here is only unit 1's 12.
    EXPECT_EQ(unit(30).level, 12);
    EXPECT_TEXTS(lines(), "【Aoi】と契約可能になりました！");
    ASSERT_EQ(sys->scene.sceneGadget().navigationLines().back().style, 4);
    shop->offerContract(30, true);
    EXPECT_EQ(lines().size(), 1u) << "offered once";

    // Signing an offered unit: standby, level by the average (itself included), remembered skills.
    makeSkill(44);
    system().carryOver[30].rememberedSkills[2] = 44;
    // Signing averages the hired units with this unit included: (12 + 50) / 2 = 31.
    unit(30).level = 50;
    game().unitsChanged = 0;
    shop->signContract(30, true);
    EXPECT_EQ(unit(30).bumon, 10);
    EXPECT_EQ(unit(30).level, 31);
    // The remembered skill 44 returns to slot 2 on signing.
    EXPECT_EQ(unit(30).skillSlots[2].skillId, 44);
    EXPECT_EQ(game().unitsChanged, 1) << "recalculated";
    EXPECT_TEXTS(popups(), "Aoiとお友達契約を結びました。<br>『指示』を出すと、働いてくれます");

    // A unit already at work is left alone.
    unit(31).bumon = 4;
    unit(31).level = 7;
    shop->signContract(31, true);
    shop->offerContract(31, true);
    EXPECT_EQ(unit(31).bumon, 4);
    EXPECT_EQ(unit(31).level, 7);
    EXPECT_EQ(popups().size(), 1u);
    // Index 150 and unit 0 are ignored by signContract.
    shop->signContract(150, true);
    shop->signContract(0, true);
    EXPECT_EQ(unit(0).bumon, 0);
}

TEST_F(UnitShopTest, AUnitTheContentDoesNotDescribeIsNeverOffered) {
    struct Case {
        const char* what;
        std::function<void()> strip;
    } cases[] = {
        {"no unit row", [&] { sys->tables.unitChara[32].valid = false; }},
        {"no character row", [&] { eventChara(32).valid = false; }},
        {"no name", [&] { eventChara(32).callNames[0] = "-"; }},
        {"an empty name", [&] { eventChara(32).callNames[0].clear(); }},
        {"no sprite", [&] { eventChara(32).dotSprite = 0; }},
    };
    for (const Case& c : cases) {
        // Each case rebuilds a fully valid unit 32 first, so only the stripped field decides the
        // outcome.
        unit(32) = {};
        eventChara(32).valid = true;
        eventChara(32).dotSprite = 1;
        eventChara(32).callNames[0] = "Ren";
        sys->tables.unitChara[32].valid = true;
        c.strip();
        shop->offerContract(32, true);
        EXPECT_EQ(unit(32).bumon, 0) << c.what;
    }
    EXPECT_TRUE(lines().empty()) << "nothing announced";
}

TEST_F(UnitShopTest, OpeningARowAnnouncesItByKindOnceTheSupportMenuIsOpen) {
    const int kinds[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        shopBuy(10 + i).kind = kinds[i];
        shopBuy(10 + i).name = "Row";
    }
    // Until the SupportTab flag is set, no row opens.
    shop->openShopBuyRow(10);
    EXPECT_EQ(game().shopBuyOpen[10], 0) << "the support menu is still locked";
    game().setFlag(GameFlag::SupportTab, true);
    for (int i = 0; i < 4; ++i) shop->openShopBuyRow(10 + i);
    // Reopening an open row posts nothing, and indices 150 and −1 are ignored.
    shop->openShopBuyRow(10);
    shop->openShopBuyRow(150);
    shop->openShopBuyRow(-1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(game().shopBuyOpen[10 + i], 1) << i;
    // Four kinds produce three popups, so one kind opens without notice.
    EXPECT_TEXTS(popups(), "改装内容が増えました！<br>【Row】", "購入できるお友達が増えました！<br>【Row】",
                 "買収先が増えました！<br>【Row】");
}

TEST_F(UnitShopTest, RenovationsOpenWithTheirDepartmentMenuAndTechniqueAndLoansAlways) {
    game().setFlag(GameFlag::SupportTab, true);
    shopBuy(5).kind = 3; // a loan
    ShopBuyRecord& renovation = shopBuy(6);
    renovation.kind = 1;
    renovation.department = 4;
    renovation.requiredRank = 3;
    renovation.name = "Oven";
    unit(8).bumon = 2;
    unit(8).ginou[4].rank = 3;

    // The loan row opens at once and without a popup. The renovation also needs its department's
    // menu flag.
    shop->refreshUnlocks();
    EXPECT_EQ(game().shopBuyOpen[5], 1);
    EXPECT_EQ(game().shopBuyOpen[6], 0) << "the production menu is still locked";
    EXPECT_TRUE(popups().empty()) << "a loan is never announced";

    game().setFlag(GameFlag::bumonMenu(4), true);
    shop->refreshUnlocks();
    // With the menu flag set, unit 8 (hired in department 2) has technique rank 3 in department 4,
    // which meets requiredRank 3.
    EXPECT_EQ(game().shopBuyOpen[6], 1);
    EXPECT_TEXTS(popups(), "改装内容が増えました！<br>【Oven】");

    unit(8).bumon = 11; // no hired unit has the rank any more
    shop->refreshUnlocks();
    // An offered unit does not count, so the renovation closes again, and closing posts no popup.
    EXPECT_EQ(game().shopBuyOpen[6], 0);
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(UnitShopTest, RosterOffersByPurchasesAndStory) {
    auto& g = game();
    // Stage 1's end event is set to 333, so seeing event 333 counts as the end of stage 1.
    const_cast<StageRecord&>(sys->tables.stage[1]).endEvent = 333;
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::vector<int> offered;
        std::vector<int> notOffered;
    } cases[] = {
        {"nothing yet", [] {}, {}, {1, 2, 12, 85, 103, 106}},
        {"bought 21", [&] { g.shopBuyOwned[21] = 1; }, {1, 89}, {2}},
        {"seen 122", [&] { g.eventSeen[122] = 1; }, {2, 77}, {1}},
        {"stage 10", [&] { g.stage = 10; }, {12}, {80}},
        {"stage 12", [&] { g.stage = 12; }, {80, 83}, {12}},
        {"bought 16 only", [&] { g.shopBuyOwned[16] = 1; }, {}, {32, 34, 37, 40}},
        {"bought 16 and 22", [&] { g.shopBuyOwned[16] = g.shopBuyOwned[22] = 1; }, {32, 34, 37, 40, 106}, {}},
        {"bought 4 only", [&] { g.shopBuyOwned[4] = 1; }, {}, {85, 86, 88}},
        {"seen 88 and bought 4", [&] { g.eventSeen[88] = g.shopBuyOwned[4] = 1; }, {85, 86, 88}, {65}},
        {"seen 86", [&] { g.eventSeen[86] = 1; }, {85, 86, 88}, {}},
        {"seen 87", [&] { g.eventSeen[87] = 1; }, {65, 66, 68, 69}, {85}},
        {"end of stage 1",
         [&] { g.eventSeen[333] = 1; },
         {103, 104, 107, 108, 109, 110, 111, 112, 113},
         {105, 114}},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset game, empty units and no notices, so offers from one case
        // cannot carry into the next.
        resetGameState(g);
        for (UnitState& u : g.units) u = {};
        clearNotices();
        c.setUp();
        shop->refreshRoster();
        // Units 59, 60 and 61 are always signed to standby, whatever the case.
        for (int u : {59, 60, 61}) EXPECT_EQ(g.units[u].bumon, 10) << c.what << ": starting unit " << u;
        for (int u : c.offered) EXPECT_EQ(g.units[u].bumon, 11) << c.what << ": unit " << u;
        for (int u : c.notOffered) EXPECT_EQ(g.units[u].bumon, 0) << c.what << ": unit " << u;
        // Each offer posts one line, while the starting units post nothing.
        EXPECT_EQ(lines().size(), c.offered.size()) << c.what << ": one line per offer";
        EXPECT_TRUE(popups().empty()) << "the starting units are signed without notice";
    }
}

TEST_F(UnitShopTest, StockCountersAndTheGoodsOnSale) {
    struct Row {
        int index, category, stock;
        bool discovered, valid;
    } rows[] = {{1, 1, 1200, true, true}, {2, 3, 5, true, true}, {3, 4, 7, true, true},
                {4, 9, 50, true, true},   {5, 2, 0, true, true}, {6, 1, 9, false, true},
                {7, 8, 11, true, false}};
    for (const Row& r : rows) {
        shopGoods(r.index).valid = r.valid;
        shopGoods(r.index).category = r.category;
        game().goods[r.index].stock = r.stock;
        game().goods[r.index].discovered = r.discovered;
    }
    const_cast<ShopMaterialRecord&>(sys->tables.shopMaterial[3]).valid = true;
    game().materials[3] = {0, 1, {}, 4000};
    game().materials[4] = {0, 1, {}, 9}; // no such material

    player->unitShop.refreshShopStock();
    EXPECT_EQ(game().goods[1].stock, 999);
    // Food adds rows 1 and 2 as 1200 + 5 = 1205 before row 1 is cut to 999, then caps the sum at
    // 999.
    EXPECT_EQ(game().foodStock, 999) << "1200 + 5 counted before the cut, then capped";
    EXPECT_EQ(game().goodsStock, 7);
    // Material row 3 is valid with 4000 and caps at 999; row 4 has no table entry and is not
    // counted.
    EXPECT_EQ(game().materialStock, 999);
    const GadgetWorkArea& work = sys->gadget.work;
    std::vector<int> onSale(work.goodsOnSale, work.goodsOnSale + work.goodsOnSaleCount);
    // Row 5 (stock 0, category 2), row 6 (undiscovered) and row 7 (invalid) are left off the sale
    // list.
    EXPECT_EQ(onSale, (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
