#pragma once
#include "sim/base/InterfaceNavigation.h"
#include "sim/base/InterfaceUnitBase.h"
#include "sim/unit/InterfaceUnitChara.h"
#include "sim/unit/InterfaceUnitGinou.h"
#include "sim/unit/InterfaceUnitSkill.h"

#include <cstdint>

// Contracts (which characters can be hired, and hiring them), the support page's unlocks and
// the shop's stock counters.
class InterfaceUnitShop : public InterfaceUnitBase {
  public:
    static constexpr int kShopBuyRows = 150;
    static constexpr int kStockCap = 999;
    // The units that start every game on standby.
    static constexpr int kStartingUnits[3] = {59, 60, 61};

    void onBound() override;

    // Start level of a newly offered or signed unit: the mean level of the hired units.
    int32_t averageLevel(int unit) const;
    void offerContract(int unit, bool notify);
    void signContract(int unit, bool notify);
    // Opens a ShopBuy row on the support page with its announcement (once the page is unlocked).
    void openShopBuyRow(int row);
    // Opens the renovation and loan rows whose conditions hold, and closes the others.
    void refreshUnlocks();
    // Signs the starting units and offers contracts by purchases and story.
    void refreshRoster();
    // Recounts the header's stock counters and rebuilds the goods on sale.
    void refreshShopStock();

    bool someHiredUnitHasRank(int bumon, int32_t rank) const;

    InterfaceUnitChara unitChara;
    InterfaceUnitSkill unitSkill;
    InterfaceUnitGinou unitGinou;
    InterfaceNavigation navigation;
};
