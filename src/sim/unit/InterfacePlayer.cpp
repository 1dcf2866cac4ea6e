/*
 * Keeps the organisation-wide values of the game state consistent: money and debt, each
 * department's bounds and summed work power, the best values carried between play-throughs in the
 * system save, the unlocked purchase destinations, the slot limits and the field placement budget.
 * refreshAll is the ordered pass that runs these refreshes together with the unit, skill and shop
 * members, between prepareRequirements and releaseRequirements of the skill member. newGame resets
 * the game state and work area, builds every unit and the starting goods, then rebuilds the shop
 * lists. onBound binds the members the other methods call through.
 */
#include "sim/unit/InterfacePlayer.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "gadget/NotificationSink.h"
#include "save/SaveDataBlock.h"
#include "save/records/FieldState.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDestinationSwitchBase = 27828; // system-save byte of destination s: 27828 + s
// The destination loop starts here, so refreshDestinations never touches destination 0; newGame
// switches destination 1 on directly.
constexpr int kFirstDestination = 1;
constexpr int kDestinations = 50;
constexpr int kRenovation = 1;

// Units in departments 2, 3, 5 and 8 are the ones whose placement cost counts against the
// placement budget.
bool isFighting(int bumon) {
    return bumon == 2 || bumon == 3 || bumon == 5 || bumon == 8;
}

} // namespace

void InterfacePlayer::onBound() {
    bindMember(navigation);
    bindMember(unitChara);
    bindMember(unitItem);
    bindMember(unitSkill);
    bindMember(unitShop);
    bindMember(unitExp);
    bindMember(unitBumon);
    bindMember(unitGinou);
}

// The sum is taken in 64 bits so a large amount cannot wrap. A negative result moves its size into
// debt and leaves money at 0: money 300 with amount -500 gives money 0 and debt raised by 200. A
// positive amount never pays debt off, and money above the cap is dropped, not kept.
void InterfacePlayer::addMoney(int32_t amount) {
    GameState& g = game();
    int64_t money = static_cast<int64_t>(g.money) + amount;
    int64_t debt = g.debt;
    if (money < 0) {
        debt -= money;
        money = 0;
    }
    g.money = static_cast<int32_t>(std::min<int64_t>(money, kMoneyCap));
    g.debt = static_cast<int32_t>(std::clamp<int64_t>(debt, 0, kMoneyCap));
}

// Base is the department factor times (level − 10, at least 1) times 120: factor 0.52 at level 25
// gives 0.52 × 15 × 120 = 936. The multiplier starts at the department's efficiency / 100 for real
// departments (none, standby and offered keep 1.0), then takes the character's work rate. Skill
// effect 130 lowers the result by its percentage, and the truncated value is clamped to int32.
int32_t InterfacePlayer::workPower(int unit) {
    const UnitState* u = unitAt(unit);
    if (!u) return 0;
    const int bumon = u->bumon;
    const double base = InterfaceUnitBumon::workFactor(bumon) *
                        std::max<int64_t>(static_cast<int64_t>(u->level) - 10, 1) * 120.0;
    double x = 1.0;
    if (bumon != Bumon::None && bumon != Bumon::Standby && bumon != Bumon::Offered) {
        const BumonState* b = unitBumon.bumonAt(bumon);
        if (b) x = b->efficiency / 100.0;
    }
    const int row = u->charaRow;
    if (const UnitCharaRecord* chara = unitChara.charaRecord(row)) x *= chara->workRate;
    // These come after efficiency and work rate: rows 7 and 37 give 0 and rows 99 and 100 a flat
    // 0.25 whatever those were, while row 59 halves the combined value.
    if (row == 7 || row == 37) x = 0.0;
    if (row == 59) x /= 2.0;
    if (row == 99 || row == 100) x = 0.25;
    const double p = skillEffect(row, 130);
    const double power = std::trunc(x * (1.0 - p / 100.0) * base);
    return static_cast<int32_t>(std::clamp(power, -2147483648.0, 2147483647.0));
}

// Every department gets the same starting bounds and an empty member list; level and experience
// are not set here.
void InterfacePlayer::resetBumons() {
    for (BumonState& b : game().bumons) {
        b.slotLimit = 2;
        b.levelCap = 20;
        b.growthRate = 100;
        b.ginouLimit = 2;
        b.ginouRate = 5;
        b.efficiency = 100;
        std::fill(std::begin(b.members), std::end(b.members), 0);
        b.turnValues[5] = 1;
        b.turnValues[0] = b.turnValues[3] = b.turnValues[4] = b.turnValues[9] = 0;
        b.otherValues[2] = 100;
        b.otherValues[6] = 100;
    }
}

void InterfacePlayer::refreshBumons() {
    for (int d = 0; d < BumonState::kCount; ++d) {
        BumonState& b = game().bumons[d];
        for (int32_t member : b.members) unitChara.recalculate(member, false);
        b.efficiency = std::clamp(b.efficiency, 50, 300);
        b.levelCap = std::max(b.levelCap, 20);
        if (b.levelCap >= 1000) b.levelCap = 999;
        b.growthRate = std::min(b.growthRate, 400);
        b.ginouRate = std::min(b.ginouRate, 50);
        b.ginouLimit = std::min(b.ginouLimit, 11);
        b.level = std::min(b.level, 200);
        int64_t power = 0;
        // The sum is 64-bit because several int32 powers can exceed int32 before the final clamp;
        // empty member entries (0) are skipped.
        for (int32_t member : b.members)
            if (member != 0) power += workPower(member);
        b.workPower = static_cast<int32_t>(std::clamp<int64_t>(power, INT32_MIN, INT32_MAX));
        b.slotLimit = std::min(b.slotLimit, 10);
    }
}

// Each value becomes the larger of the game's and the system save's, and both sides are given it.
// A best level never drops, and a discovery made in any play-through stays made in the next.
void InterfacePlayer::mergeCarriedRecords() {
    GameState& g = game();
    SystemSave& s = system();
    for (int d = 0; d < BumonState::kCount; ++d) {
        int32_t& best = unitBumon.bestBumonLevel(d);
        int32_t larger = std::max(g.bumons[d].level, best);
        g.bumons[d].level = best = larger;
    }
    for (int k = 0; k < kDestinations; ++k) {
        int32_t larger = std::max(g.siire[k].siireLevel, s.bestSiireLevel[k]);
        g.siire[k].siireLevel = s.bestSiireLevel[k] = larger;
    }
    // The carried-over discoveries: materials at 21254, goods at 21004 of the system save.
    for (int m = 0; m < GameState::kMaterials; ++m) {
        uint8_t found = (g.materials[m].discovered || s.foundMaterial[m]) ? 1 : 0;
        g.materials[m].discovered = s.foundMaterial[m] = found;
    }
    for (int k = 0; k < GameState::kGoods; ++k) {
        uint8_t found = (g.goods[k].discovered || s.carriedFlagsB[k]) ? 1 : 0;
        g.goods[k].discovered = s.carriedFlagsB[k] = found;
    }
}

// The report, orders and invest tabs are switched on each call, and the support and items tabs
// once the support-menu event is seen. hireEventSeen[i] is rewritten every call to mirror whether
// the i-th listed event has been seen.
void InterfacePlayer::refreshMenuBytes() {
    GameState& g = game();
    for (int flag : {GameFlag::ReportTab, GameFlag::OrdersTab, GameFlag::InvestTab}) g.setFlag(flag, true);
    if (g.seen(kSupportMenuEvent))
        for (int flag : {GameFlag::SupportTab, GameFlag::ItemsTab}) g.setFlag(flag, true);
    const int events[4] = {453, 451, 452, 454};
    for (int i = 0; i < 4; ++i) g.hireEventSeen[i] = g.seen(events[i]) ? 1 : 0;
}

// For each locked destination the switch byte is cleared first. The destination unlocks only when
// all of these hold: the items tab is on, the purchasing event is seen, its row is valid, its
// required shop-buy row (if any) is owned, and a hired unit in Purchasing has the rank. Unlocked
// destinations are skipped, so each unlock pops its notice once.
void InterfacePlayer::refreshDestinations() {
    GameState& g = game();
    SystemSave& s = system();
    for (int k = kFirstDestination; k < kDestinations; ++k) {
        SiireState& destination = g.siire[k];
        if (destination.unlocked) continue;
        s.setByteAt(kDestinationSwitchBase + k, 0);
        const ShopSiireRecord& r = tables->shopSiire[static_cast<size_t>(k)];
        if (!g.flag(GameFlag::ItemsTab) || !g.seen(kPurchasingEvent) || !r.valid) continue;
        // A nonzero requirement outside 1..kShopBuyRows-1 can never be met and keeps the
        // destination locked.
        if (r.requiredShopBuy != 0 &&
            !(r.requiredShopBuy > 0 && r.requiredShopBuy < GameState::kShopBuyRows &&
              g.shopBuyOwned[r.requiredShopBuy]))
            continue;
        if (!unitShop.someHiredUnitHasRank(Bumon::Purchasing, r.requiredRank)) continue;
        destination.unlocked = 1;
        char text[512];
        size_t n = SafeFormat::format(text, sizeof text, "仕入れ先が解放されました！<br>【%s】", {r.name});
        notices().addPopup(std::string_view(text, n), 4);
    }
}

// Each department starts at 2 slots and gains one per owned renovation row assigned to it, capped
// at 10: three owned renovations for a department give 5.
void InterfacePlayer::refreshSlotLimits() {
    GameState& g = game();
    for (int d = 0; d < BumonState::kCount; ++d) {
        int32_t slots = 2;
        for (int row = 0; row < GameState::kShopBuyRows; ++row) {
            const ShopBuyRecord& r = tables->shopBuy[static_cast<size_t>(row)];
            // A bought renovation stays built when its row closes again (a unit with the rank
            // left, a menu was shut): it is counted whether open or not.
            if (g.shopBuyOwned[row] && r.kind == kRenovation && r.department == d) ++slots;
        }
        g.bumons[d].slotLimit = std::min(slots, 10);
    }
}

// The base budget is 150 in stage 8, 200 in stage 12 and 100 otherwise. Each fighting unit queued
// or on the field subtracts the placement cost of the character row with its unit number. The
// budget may go negative; only the int32 range is enforced.
void InterfacePlayer::refreshPlacementBudget() {
    GameState& g = game();
    int64_t budget = g.stage == 8 ? 150 : g.stage == 12 ? 200 : 100;
    for (int unit = 1; unit < UnitState::kUnitCount; ++unit) {
        const UnitState& u = g.units[unit];
        if (!isFighting(u.bumon) ||
            (u.fieldState != FieldState::Queued && u.fieldState != FieldState::OnField))
            continue;
        budget -= tables->unitChara[static_cast<size_t>(unit)].placementCost;
    }
    g.placementBudget = static_cast<int32_t>(std::clamp<int64_t>(budget, INT32_MIN, INT32_MAX));
}

// prepareRequirements is paired with releaseRequirements at the end, so an early return added in
// between would skip the release. refreshSlotLimits runs after refreshBumons and replaces the slot
// limit that refreshBumons clamped.
void InterfacePlayer::refreshAll() {
    // The skill table does not change during a refresh; its requirements are read compactly.
    unitSkill.prepareRequirements();
    refreshBumons();
    unitSkill.rebuildSkillMatrix();
    for (int unit = 1; unit < UnitState::kUnitCount; ++unit) unitChara.recalculate(unit, false);
    mergeCarriedRecords();
    refreshMenuBytes();
    refreshDestinations();
    unitShop.refreshShopStock();
    unitShop.refreshUnlocks();
    unitShop.refreshRoster();
    refreshSlotLimits();
    refreshPlacementBudget();
    unitSkill.releaseRequirements();
}

// Goods whose row is valid and of rank 0 start discovered with the starting stock. All other goods
// and every material start undiscovered and empty. The shop lists are rebuilt last, after the
// goods and the shop-buy openings are set.
void InterfacePlayer::newGame() {
    GameState& g = game();
    resetGameState(g);
    resetWorkArea(save->work);
    g.money = kStartMoney;
    g.setFlag(GameFlag::ScreenEntered, false);
    resetBumons();
    for (int unit = 1; unit < UnitState::kUnitCount; ++unit) unitChara.createUnit(unit);

    // Destination 1's switch in the system save is turned on for every new game.
    system().setByteAt(kDestinationSwitchBase + 1, 1);
    for (int row = 0; row < GameState::kGoods; ++row) {
        GoodsState& goods = g.goods[row];
        goods.stock = 0;
        goods.discovered = 0;
        const ShopGoodsRecord& r = tables->shopGoods[static_cast<size_t>(row)];
        if (r.valid && r.rank == 0) {
            goods.discovered = 1;
            goods.stock = kStartStock;
        }
    }
    for (MaterialState& m : g.materials) {
        m.count = 0;
        m.discovered = 0;
    }
    std::fill(std::begin(g.shopBuyOpen), std::end(g.shopBuyOpen), 0);
    unitShop.refreshShopStock();
    unitShop.refreshUnlocks();
    unitShop.refreshRoster();
}
