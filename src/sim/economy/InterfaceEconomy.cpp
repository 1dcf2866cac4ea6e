/*
 * Keeps the shop's money side: debt with its interest, advisory fee, instalments and seizure;
 * department expenses; goods and shop-row prices; purchases; department investments; the debt
 * collector; and the turn report. All state lives in the GameState from game(). Money mostly moves
 * through the bound player interface, which onBound must bind first. Purchases and investments add
 * to supportSpent, which lowers the advisory fee's profit and shows as the report's investment
 * line. advisoryFee and reportFigures read the sales and expense counters that clearTurnAccounts
 * zeroes.
 */
#include "sim/economy/InterfaceEconomy.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "event/ManagerEvent.h"
#include "gadget/NotificationSink.h"
#include "platform/Random.h"
#include "save/SaveDataBlock.h"
#include "sim/economy/InterfaceAchievement.h"
#include "sim/economy/InvestMethod.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRenovation = 1;
constexpr int kBefriend = 2;
constexpr int kLoan = 3;
constexpr int kAcquisition = 4;

// Holds the value to 0..high, so a sum below zero, such as a repayment larger than the debt,
// leaves 0.
int32_t cap(int64_t value, int64_t high) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, high));
}

// Multiplies base in a loop; an exponent of 0 or less gives 1.
int64_t power(int64_t base, int exponent) {
    int64_t result = 1;
    for (int i = 0; i < exponent; ++i) result *= base;
    return result;
}

} // namespace

void InterfaceEconomy::onBound() {
    bindMember(player);
}

void InterfaceEconomy::addDebt(int64_t amount) {
    GameState& g = game();
    g.debt = cap(static_cast<int64_t>(g.debt) + amount, kCap);
}

void InterfaceEconomy::recordExpense(int bumon, int64_t amount) {
    if (bumon < 1 || bumon > 10) return;
    int32_t& slot = game().bumonExpense[bumon];
    // Unlike debt, a department's expense is held only to ±kCap, so it can fall below zero.
    slot = static_cast<int32_t>(std::clamp<int64_t>(slot + amount, -kCap, kCap));
}

void InterfaceEconomy::clearTurnAccounts() {
    GameState& g = game();
    for (GoodsState& goods : g.goods) goods.goodsSales = 0;
    std::fill(std::begin(g.bumonExpense), std::end(g.bumonExpense), 0);
}

int32_t InterfaceEconomy::goodsPrice(int goods) const {
    if (goods < 0 || goods >= GameState::kGoods) return 0;
    const ShopGoodsRecord& r = tables->shopGoods[static_cast<size_t>(goods)];
    const GameState& g = game();
    // The base price is raised by priceBonus percent and truncated. It is then ×1.5 for staples
    // (categories 1 to 3) on stage 9 and for all goods on stages 10 to 12, ×2 for rank 11 and up,
    // and cut to a fifth in the stage 5 story window. Example: base 1000 with bonus 20 gives 1200,
    // or 1800 for a staple on stage 9.
    double p = std::trunc((g.priceBonus + 100) / 100.0 * std::trunc(r.basePrice));
    const bool staple = r.category >= 1 && r.category <= 3;
    if ((g.stage == 9 && staple) || (g.stage >= 10 && g.stage <= 12)) p = std::trunc(p * 1.5);
    if (r.rank >= 11) p *= 2;
    if (g.stage == 5 && g.seen(104) && !g.seen(118) && !g.stageGoal(8)) p = std::trunc(p / 5);
    return static_cast<int32_t>(std::clamp(p, 0.0, static_cast<double>(kCap)));
}

int32_t InterfaceEconomy::interest() const {
    const GameState& g = game();
    // Example: debt 200000 gives 10000, or 30000 on stage 6.
    return static_cast<int32_t>(std::trunc(g.debt * (g.stage == 6 ? 0.15 : 0.05)));
}

int32_t InterfaceEconomy::salesSum() const {
    int64_t sales = 0;
    for (const GoodsState& goods : game().goods) sales += goods.goodsSales;
    return cap(sales, kCap);
}

int32_t InterfaceEconomy::advisoryFee() const {
    const GameState& g = game();
    double profit = salesSum();
    // Profit counts departments 1 to 9 only and deducts 80% of support spending. The bracket rate
    // applies to the whole profit, not in slices: a profit of 5000 is charged 0.20 × 5000 = 1000
    // before the stage part.
    for (int d = 1; d <= 9; ++d) profit -= g.bumonExpense[d];
    profit = std::trunc(profit - g.supportSpent * 0.8);
    double rate = 0;
    if (profit < 0)
        rate = 0;
    else if (profit < 1000)
        rate = 0.10;
    else if (profit < 10000)
        rate = 0.20;
    else if (profit < 100000)
        rate = 0.25;
    else if (profit < 1000000)
        rate = 0.30;
    else if (profit < 10000000)
        rate = 0.35;
    else
        rate = 0.40;
    int64_t fee = std::max<int64_t>(static_cast<int64_t>(std::trunc(rate * profit)), 0);
    fee += (static_cast<int64_t>(g.stage) * 10) ^ 3;
    if (g.stage == 6) fee = static_cast<int64_t>(std::trunc(fee * 1.5));
    return cap(fee, kCap);
}

void InterfaceEconomy::addTurnEndDebt() {
    // Interest is taken on the debt before the fee is added. The preview of the next collection is
    // 10% of the debt after both.
    addDebt(interest());
    addDebt(advisoryFee());
    GameState& g = game();
    g.collectionPreview = static_cast<int32_t>(std::trunc(g.debt * 0.1));
}

int32_t InterfaceEconomy::collect() {
    GameState& g = game();
    // Never takes more than the money at hand: debt 50000 with 3000 money collects 3000.
    const int32_t c = std::min(static_cast<int32_t>(std::trunc(g.debt * 0.1)), g.money);
    player.addMoney(-c);
    g.debt = std::max(g.debt - c, 0);
    return c;
}

void InterfaceEconomy::repayDebt() {
    GameState& g = game();
    const int32_t d = g.debt;
    g.debt = 0;
    player.addMoney(-d);
}

int32_t InterfaceEconomy::standbyTickCost(int32_t workPower) const {
    // Work power is spread over the tick length (at least 1). The fractional part becomes one
    // extra unit with a chance that grows with it, and the cost is at least 1. Example: 250 over
    // 100 costs 2 or 3.
    const int32_t length = std::max(game().tickLength, 1);
    const double w = static_cast<double>(workPower) / length;
    double cost = std::trunc(w);
    if (Random::R(100) < (w - std::trunc(w)) * 100) cost += 1;
    return std::max(static_cast<int32_t>(std::clamp(cost, 0.0, static_cast<double>(kCap))), 1);
}

int32_t InterfaceEconomy::loanLimit() const {
    const GameState& g = game();
    if (g.stage == 1) return 80000;
    // Reputation level 3 gives 80000, the same as the fixed limit of stage 1.
    return cap(static_cast<int64_t>(g.reputationLevel) * 10000 + 50000, kCap);
}

int32_t InterfaceEconomy::shopBuyPrice(int row) const {
    if (row < 0 || row >= GameState::kShopBuyRows) return 0;
    const ShopBuyRecord& r = tables->shopBuy[static_cast<size_t>(row)];
    switch (r.kind) {
    case kRenovation: {
        // Renovation costs (requiredRank + 1)^4 × priceFactor, with the base held to ±100: rank 2
        // gives 81 × priceFactor.
        const int64_t base = std::clamp<int64_t>(static_cast<int64_t>(r.requiredRank) + 1, -100, 100);
        return cap(power(base, 4) * r.priceFactor, kCap);
    }
    case kBefriend:
    case kAcquisition: {
        // The story offers set the price under the row's own number (the row's character column
        // only names the face shown beside it), so that is where the price is read.
        static_assert(GameState::kShopBuyRows <= static_cast<int>(GameState::kUnitCount));
        return cap(game().befriendPrice[row], kCap);
    }
    case kLoan:
        return loanLimit();
    default:
        return 0;
    }
}

bool InterfaceEconomy::startEvent(int n, bool force) {
    // Without an event manager no story starts.
    return event && event->startStory(n, force);
}

void InterfaceEconomy::queueStoryFlag() {
    // The script that follows a started story event raises this flag; until scripts queue
    // commands of their own the flag is raised at once.
    game().setFlag(GameFlag::StoryFlagQueued, true);
}

void InterfaceEconomy::showTipOnce(int tip) {
    // A temporary achievement interface is bound for this one call.
    InterfaceAchievement achievements;
    bindMember(achievements);
    achievements.showTipOnce(tip);
}

InterfaceEconomy::Purchase InterfaceEconomy::buyShopRow(int row) {
    if (row < 0 || row >= GameState::kShopBuyRows) return Purchase::Invalid;
    GameState& g = game();
    const ShopBuyRecord& r = tables->shopBuy[static_cast<size_t>(row)];
    const int32_t p = shopBuyPrice(row);
    if (r.kind == kLoan) {
        // One loan a day is allowed. It needs no funds and raises money and debt by the same
        // amount.
        if (g.loanTakenToday) return Purchase::Refused;
        notices().say("利息はターン終了時に徴収します。<br>こまめな返済をお勧めしますよ", kCollectorFace);
        player.addMoney(p);
        addDebt(p);
        g.loanTakenToday = 1;
        return Purchase::Done;
    }
    if (g.money < p) {
        notices().say("資金が不足していますね", kCollectorFace);
        return Purchase::NotEnoughMoney;
    }
    // Only non-loan purchases mark the row owned and count toward supportSpent.
    g.shopBuyOwned[row] = 1;
    g.supportSpent = cap(static_cast<int64_t>(g.supportSpent) + p, kCap);
    player.addMoney(-p);
    bool started = false;
    // Rows 4 and 5 start a fixed event once a given event has been seen, and row 14 on stage 10
    // shows dialogue in place of an event. Every other case starts the row's own event.
    if (row == 4 && g.seen(87)) {
        started = startEvent(72);
        queueStoryFlag();
    } else if (row == 5 && g.seen(86)) {
        started = startEvent(74);
        queueStoryFlag();
    } else if (row == 14 && g.stage == 10) {
        notices().say("懐かしの我が店です", kHeroineFace);
        notices().say("誰もいないならタダ同然よね。<br>ま、とりあえず制圧ってことにしときましょ", 8);
    } else {
        started = startEvent(r.event);
    }
    if (started) queueStoryFlag();
    // Buying row 1 unlocks history row 151 directly, once per play-through and only if the system
    // save lacks it, and saves the system at once.
    if (row == 1 && !g.achievementRowOneNoticed && !system().historyUnlocked[151]) {
        notices().addPopup(tables->achivementHistory[151].text, InterfaceAchievement::kAchievementPopupKind);
        system().historyUnlocked[151] = 1;
        g.achievementRowOneNoticed = 1;
        notices().saveSystemNow();
    }
    // Rows 17, 19 and 21 add a fixed sum to the pending instalment, which instalmentStep moves
    // into debt a fifth at a time.
    const int64_t instalment = row == 17 ? 2000000 : row == 19 ? 6666666 : row == 21 ? 8901016 : 0;
    g.debtInstalment = cap(static_cast<int64_t>(g.debtInstalment) + instalment, kCap);
    return Purchase::Done;
}

int32_t InterfaceEconomy::investmentCost(int bumon, int method) const {
    if (bumon < 1 || bumon > 9 || method < 0 || method >= kInvestMethods) return 0;
    const BumonState& b = game().bumons[bumon];
    int64_t cost = 0;
    switch (method) {
    case InvestMethod::LowerEfficiency:
    case InvestMethod::RaiseEfficiency:
        cost = 100;
        break;
    case InvestMethod::RaiseLevelCap: {
        // The cost grows with the square of levelCap/20 in whole numbers: a cap of 60 costs 2000 ×
        // 9 = 18000.
        const int64_t k = b.levelCap / 20;
        cost = 2000 * k * k;
        break;
    }
    case InvestMethod::RaiseGrowth:
    case InvestMethod::RaiseGinouRate: {
        // Growth and ginou rate share investCount, so buying either raises the next price of both:
        // after two such buys the cost is 100 × 27 = 2700.
        const int64_t k = std::clamp<int64_t>(static_cast<int64_t>(b.investCount) + 1, 0, 10000);
        cost = 100 * k * k * k;
        break;
    }
    case InvestMethod::RaiseGinouLimit: {
        const int64_t k = std::clamp<int64_t>(static_cast<int64_t>(b.ginouLimit) + 1, 0, 1000);
        // The tier depends on k = limit + 1: linear below 5, squared to 8, cubed to 12, fourth
        // power beyond; the result is times 500k. A limit of 4 gives 500 × 5 × 25 = 62500.
        const int64_t c = k < 5 ? k : k <= 8 ? k * k : k <= 12 ? k * k * k : k * k * k * k;
        cost = 500 * k * c;
        break;
    }
    default:
        break;
    }
    // Every cost is scaled by the department's work factor and truncated.
    const double factor = InterfaceUnitBumon::workFactor(bumon);
    return static_cast<int32_t>(
        std::clamp(std::trunc(factor * static_cast<double>(cost)), 0.0, static_cast<double>(kCap)));
}

bool InterfaceEconomy::invest(int bumon, int method) {
    if (bumon < 1 || bumon > 9 || method < 0 || method >= kInvestMethods) return false;
    GameState& g = game();
    const int32_t cost = investmentCost(bumon, method);
    if (g.money < cost) {
        notices().say("資金が足りませんね", kHeroineFace);
        return false;
    }
    g.money -= cost;
    g.supportSpent = cap(static_cast<int64_t>(g.supportSpent) + cost, kCap);
    BumonState& b = g.bumons[bumon];
    switch (method) {
    case InvestMethod::LowerEfficiency:
        b.efficiency -= 10;
        break;
    case InvestMethod::RaiseEfficiency:
        b.efficiency += 10;
        break;
    case InvestMethod::RaiseLevelCap:
        b.levelCap += 20;
        break;
    case InvestMethod::RaiseGrowth:
        b.growthRate += 10;
        ++b.investCount;
        break;
    case InvestMethod::RaiseGinouLimit:
        ++b.ginouLimit;
        break;
    case InvestMethod::RaiseGinouRate:
        ++b.ginouRate;
        ++b.investCount;
        break;
    default:
        break;
    }
    // Derived values are refreshed so that the invested stat takes effect.
    player.refreshAll();
    return true;
}

// Gives the department field that each method changes; both efficiency methods show efficiency.
int32_t InterfaceEconomy::investmentValue(int bumon, int method) const {
    if (bumon < 1 || bumon > 9) return 0;
    const BumonState& b = game().bumons[bumon];
    switch (method) {
    case InvestMethod::LowerEfficiency:
    case InvestMethod::RaiseEfficiency:
        return b.efficiency;
    case InvestMethod::RaiseLevelCap:
        return b.levelCap;
    case InvestMethod::RaiseGrowth:
        return b.growthRate;
    case InvestMethod::RaiseGinouLimit:
        return b.ginouLimit;
    case InvestMethod::RaiseGinouRate:
        return b.ginouRate;
    default:
        return 0;
    }
}

bool InterfaceEconomy::debtCollectorCheck(int currentBgm) {
    GameState& g = game();
    // The collector comes at most once a day, at dayClock 80. It needs a bgm other than 38, a
    // stage below 10, the SupportTab flag set and debt above 150000. Each visit counts debtStage
    // down.
    if (currentBgm == 38 || g.stage >= 10 || g.dayClock != 80 || !g.flag(GameFlag::SupportTab) ||
        g.debt <= 150000 || g.collectorDoneToday)
        return false;
    --g.debtStage;
    g.collectorDoneToday = 1;
    // On the visit that takes debtStage below 1, the countdown restarts at 3. Events 369 or 370,
    // tried in that order, take priority. Only if neither starts does the seizure begin: event 371
    // the first time and a forced 372 after that, seizing 1.5 × debt and setting debtStage to 4.
    if (g.debtStage < 1) {
        g.debtStage = 3;
        showTipOnce(2);
        if (startEvent(369) || startEvent(370)) return true;
        if (!g.seen(371))
            startEvent(371);
        else
            startEvent(372, true);
        queueStoryFlag();
        g.seizureLeft = cap(static_cast<int64_t>(std::trunc(g.debt * 1.5)), kCap);
        g.setFlag(GameFlag::DebtCleared, true);
        g.debtStage = 4;
        return true;
    }
    // At debtStage 1 the next visit will trigger; once event 371 has been seen, a warning is shown
    // first.
    if (g.debtStage == 1 && g.seen(371)) {
        notices().say("ゆらみさん。そろそろ借金を……", kCollectorFace);
        notices().say("やっ、やばい！<br>そろそろなんとかしないと！　でも払いたくない！", kHeroineFace);
    }
    return false;
}

void InterfaceEconomy::seizureStep() {
    GameState& g = game();
    if (g.seizureLeft <= 0) return;
    // Each step seizes 80% of what remains, taken from both debt (never below 0) and money. With
    // 100000 left it seizes 80000, then 16000 of the remaining 20000.
    const int32_t s = static_cast<int32_t>(std::trunc(g.seizureLeft * 0.8));
    g.seizureLeft -= s;
    g.debt = std::max(g.debt - s, 0);
    player.addMoney(-s);
}

void InterfaceEconomy::instalmentStep() {
    GameState& g = game();
    if (g.debtInstalment <= 0) return;
    // Example: 2000000 pending adds 400000 to debt and leaves 1600000.
    const int32_t fifth = g.debtInstalment / 5;
    addDebt(fifth);
    g.debtInstalment -= fifth;
}

void InterfaceEconomy::reportFigures(ReportFigures& out) {
    GameState& g = game();
    out = ReportFigures{};
    int64_t expenseTotal = g.supportSpent;
    // A recall's refund can leave a department below zero; it is shown as such, so that the
    // lines add up to the total.
    auto shown = [](int64_t value) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, -kDisplayCap, kDisplayCap));
    };
    // The expense total is support spending plus departments 1 to 10, while the advisory fee
    // counts only 1 to 9.
    for (int d = 1; d <= 10; ++d) {
        out.expense[static_cast<size_t>(d - 1)] = shown(g.bumonExpense[d]);
        expenseTotal += g.bumonExpense[d];
    }
    out.investment = cap(g.supportSpent, kDisplayCap);
    out.expenseTotal = shown(expenseTotal);
    int64_t sales[ReportFigures::kCategories] = {};
    int64_t salesTotal = 0;
    for (int row = 0; row < GameState::kGoods; ++row) {
        const ShopGoodsRecord& r = tables->shopGoods[static_cast<size_t>(row)];
        const int32_t sold = g.goods[row].goodsSales;
        // Only valid rows with a category from 1 to kCategories and non-zero sales count; kinds
        // counts those rows per category.
        if (!r.valid || r.category < 1 || r.category > ReportFigures::kCategories || sold == 0) continue;
        const size_t k = static_cast<size_t>(r.category - 1);
        ++out.kinds[k];
        ++out.kindsTotal;
        sales[k] += sold;
        salesTotal += sold;
    }
    for (size_t k = 0; k < ReportFigures::kCategories; ++k) out.sales[k] = cap(sales[k], kDisplayCap);
    // The game state keeps the total capped to kCap, while the report line uses kDisplayCap.
    g.salesTotal = cap(salesTotal, kCap);
    out.salesTotal = cap(salesTotal, kDisplayCap);
    const int32_t fee = advisoryFee();
    out.advisoryFee = cap(fee, kDisplayCap);
    out.interest = cap(interest(), kDisplayCap);
    // The fee is counted twice here: debt 100000 and a fee of 5000 give 11000.
    out.expectedCollection = cap(static_cast<int64_t>(std::trunc((g.debt + 2.0 * fee) * 0.1)), kDisplayCap);
}
