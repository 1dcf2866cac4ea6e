/*
 * Checks PurchasePlan::goodChoice, which picks one row to buy given money, debt and turns left. It
 * returns that row's number, or 0 when nothing should be bought. The helpers build a kind 2
 * befriend row, a kind 1 goal renovation and a befriend row that adds debt.
 */
#include "app/PurchasePlan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Row = PurchasePlan::Row;

// A befriend row, a goal renovation, and a befriend row that brings an old debt.
Row friends(int row, int64_t price) {
    return {.row = row, .kind = 2, .price = price};
}
Row goal(int row, int64_t price) {
    return {.row = row, .kind = 1, .price = price, .goal = true};
}
Row oldDebt(int row) {
    return {.row = row, .kind = 2, .price = 10, .addsDebt = true};
}

} // namespace

TEST(PurchasePlanTest, TheGoalComesFirstAndFriendsWaitForItAndForMoneyBesideTheDebt) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        int64_t money, debt;
        int turnsLeft, expected;
    };
    // The thresholds come in pairs one apart. The 20000 goal needs 25000. Friends at 50000 with a
    // debt of 5000 need 75000, which is the price plus 20000 beside the debt. With 2 turns left,
    // 20300 buys the goal, while 20299 with no turns left does not.
    const Case cases[] = {
        {"the goal with the wage reserve beside it", {friends(1, 100), goal(29, 20000)}, 25000, 0, 5, 29},
        {"the goal without the reserve waits, and so do the friends",
         {friends(1, 100), goal(29, 20000)},
         24999,
         0,
         5,
         0},
        {"in the last three days the goal takes what the till holds", {goal(29, 20000)}, 20300, 0, 2, 29},
        {"but never more than the till holds", {goal(29, 20000)}, 20299, 0, 0, 0},
        {"the goal bought, friends with 20,000 beside the debt", {friends(1, 50000)}, 75000, 5000, 5, 1},
        {"friends without the reserve beside the debt wait", {friends(1, 50000)}, 74999, 5000, 5, 0},
        {"an old debt is never taken on", {oldDebt(17), friends(3, 100)}, 100000, 0, 5, 3},
        {"a renovation that meets no goal is not bought",
         {{.row = 40, .kind = 1, .price = 100}},
         100000,
         0,
         5,
         0},
        {"a loan row is never bought here", {{.row = 31, .kind = 3, .price = 0}}, 100000, 0, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PurchasePlan::goodChoice(c.rows, c.money, c.debt, c.turnsLeft), c.expected) << c.what;
}
