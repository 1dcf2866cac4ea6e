/*
 * Checks the turn economy against hand-worked figures. The areas covered are the advisory fee,
 * interest and end-of-turn debt, collection and repayment, goods prices, investment costs, shop
 * purchases and loans, the debt collector and seizure, instalments, the report figures and the
 * standby cost. Each test sets game, department and shop records through the TurnCycleFixture
 * helpers, calls an InterfaceEconomy method and compares money, debt and counters with expected
 * values. The table-driven cases spell out the arithmetic in their comments, and the loops rewrite
 * the fields each case relies on before the call.
 */
#include "support/TurnCycleFixture.h"

#include <climits>

namespace {

class EconomyTest : public TurnCycleFixture {
  protected:
    InterfaceEconomy& economy() { return cycle->economy; }

    // Marks a shop goods row valid and gives it an index, price, category and rank. The rank
    // defaults to 1; rank 11 is the one that doubles the price in the goods-price cases.
    ShopGoodsRecord& makeGoods(int row, double price, int category, int rank = 1) {
        ShopGoodsRecord& r = shopGoods(row);
        r.valid = true;
        r.index = row;
        r.basePrice = price;
        r.category = category;
        r.rank = rank;
        return r;
    }
    // Resets the stage, the support spending and the turn accounts so that each fee case starts
    // from a fresh turn.
    void startTurn(int stage) {
        game().stage = stage;
        game().supportSpent = 0;
        economy().clearTurnAccounts();
    }
    // Collects the text of each line the gadget is speaking, so tests can count the messages a
    // refusal or a warning adds.
    std::vector<std::string> speech() const {
        std::vector<std::string> texts;
        for (const auto& s : sys->scene.sceneGadget().speech()) texts.push_back(s.text);
        return texts;
    }
};

TEST_F(EconomyTest, AdvisoryFeeByProfitBracketAndStage) {
    struct Case {
        int stage;
        int32_t sales, expense, standby, support, fee;
    } cases[] = {
        {1, 999, 0, 0, 0, 99 + 9},           // 10 %, + (10 XOR 3)
        {1, 1000, 0, 0, 0, 200 + 9},         // 20 % from 1,000
        {1, 9999, 0, 0, 0, 1999 + 9},        // trunc(0.2 × 9,999)
        {1, 10000, 0, 0, 0, 2500 + 9},       // 25 %
        {1, 100000, 0, 0, 0, 30000 + 9},     // 30 %
        {1, 1000000, 0, 0, 0, 350000 + 9},   // 35 %
        {1, 10000000, 0, 0, 0, 4000000 + 9}, // 40 %
        {1, 0, 500, 0, 0, 9},                // a loss leaves the stage term
        {2, 0, 500, 0, 0, 23},               // 20 XOR 3
        {6, 0, 500, 0, 0, 94},               // trunc((60 XOR 3) × 1.5)
        {6, 1000, 0, 0, 0, 394},             // trunc((200 + 63) × 1.5)
        {1, 3000, 1000, 0, 1000, 240 + 9},   // 3,000 − 1,000 − 800 = 1,200 at 20 %
        {1, 2000, 0, 5000, 0, 400 + 9},      // standby is not counted against the fee
    };
    // Profit is sales minus bumonExpense[3] minus 0.8 of the support spent; bumonExpense[10] is
    // excluded. The bracket rate is applied and truncated, then stage × 10 XOR 3 is added, and
    // stage 6 multiplies the sum by 1.5.
    for (const Case& c : cases) {
        startTurn(c.stage);
        // Goods row 1 is made a valid record so that its sales count toward the profit.
        makeGoods(1, 1, 1);
        game().goods[1].goodsSales = c.sales;
        game().bumonExpense[3] = c.expense;
        game().bumonExpense[10] = c.standby;
        game().supportSpent = c.support;
        EXPECT_EQ(economy().advisoryFee(), c.fee) << "stage " << c.stage << " sales " << c.sales;
    }
}

TEST_F(EconomyTest, InterestAndTheTurnEndDebt) {
    // Interest is 5 % of the debt, or 15 % in stage 6: a debt of 10,000 gives 500 or 1,500.
    for (auto [stage, interest] : {std::pair{1, 500}, {5, 500}, {6, 1500}, {7, 500}}) {
        startTurn(stage);
        game().debt = 10000;
        EXPECT_EQ(economy().interest(), interest) << stage;
    }
    startTurn(1);
    game().debt = 10000;
    economy().addTurnEndDebt(); // + 500 interest + 9 fee
    EXPECT_EQ(game().debt, 10509);
    // The preview is a tenth of the new debt, truncated: 10,509 / 10 = 1,050.
    EXPECT_EQ(game().collectionPreview, 1050);
    // Adding interest and fee to 999,999,990 would pass 999,999,999, so the debt stops at that
    // cap.
    game().debt = 999999990;
    economy().addTurnEndDebt();
    EXPECT_EQ(game().debt, 999999999);
}

TEST_F(EconomyTest, CollectionNeverTakesMoreThanTheMoney) {
    struct Case {
        int32_t money, debt, collected, moneyAfter, debtAfter;
    } cases[] = {
        {50, 10000, 50, 0, 9950},
        {5000, 10000, 1000, 4000, 9000},
        {0, 10000, 0, 0, 10000},
        {100, 9, 0, 100, 9}, // a tenth of 9 is nothing
        {999999999, 999999999, 99999999, 900000000, 900000000},
    };
    // Collection takes a tenth of the debt, truncated, but never more than the money on hand:
    // 5,000 money against a 10,000 debt pays 1,000, and 50 money pays all 50.
    for (const Case& c : cases) {
        game().money = c.money;
        game().debt = c.debt;
        EXPECT_EQ(economy().collect(), c.collected) << c.money << "/" << c.debt;
        EXPECT_EQ(game().money, c.moneyAfter);
        EXPECT_EQ(game().debt, c.debtAfter);
    }
}

TEST_F(EconomyTest, RepaymentLeavesTheShortfallAsDebt) {
    struct Case {
        int32_t money, debt, moneyAfter, debtAfter;
    } cases[] = {
        {300, 1000, 0, 700},
        {1000, 1000, 0, 0},
        {5000, 1000, 4000, 0},
        {0, 999999999, 0, 999999999},
    };
    // Repayment pays the smaller of money and debt: 300 against 1,000 leaves 700 owed, and 5,000
    // against 1,000 leaves 4,000 money.
    for (const Case& c : cases) {
        game().money = c.money;
        game().debt = c.debt;
        economy().repayDebt();
        EXPECT_EQ(game().money, c.moneyAfter);
        EXPECT_EQ(game().debt, c.debtAfter);
    }
}

TEST_F(EconomyTest, GoodsPriceByBonusStageRankAndStory) {
    makeGoods(1, 100.9, 1);   // food
    makeGoods(2, 100, 4);     // clothes
    makeGoods(3, 100, 4, 11); // rank 11: double
    struct Case {
        int stage, bonus, goods;
        bool seen104, seen118, goal8;
        int32_t price;
    } cases[] = {
        {1, 0, 1, false, false, false, 100}, // the base price is truncated first
        {1, 10, 2, false, false, false, 110},
        {9, 0, 1, false, false, false, 150}, // staples at 1.5 in stage 9
        {9, 0, 2, false, false, false, 100},
        {10, 0, 2, false, false, false, 150}, // everything at 1.5 from stage 10
        {12, 0, 3, false, false, false, 300},
        {1, 0, 3, false, false, false, 200},
        {5, 0, 2, true, false, false, 20}, // the stage-5 slump
        {5, 0, 2, true, true, false, 100},
        {5, 0, 2, true, false, true, 100},
        {4, 0, 2, true, false, false, 100},
    };
    // The price starts from the truncated base and adds the bonus percentage; then the multipliers
    // apply. Rank 11 doubles the price and stage 10 adds a factor of 1.5, so goods 3 in stage 12
    // costs 100 × 2 × 1.5 = 300. The stage-5 slump cuts 100 to 20, and only when event 104 is
    // seen, event 118 is unseen and the stage-8 goal is unset.
    for (const Case& c : cases) {
        game().stage = c.stage;
        game().priceBonus = c.bonus;
        game().eventSeen[104] = c.seen104;
        game().eventSeen[118] = c.seen118;
        game().setFlag(GameFlag::stageGoal(8), c.goal8);
        EXPECT_EQ(economy().goodsPrice(c.goods), c.price) << "stage " << c.stage << " goods " << c.goods;
    }
    // Indexes outside 0..kGoods−1 give a price of 0.
    EXPECT_EQ(economy().goodsPrice(-1), 0);
    EXPECT_EQ(economy().goodsPrice(GameState::kGoods), 0);
}

TEST_F(EconomyTest, InvestmentCostsByMethodAndLevel) {
    // Departments whose factor lies just above its decimal value, so the truncation is exact.
    struct Case {
        int bumon, method;
        int32_t levelCap, counter, ginouLimit, cost;
    } cases[] = {
        {1, 0, 20, 0, 2, 52},        // 0.52 × 100
        {6, 1, 20, 0, 2, 63},        // 0.63 × 100
        {1, 2, 20, 0, 2, 1040},      // 0.52 × 2,000 × 1²
        {1, 2, 40, 0, 2, 4160},      // 0.52 × 2,000 × 2²
        {8, 3, 20, 2, 2, 2349},      // 0.87 × 100 × 3³
        {6, 5, 20, 0, 2, 63},        // 0.63 × 100 × 1³
        {1, 4, 20, 0, 3, 4160},      // k = 4: 500 × 4 × 4
        {1, 4, 20, 0, 4, 32500},     // k = 5: 500 × 5 × 5²
        {1, 4, 20, 0, 7, 133120},    // k = 8: 500 × 8 × 8²
        {1, 4, 20, 0, 8, 1705860},   // k = 9: 500 × 9 × 9³
        {1, 4, 20, 0, 12, 96536180}, // k = 13: 500 × 13 × 13⁴
    };
    // The department factor also multiplies method 4: k = 4 gives 500 × 4 × 4 = 8,000, and 0.52 ×
    // 8,000 = 4,160. Method 3 cubes investCount + 1, and method 2 squares levelCap / 20.
    for (const Case& c : cases) {
        BumonState& b = bumon(c.bumon);
        b.levelCap = c.levelCap;
        b.investCount = c.counter;
        b.ginouLimit = c.ginouLimit;
        EXPECT_EQ(economy().investmentCost(c.bumon, c.method), c.cost) << c.bumon << "/" << c.method;
    }
    // Department 0, department 10 and method 6 fall outside the cases above and cost 0.
    EXPECT_EQ(economy().investmentCost(0, 0), 0);
    EXPECT_EQ(economy().investmentCost(10, 0), 0);
    EXPECT_EQ(economy().investmentCost(1, 6), 0);
}

TEST_F(EconomyTest, InvestingPaysAndAppliesOrRefuses) {
    game().money = 1000;
    bumon(1).levelCap = 20;
    // A refused investment changes neither the money nor the level cap, and it adds one spoken
    // message.
    EXPECT_FALSE(economy().invest(1, 2)); // 1,040 is more than the money
    EXPECT_EQ(game().money, 1000);
    EXPECT_EQ(bumon(1).levelCap, 20);
    EXPECT_EQ(speech().size(), 1u);
    game().money = 5000;
    // Paying 1,040 moves it from money into supportSpent, which the advisory fee counts, and
    // raises levelCap by 20.
    EXPECT_TRUE(economy().invest(1, 2));
    EXPECT_EQ(game().money, 3960);
    EXPECT_EQ(game().supportSpent, 1040);
    EXPECT_EQ(bumon(1).levelCap, 40);
    // Values past their bounds are paid for and then clamped by the refresh.
    bumon(1).efficiency = 50;
    EXPECT_TRUE(economy().invest(1, 0));
    EXPECT_EQ(bumon(1).efficiency, 50);
    EXPECT_EQ(game().money, 3960 - 52);
}

TEST_F(EconomyTest, LoansFollowTheStageAndComeOncePerTurn) {
    ShopBuyRecord& loan = shopBuy(3);
    loan.valid = true;
    loan.kind = 3;
    struct Case {
        int stage, reputation;
        int32_t limit;
    } cases[] = {{1, 9, 80000}, {2, 1, 60000}, {4, 3, 80000}};
    for (const Case& c : cases) {
        game().stage = c.stage;
        game().reputationLevel = c.reputation;
        EXPECT_EQ(economy().shopBuyPrice(3), c.limit);
    }
    game().stage = 1;
    game().money = 100;
    game().debt = 0;
    game().loanTakenToday = 0;
    // The loan adds the limit to both money and debt; a second loan in the same turn is refused
    // and changes neither.
    EXPECT_EQ(economy().buyShopRow(3), InterfaceEconomy::Purchase::Done);
    EXPECT_EQ(game().money, 80100);
    EXPECT_EQ(game().debt, 80000);
    EXPECT_EQ(economy().buyShopRow(3), InterfaceEconomy::Purchase::Refused);
    EXPECT_EQ(game().money, 80100);
    EXPECT_EQ(game().debt, 80000);
}

TEST_F(EconomyTest, PurchasesPayStartTheirEventAndAddInstalments) {
    for (int row : {2, 17}) {
        ShopBuyRecord& r = shopBuy(row);
        r.valid = true;
        r.kind = 1; // renovation: (rank + 1)^4 × price factor
        r.requiredRank = 2;
        r.priceFactor = 10;
        r.event = 700 + row;
    }
    // Renovation price: (2 + 1)^4 × 10 = 81 × 10 = 810.
    EXPECT_EQ(economy().shopBuyPrice(2), 810);
    game().money = 800;
    // 800 is short of 810, so nothing is owned and nothing is paid.
    EXPECT_EQ(economy().buyShopRow(2), InterfaceEconomy::Purchase::NotEnoughMoney);
    EXPECT_EQ(game().shopBuyOwned[2], 0);
    EXPECT_EQ(game().money, 800);
    game().money = 2000;
    EXPECT_EQ(economy().buyShopRow(2), InterfaceEconomy::Purchase::Done);
    EXPECT_EQ(game().shopBuyOwned[2], 1);
    EXPECT_EQ(game().money, 1190);
    EXPECT_EQ(game().supportSpent, 810);
    // The row's event, 700 + 2, is marked seen, and a story flag is queued.
    EXPECT_TRUE(game().seen(702));
    EXPECT_TRUE(game().flag(GameFlag::StoryFlagQueued));
    EXPECT_EQ(economy().buyShopRow(17), InterfaceEconomy::Purchase::Done);
    // Buying row 17 also puts 2,000,000 into debtInstalment, which instalmentStep later moves into
    // the debt.
    EXPECT_EQ(game().debtInstalment, 2000000);
    // Row indexes outside 0..kShopBuyRows−1 are Invalid.
    EXPECT_EQ(economy().buyShopRow(-1), InterfaceEconomy::Purchase::Invalid);
    EXPECT_EQ(economy().buyShopRow(GameState::kShopBuyRows), InterfaceEconomy::Purchase::Invalid);
}

TEST_F(EconomyTest, AnOfferedFriendCostsThePriceTheStoryGaveItsRow) {
    ShopBuyRecord& row = shopBuy(2);
    row.valid = true;
    row.kind = 2;       // befriend
    row.faceChara = 49; // the face beside the row, not the price's index
    game().befriendPrice[2] = 999999;
    game().befriendPrice[49] = 0;
    // The price comes from befriendPrice at the row's own index 2, not at faceChara 49, which is
    // set to 0 to tell the two apart.
    EXPECT_EQ(economy().shopBuyPrice(2), 999999);
    game().money = 500000;
    EXPECT_EQ(economy().buyShopRow(2), InterfaceEconomy::Purchase::NotEnoughMoney);
    EXPECT_EQ(game().shopBuyOwned[2], 0);
    game().money = 1200000;
    EXPECT_EQ(economy().buyShopRow(2), InterfaceEconomy::Purchase::Done);
    EXPECT_EQ(game().money, 1200000 - 999999);
    EXPECT_EQ(game().shopBuyOwned[2], 1);
}

TEST_F(EconomyTest, DebtCollectorCountsDownThenSeizes) {
    game().stage = 3;
    game().dayClock = 80;
    game().debt = 200000;
    game().debtStage = 2;
    game().setFlag(GameFlag::SupportTab, true);
    see({369, 370, 371});
    // Preconditions: each one alone keeps the collector away.
    struct Off {
        int bgm, stage, clock;
        int32_t debt;
        bool tab;
    } offs[] = {{38, 3, 80, 200000, true},
                {0, 10, 80, 200000, true},
                {0, 3, 81, 200000, true},
                {0, 3, 80, 150000, true},
                {0, 3, 80, 200000, false}};
    // Each row breaks one condition (bgm 38, stage 10, clock 81, debt 150,000, or the support tab
    // off), and the countdown must stay at 2.
    for (const Off& o : offs) {
        game().stage = o.stage;
        game().dayClock = o.clock;
        game().debt = o.debt;
        game().setFlag(GameFlag::SupportTab, o.tab);
        EXPECT_FALSE(economy().debtCollectorCheck(o.bgm));
        EXPECT_EQ(game().debtStage, 2);
    }
    game().stage = 3;
    game().dayClock = 80;
    game().debt = 200000;
    game().setFlag(GameFlag::SupportTab, true);
    EXPECT_FALSE(economy().debtCollectorCheck(0)); // 2 → 1: a warning
    EXPECT_EQ(game().debtStage, 1);
    EXPECT_EQ(speech().size(), 2u);
    EXPECT_FALSE(economy().debtCollectorCheck(0)); // once per day
    // Clearing collectorDoneToday lets the next check run again on the same clock.
    game().collectorDoneToday = 0;
    EXPECT_TRUE(economy().debtCollectorCheck(0)); // 1 → 0: the seizure (372 even though seen)
    EXPECT_TRUE(startedEvent(372));
    EXPECT_EQ(game().seizureLeft, 300000);
    EXPECT_EQ(game().debtStage, 4);
    EXPECT_TRUE(game().flag(GameFlag::DebtCleared));
    EXPECT_EQ(game().tipShown[2], 1);

    // The seizure moves 80 % through the money once a second.
    game().money = 100000;
    economy().seizureStep(); // s = 240,000: debt 0, money 100,000 − 240,000 → 0 and 140,000 debt
    // seizureLeft drops by the 240,000 moved: 300,000 − 240,000 = 60,000.
    EXPECT_EQ(game().seizureLeft, 60000);
    EXPECT_EQ(game().money, 0);
    EXPECT_EQ(game().debt, 140000);
}

TEST_F(EconomyTest, InstalmentMovesAFifthIntoTheDebt) {
    game().debtInstalment = 2000000;
    game().debt = 0;
    // A fifth of 2,000,000 is 400,000, which moves from the instalment into the debt.
    economy().instalmentStep();
    EXPECT_EQ(game().debt, 400000);
    EXPECT_EQ(game().debtInstalment, 1600000);
    game().debtInstalment = 4; // a fifth of 4 is nothing: it never arrives
    economy().instalmentStep();
    EXPECT_EQ(game().debtInstalment, 4);
}

TEST_F(EconomyTest, ReportFiguresAgainstHandComputedValues) {
    game().stage = 2;
    makeGoods(1, 10, 1);
    makeGoods(2, 10, 1);
    makeGoods(3, 10, 7);
    makeGoods(4, 10, 9);
    makeGoods(5, 10, 0); // no category: not listed
    game().goods[1].goodsSales = 1200;
    game().goods[2].goodsSales = 300;
    game().goods[3].goodsSales = 5000;
    game().goods[5].goodsSales = 777;
    game().bumonExpense[1] = 100;
    game().bumonExpense[9] = 50;
    game().bumonExpense[10] = 7;
    game().supportSpent = 1000;
    game().debt = 20000;
    // expense[i] holds bumonExpense[i + 1], investment holds supportSpent, and expenseTotal adds
    // them all: 100 + 50 + 7 + 1,000 = 1,157.
    ReportFigures f;
    economy().reportFigures(f);
    EXPECT_EQ(f.expense[0], 100);
    EXPECT_EQ(f.expense[8], 50);
    EXPECT_EQ(f.expense[9], 7);
    EXPECT_EQ(f.investment, 1000);
    EXPECT_EQ(f.expenseTotal, 1157);
    // Category c goes to index c − 1. kinds counts the goods with sales in a category: goods 4 has
    // no sales, so kinds[8] is 0. Goods 5, which has no category, stays out of salesTotal.
    EXPECT_EQ(f.kinds[0], 2);
    EXPECT_EQ(f.sales[0], 1500);
    EXPECT_EQ(f.kinds[6], 1);
    EXPECT_EQ(f.sales[6], 5000);
    EXPECT_EQ(f.kinds[8], 0);
    EXPECT_EQ(f.kindsTotal, 3);
    EXPECT_EQ(f.salesTotal, 6500);
    EXPECT_EQ(game().salesTotal, 6500);
    // Profit: 7,277 sales − 150 − 800 = 6,327 → 20 % = 1,265, + (20 XOR 3) = 1,288.
    EXPECT_EQ(f.advisoryFee, 1288);
    // 5 % of the 20,000 debt.
    EXPECT_EQ(f.interest, 1000);
    EXPECT_EQ(f.expectedCollection, (20000 + 2 * 1288) / 10);

    // A refund larger than the day's wages (a recall) shows as the negative it is, so that the
    // lines add up to the total.
    game().bumonExpense[2] = -400;
    economy().reportFigures(f);
    EXPECT_EQ(f.expense[1], -400);
    int32_t lines = f.investment;
    for (int32_t e : f.expense) lines += e;
    EXPECT_EQ(f.expenseTotal, lines);
    // 1,157 − 400 = 757.
    EXPECT_EQ(f.expenseTotal, 757);
}

TEST_F(EconomyTest, StandbyCostsAtLeastOnePerTick) {
    game().tickLength = 108;
    // With 0 the cost is raised to the minimum of 1; 108 over a tick length of 54 gives 2.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(economy().standbyTickCost(0), 1);
    game().tickLength = 54;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(economy().standbyTickCost(108), 2);
    // 81 / 54 = 1.5 can come out as either 1 or 2 across calls, so only those two values are
    // accepted.
    for (int i = 0; i < 50; ++i) {
        int32_t cost = economy().standbyTickCost(81); // 1.5: 1 or 2
        EXPECT_TRUE(cost == 1 || cost == 2);
    }
}

} // namespace
