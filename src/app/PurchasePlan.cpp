#include "app/PurchasePlan.h"

int PurchasePlan::goodChoice(std::span<const Row> rows, int64_t money, int64_t debt, int turnsLeft) {
    int friends = 0;
    bool goalOpen = false;
    for (const Row& r : rows) {
        if (r.kind != 1 && r.kind != 2 && r.kind != 4) continue;
        goalOpen = goalOpen || r.goal;
        const int64_t left = money - r.price;
        if (r.addsDebt || left < kPurchaseReserve) continue;
        if (r.goal) {
            if (turnsLeft <= kGoalLastDays || left >= kGoalReserve) return r.row;
            continue;
        }
        if (r.kind != 1 && friends == 0 && left >= kFriendReserve + debt) friends = r.row;
    }
    // New friends wait until the month's goal is bought: their wages would eat the savings for it.
    return goalOpen ? 0 : friends;
}
