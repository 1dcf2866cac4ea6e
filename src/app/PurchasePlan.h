#pragma once
#include <cstdint>
#include <span>

// What the built-in player's good policy buys on the management-support page. The month's goal
// comes first; new friends bring wages, so they wait until the goal is bought and the till holds a
// reserve beside the debt; rows that bring an old debt are left alone.
class PurchasePlan {
  public:
    // An open, not yet bought row of the page, as the player sees it today.
    struct Row {
        int row = 0;
        int kind = 0;          // ShopBuy column 8: 1 renovation, 2 befriend, 3 loan, 4 acquisition
        int64_t price = 0;     // the price the page shows
        bool goal = false;     // buying it meets a stage goal that is not yet met
        bool addsDebt = false; // buying it adds an old debt
    };

    // Money any purchase must leave in the till.
    static constexpr int64_t kPurchaseReserve = 300;
    // Money the goal leaves in the till for the next days' wages, before the month's last days.
    static constexpr int64_t kGoalReserve = 5000;
    // In the month's last days (turns left) the goal is bought with whatever the till holds.
    static constexpr int kGoalLastDays = 2;
    // Money new friends must leave in the till besides the debt.
    static constexpr int64_t kFriendReserve = 20000;

    // The row to buy today, from the rows in page order; 0 for none.
    static int goodChoice(std::span<const Row> rows, int64_t money, int64_t debt, int turnsLeft);
};
