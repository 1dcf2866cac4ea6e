// The built-in player's habits for the later months (stage 4 on): repaying the debt every morning,
// cutting the wages of the staffed departments, and answering a rival's attack with the map weapon
// before it bites.
#include "app/AutoPlayer.h"

#include "app/GameSystems.h"
#include "sim/battle/InterfaceBattle.h"
#include "ui/shop/SceneMain.h"

namespace {

// The later months charge 5 % (stage 6: 15 %) a day on the debt, and money in the till melts under
// a rival's attacks and the losses at the door, while a wage the till cannot pay simply adds to the
// debt: every morning, after the day's purchases, whatever the till holds beyond this goes to the
// debt (the repayment takes all of it when the debt is larger).
constexpr int64_t kLateRepaymentFloor = 3000;
// Money an investment must leave in the till.
constexpr int64_t kInvestmentReserve = 5000;

} // namespace

bool AutoPlayer::lateMonths() const {
    return sys_.save.game.stage >= 4;
}

int64_t AutoPlayer::moneyToRepay() const {
    const GameState& g = sys_.save.game;
    if (lateMonths()) return kLateRepaymentFloor;
    return kRepaymentReserveFactor * int64_t{g.debt};
}

bool AutoPlayer::answerRival(RawInput& state) {
    const GameState& g = sys_.save.game;
    if (!lateMonths() || !g.shopOpened || g.blastCooldown != 0 || g.money < 1) return false;
    // A rival's attack is announced before it bites (its effect counts down from above 149 and does
    // harm from 149 on); the map weapon ends it. The weapon costs 15 % of the till, an attack about
    // as much and the stock besides.
    if (g.rivalEffect <= 149) return false;
    const FieldLayout::Rect r = FieldLayout::supportButton(3);
    clickAt(state, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    return true;
}

bool AutoPlayer::cutWages(RawInput& state) {
    const GameState& g = sys_.save.game;
    if (!lateMonths()) return false;
    SceneMain& main = sys_.scene.main;
    if (!main.tabUnlocked(kInvestmentTab)) return false;
    // The wage correction (人件費補正 −) of every department with staff, down to its floor: the staff
    // of these months has reached its level cap, so the slower growth it brings costs nothing, and
    // the wages are what the takings are measured against.
    int wanted = 0;
    for (int d = 1; d <= 9 && wanted == 0; ++d) {
        if (g.bumons[d].efficiency <= kLowestEfficiency || triedInvestment_[d]) continue;
        bool staffed = false;
        for (int32_t member : g.bumons[d].members) staffed = staffed || member != 0;
        const int64_t cost = main.turn.economy.investmentCost(d, kWageCorrectionDown);
        if (staffed && g.money - cost >= kInvestmentReserve) wanted = d;
    }
    if (wanted == 0) return false;
    const Page page = openPage(state, kInvestmentTab);
    if (page != Page::Open) return page == Page::Busy;
    const SceneParam& r = sys_.scene.params()[SceneId::Main];
    if (r.menuDepth < 3 || r.menuSelection[kChosenDepartmentCursor] != wanted) {
        clickTarget(state, SceneMain::DepartmentBoxes, wanted - 1);
        investClicks_ = 0;
        return true;
    }
    // One step of the correction per click; a click that changed nothing is not repeated today.
    const int32_t before = g.bumons[wanted].efficiency;
    if (investClicks_ > 0 && before == lastEfficiency_) {
        triedInvestment_[wanted] = true;
        investClicks_ = 0;
        return true;
    }
    if (clickTarget(state, SceneMain::InvestMethods, kWageCorrectionDown) && state.mouseClicked != 0) {
        ++investClicks_;
        lastEfficiency_ = before;
    }
    return true;
}
