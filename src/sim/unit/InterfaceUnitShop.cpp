/*
 * Manages which characters can be hired and hires them, opens rows of the support page's ShopBuy
 * table, and recounts stock. refreshRoster signs the starting units and runs each roster rule
 * against the game state and tables, offering contracts whose conditions hold. Signing sets a
 * unit's level to the hired average, restores remembered skills from the system save, and
 * recalculates the unit through unitChara. refreshUnlocks re-derives renovation and loan rows each
 * call and announces only rows that were closed before. refreshShopStock sums discovered goods and
 * materials into the capped header counters.
 */
#include "sim/unit/InterfaceUnitShop.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "gadget/ManagerGadget.h"
#include "gadget/NotificationSink.h"
#include "save/SaveDataBlock.h"

#include <algorithm>

namespace {

// This unit starts 100 levels above the average.
constexpr int kAverageBonusUnit = 87;
constexpr int kRenovation = 1;
constexpr int kLoan = 3;

// Who is offered a contract when. Conditions read the game state: a bought ShopBuy row or a
// seen event.
struct RosterRule {
    // Unused trailing entries stay 0 and are skipped by refreshRoster.
    int units[9];
    bool (*holds)(const GameState& g, const GadgetTableSet& t);
};

bool bought(const GameState& g, int row) {
    return row >= 0 && row < GameState::kShopBuyRows && g.shopBuyOwned[row] != 0;
}

const RosterRule kRoster[] = {
    {{1, 89}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 21); }},
    {{2, 77}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 23) || g.seen(122); }},
    {{4, 21, 22, 50, 71}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 2); }},
    {{5, 6, 8, 51}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 3); }},
    {{9, 24, 62, 63, 76, 94}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 12); }},
    {{10, 13}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 103); }},
    {{11, 19, 20}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 13); }},
    {{12}, [](const GameState& g, const GadgetTableSet&) { return g.stage == 10; }},
    {{14, 15, 16, 18}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 10); }},
    {{17, 67, 87}, [](const GameState& g, const GadgetTableSet&) { return g.seen(219); }},
    {{23, 28}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 17); }},
    {{25, 26, 46, 47, 48}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 6); }},
    {{27, 43, 44, 45}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 7); }},
    {{29, 58}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 20); }},
    {{30, 70}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 100); }},
    {{31}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 9); }},
    {{32, 34, 37, 40},
     [](const GameState& g, const GadgetTableSet&) { return bought(g, 16) && bought(g, 22); }},
    {{33}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 104); }},
    {{35, 36}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 101); }},
    {{38, 39, 64, 81, 82}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 25); }},
    {{41, 42}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 24) || g.seen(117); }},
    {{52, 98}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 19); }},
    {{53, 54}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 8) || g.seen(115); }},
    {{55, 56, 57}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 1); }},
    {{65, 66, 68, 69},
     [](const GameState& g, const GadgetTableSet&) { return g.seen(87) || (g.seen(88) && bought(g, 5)); }},
    {{72}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 8); }},
    {{78}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 105); }},
    {{80, 83}, [](const GameState& g, const GadgetTableSet&) { return g.stage == 12; }},
    {{85, 86, 88},
     [](const GameState& g, const GadgetTableSet&) { return g.seen(86) || (g.seen(88) && bought(g, 4)); }},
    {{95, 96, 97}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 99); }},
    {{99, 100}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 18); }},
    {{101, 102, 105}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 11); }},
    {{103, 104, 107, 108, 109, 110, 111, 112, 113},
     [](const GameState& g, const GadgetTableSet& t) { return g.seen(t.stage[1].endEvent); }},
    {{106}, [](const GameState& g, const GadgetTableSet&) { return bought(g, 22); }},
};

} // namespace

void InterfaceUnitShop::onBound() {
    bindMember(unitChara);
    bindMember(unitSkill);
    bindMember(unitGinou);
    bindMember(navigation);
}

int32_t InterfaceUnitShop::averageLevel(int unit) const {
    int64_t sum = 0;
    int64_t count = 0;
    for (const UnitState& u : game().units) {
        if (!Bumon::isHired(u.bumon)) continue;
        sum += u.level;
        ++count;
    }
    // With hired levels 10, 20 and 31, the average is 61 / 3 = 20. With nobody hired, it is 1.
    int64_t level = count == 0 ? 1 : sum / count;
    if (unit == kAverageBonusUnit) level += 100;
    return static_cast<int32_t>(std::clamp<int64_t>(level, INT32_MIN, INT32_MAX));
}

void InterfaceUnitShop::offerContract(int unit, bool notify) {
    UnitState* u = unitAt(unit);
    // Only units other than 0 that have no department yet and have content are offered, so
    // repeated calls leave existing offers and hires alone.
    if (!u || unit == 0 || u->bumon != Bumon::None || !unitHasContent(unit)) return;
    u->known = 1;
    u->bumon = Bumon::Offered;
    u->level = averageLevel(unit);
    if (notify) {
        char text[256];
        SafeFormat::format(text, sizeof text, "【%s】と契約可能になりました！", {unitName(unit)});
        navigation.post({text, 4, -1, 0});
    }
}

void InterfaceUnitShop::signContract(int unit, bool notify) {
    UnitState* u = unitAt(unit);
    // Both unassigned and offered units can be signed; a unit already hired is left as it is.
    if (!u || unit == 0 || (u->bumon != Bumon::None && u->bumon != Bumon::Offered)) return;
    u->known = 1;
    u->bumon = Bumon::Standby;
    u->level = averageLevel(unit);
    if (notify) {
        char text[256];
        size_t n = SafeFormat::format(text, sizeof text,
                                      "%sとお友達契約を結びました。<br>『指示』を出すと、働いてくれます",
                                      {unitName(unit)});
        notices().addPopup(std::string_view(text, n), 4);
    }
    const UnitCarryOver& carry = system().carryOver[unit];
    for (int i = 0; i < UnitState::kSlots; ++i) {
        SkillSlot& slot = u->skillSlots[i];
        int32_t remembered = carry.rememberedSkills[i];
        // Each remembered nonzero skill replaces a different skill in its slot and clears that
        // slot's runtime values. A slot that already holds the remembered skill keeps its
        // progress.
        if (remembered != 0 && remembered != slot.skillId) {
            slot.clearRuntime();
            slot.skillId = remembered;
        }
    }
    unitChara.recalculate(unit, false);
}

void InterfaceUnitShop::openShopBuyRow(int row) {
    if (row < 0 || row >= kShopBuyRows) return;
    GameState& g = game();
    // Nothing opens before the support tab flag is set, and an open row is never announced twice.
    if (!g.flag(GameFlag::SupportTab) || g.shopBuyOpen[row]) return;
    // The row is marked open before its kind is checked, so kinds other than 1, 2 and 4 open
    // without a popup.
    g.shopBuyOpen[row] = 1;
    const ShopBuyRecord& r = tables->shopBuy[static_cast<size_t>(row)];
    const char* format = nullptr;
    switch (r.kind) {
    case 1:
        format = "改装内容が増えました！<br>【%s】";
        break;
    case 2:
        format = "購入できるお友達が増えました！<br>【%s】";
        break;
    case 4:
        format = "買収先が増えました！<br>【%s】";
        break;
    default:
        return;
    }
    char text[512];
    size_t n = SafeFormat::format(text, sizeof text, format, {r.name});
    notices().addPopup(std::string_view(text, n), 4);
}

bool InterfaceUnitShop::someHiredUnitHasRank(int bumon, int32_t rank) const {
    if (bumon < 0 || bumon >= UnitState::kDepartments) return false;
    for (const UnitState& u : game().units)
        if (Bumon::isHired(u.bumon) && u.ginou[bumon].rank >= rank) return true;
    return false;
}

void InterfaceUnitShop::refreshUnlocks() {
    GameState& g = game();
    // This snapshot separates rows that become newly available from rows that were already open.
    uint8_t openBefore[kShopBuyRows];
    std::copy(std::begin(g.shopBuyOpen), std::end(g.shopBuyOpen), openBefore);
    for (int row = 1; row < kShopBuyRows; ++row) {
        const ShopBuyRecord& r = tables->shopBuy[static_cast<size_t>(row)];
        bool available = false;
        if (r.kind == kRenovation) {
            int d = r.department;
            available =
                someHiredUnitHasRank(d, r.requiredRank) && (d < 1 || d > 9 || g.flag(GameFlag::bumonMenu(d)));
        } else if (r.kind == kLoan) {
            available = true;
            // Loan rows are marked open before openShopBuyRow is called, so that call returns
            // early and they never get a popup.
            g.shopBuyOpen[row] = 1;
        } else {
            // Rows of other kinds keep their open state untouched.
            continue;
        }
        // openShopBuyRow has to run before the assignment below, because it skips rows that are
        // already marked open. If the support tab is still locked, the row is opened here anyway
        // without a popup.
        if (available && !openBefore[row]) openShopBuyRow(row);
        g.shopBuyOpen[row] = available ? 1 : 0;
    }
}

void InterfaceUnitShop::refreshRoster() {
    // Signing again is harmless: signContract ignores units that are already hired.
    for (int unit : kStartingUnits) signContract(unit, false);
    const GameState& g = game();
    for (const RosterRule& rule : kRoster) {
        if (!rule.holds(g, *tables)) continue;
        for (int unit : rule.units)
            if (unit != 0) offerContract(unit, true);
    }
}

void InterfaceUnitShop::refreshShopStock() {
    GameState& g = game();
    int64_t food = 0;
    int64_t goods = 0;
    int64_t materials = 0;
    GadgetWorkArea* work = gadget ? &gadget->work : nullptr;
    if (work) work->goodsOnSaleCount = 0;
    for (int row = 0; row < GameState::kGoods; ++row) {
        const ShopGoodsRecord& r = tables->shopGoods[static_cast<size_t>(row)];
        GoodsState& s = g.goods[row];
        // Invalid rows and undiscovered goods count toward no total and are never put on sale.
        if (!r.valid || !s.discovered) continue;
        // Categories 1 to 3 count as food and 4 to 8 as goods; other categories join neither
        // total.
        if (r.category >= 1 && r.category <= 3)
            food += s.stock;
        else if (r.category >= 4 && r.category <= 8)
            goods += s.stock;
        // The totals above use each stock before it is capped at 999.
        s.stock = std::min(s.stock, kStockCap);
        // The sale list holds at most GadgetWorkArea::kGoods rows and is filled in row order.
        if (s.stock > 0 && work && work->goodsOnSaleCount < GadgetWorkArea::kGoods)
            work->goodsOnSale[work->goodsOnSaleCount++] = row;
    }
    for (int row = 0; row < GameState::kMaterials; ++row) {
        if (tables->shopMaterial[static_cast<size_t>(row)].valid && g.materials[row].discovered)
            materials += g.materials[row].count;
    }
    // Each total is capped at 999 and computed in 64 bits, so large sums cannot wrap.
    g.foodStock = static_cast<int32_t>(std::clamp<int64_t>(food, INT32_MIN, kStockCap));
    g.goodsStock = static_cast<int32_t>(std::clamp<int64_t>(goods, INT32_MIN, kStockCap));
    g.materialStock = static_cast<int32_t>(std::clamp<int64_t>(materials, INT32_MIN, kStockCap));
}
