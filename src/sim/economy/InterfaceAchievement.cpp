/*
 * Decides which rows of the achievement history table hold for the current game and system save.
 * Newly holding rows are unlocked into the system save with a popup, and the unlocked rows are
 * summed into the shop's price bonus. checkAchievements tests every valid row through holds,
 * stores the bonus from priceBonus in the game state, and writes the system save only when
 * something new unlocked. Tips are shown once per play-through, and showing a tip unlocks its memo
 * entry.
 */
#include "sim/economy/InterfaceAchievement.h"

#include "data/GadgetTableSet.h"
#include "gadget/NotificationSink.h"
#include "save/SaveDataBlock.h"

#include <algorithm>

namespace {

// Values of the table's conditionKind column; any other value never holds.
enum Condition {
    Materials = 1,
    Goods = 2,
    Purchases = 3,
    Units = 4,
    Skills = 5,
    EventSeen = 6,
    RowOwned = 7
};

constexpr int32_t kDebtRowOne = 10000000;
constexpr int32_t kDebtRowTwo = 100000000;

} // namespace

bool InterfaceAchievement::holds(int row) const {
    const GameState& g = game();
    const AchivementHistoryRecord& r = tables->achivementHistory[static_cast<size_t>(row)];
    // Rows 101, 102 and 198 are decided here, whatever their condition columns say.
    if (row == 101) return g.debt >= kDebtRowOne;
    if (row == 102) return g.debt >= kDebtRowTwo;
    // Event 451's mark as the last refresh copied it.
    if (row == 198) return g.hireEventSeen[1] != 0;
    int count = 0;
    switch (r.conditionKind) {
    case Materials:
        for (const MaterialState& m : g.materials) count += m.discovered ? 1 : 0;
        return count >= r.threshold;
    case Goods:
        for (const GoodsState& s : g.goods) count += s.discovered ? 1 : 0;
        return count >= r.threshold;
    case Purchases:
        for (uint8_t owned : g.shopBuyOwned) count += owned ? 1 : 0;
        return count >= r.threshold;
    case Units:
        for (const UnitState& u : g.units) count += (u.bumon >= 1 && u.bumon <= 10) ? 1 : 0;
        return count >= r.threshold;
    case Skills:
        for (int k = 1; k <= kSkillDiscoveries; ++k) count += system().carriedFlagsA[k] ? 1 : 0;
        // More than 100 discovered skills satisfies the row even when its threshold is higher.
        return count >= r.threshold || count > 100;
    case EventSeen:
        return g.seen(r.requiredEvent);
    case RowOwned:
        return r.requiredShopBuy >= 0 && r.requiredShopBuy < GameState::kShopBuyRows &&
               g.shopBuyOwned[r.requiredShopBuy] != 0;
    default:
        return false;
    }
}

int InterfaceAchievement::checkAchievements() {
    SystemSave& s = system();
    int unlocked = 0;
    for (int row = 0; row < kRows; ++row) {
        if (!tables->achivementHistory[static_cast<size_t>(row)].valid || !holds(row)) continue;
        // Rows already unlocked are skipped, so each popup appears once; nothing here relocks a
        // row that stops holding.
        if (!s.historyUnlocked[row]) {
            notices().addPopup(tables->achivementHistory[static_cast<size_t>(row)].text,
                               kAchievementPopupKind);
            s.historyUnlocked[row] = 1;
            ++unlocked;
        }
    }
    game().priceBonus = priceBonus();
    if (unlocked > 0) notices().saveSystemNow();
    return unlocked;
}

int32_t InterfaceAchievement::priceBonus() const {
    int64_t sum = 0;
    // Row 0 is left out of the sum. The total is held to ±1,000,000.
    for (int row = 1; row < kRows; ++row) {
        const AchivementHistoryRecord& r = tables->achivementHistory[static_cast<size_t>(row)];
        if (r.valid && system().historyUnlocked[row]) sum += r.priceBonus;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, -1000000, 1000000));
}

int InterfaceAchievement::unlockedCount() const {
    int count = 0;
    // Counts every entry of historyUnlocked, row 0 included.
    for (uint8_t b : system().historyUnlocked) count += b ? 1 : 0;
    return count;
}

void InterfaceAchievement::showTipOnce(int tip) {
    GameState& g = game();
    if (tip < 0 || tip >= GameState::kTips || g.tipShown[tip]) return;
    const AchivementTipsRecord& r = tables->achivementTips[static_cast<size_t>(tip)];
    if (r.valid) notices().addPopup(r.text, kTipPopupKind);
    // The tip counts as shown even when its row is invalid and no popup appeared.
    g.tipShown[tip] = 1;
    g.setFlag(GameFlag::memoUnlock(tip), true);
}

void InterfaceAchievement::showTurnTips() {
    for (int tip : {4, 5, 3, 6, 7}) showTipOnce(tip);
    // hireEventSeen holds events 453, 451, 452, 454: they unlock tips 10, 8, 9 and 11.
    const GameState& g = game();
    const int unlockedTip[4] = {10, 8, 9, 11};
    for (int tip : {11, 8, 10, 9})
        for (int i = 0; i < 4; ++i)
            if (unlockedTip[i] == tip && g.hireEventSeen[i]) showTipOnce(tip);
}
