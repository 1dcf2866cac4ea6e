#pragma once
#include "sim/base/InterfaceUnitBase.h"
#include "sim/unit/InterfacePlayer.h"

#include <array>
#include <cstdint>

// The turn's figures as the report shows them, each capped at 99,999,999.
struct ReportFigures {
    static constexpr int kDepartments = 9; // 料理 … 開発
    static constexpr int kCategories = 9;  // 食品 … 素材

    std::array<int32_t, kDepartments + 1> expense{}; // [d - 1] for department d; [9] standby
    int32_t investment = 0;                          // supportSpent
    int32_t expenseTotal = 0;
    std::array<int32_t, kCategories> kinds{}; // goods of the category that sold this turn
    std::array<int32_t, kCategories> sales{};
    int32_t kindsTotal = 0;
    int32_t salesTotal = 0;
    int32_t advisoryFee = 0;
    int32_t interest = 0;
    int32_t expectedCollection = 0;
};

// Money: the turn's accounts, prices, interest and the advisory fee, the collection, the
// management-support purchases, department investment and the debt collector.
class InterfaceEconomy : public InterfaceUnitBase {
  public:
    static constexpr int32_t kCap = 999999999;
    static constexpr int32_t kDisplayCap = 99999999;
    static constexpr int kInvestMethods = 6;
    static constexpr int kCollectorFace = 49;
    static constexpr int kHeroineFace = 59;

    void onBound() override;

    // debt += amount, kept within 0..999,999,999.
    void addDebt(int64_t amount);
    // Adds to the turn's expense of department 1..10 (10 = standby); other numbers are ignored.
    void recordExpense(int bumon, int64_t amount);
    void clearTurnAccounts();

    int32_t goodsPrice(int goods) const;
    int32_t interest() const;
    // The sum of the turn's goods sales, at most 999,999,999.
    int32_t salesSum() const;
    int32_t advisoryFee() const;

    // The turn end before the report: interest and advisory fee join the debt.
    void addTurnEndDebt();
    // The turn end after the report: up to a tenth of the debt, never more than the money.
    // Returns the amount collected.
    int32_t collect();
    // Pays the whole debt back from the money; what the money does not cover stays debt.
    void repayDebt();

    // Cost of one standby tick for a unit of this work power and the current tick length.
    int32_t standbyTickCost(int32_t workPower) const;

    // --- management-support page ---
    int32_t loanLimit() const;
    // The price of ShopBuy row r by its kind (0 for rows out of range).
    int32_t shopBuyPrice(int row) const;
    enum class Purchase { Done, Refused, NotEnoughMoney, Invalid };
    // What "yes" does on row r: the loan, or the purchase with its event and after-effects.
    Purchase buyShopRow(int row);

    // --- investment page ---
    // Cost of method 0..5 for department 1..9 (0 for anything else).
    int32_t investmentCost(int bumon, int method) const;
    // Pays and applies the method; false (nothing changes) when the money is short.
    bool invest(int bumon, int method);
    // The value a method row shows ("%d％"): efficiency, level cap, growth rate, technique limit
    // and technique growth.
    int32_t investmentValue(int bumon, int method) const;

    // --- once a second ---
    // The debt collector's daily check; true when it started its event.
    bool debtCollectorCheck(int currentBgm);
    // 80 % of the seizure left is taken from the money against the debt.
    void seizureStep();
    // A fifth of the instalment moves into the debt.
    void instalmentStep();

    void reportFigures(ReportFigures& out);

    InterfacePlayer player;

  private:
    // Starts event n unless seen; true when it started.
    bool startEvent(int n, bool force = false);
    void queueStoryFlag();
    void showTipOnce(int tip);
};
