#pragma once
#include "data/SafeFormat.h"
#include "sim/base/InterfaceNavigation.h"
#include "sim/base/InterfaceUnitBase.h"
#include "sim/economy/InterfaceEconomy.h"
#include "sim/economy/InterfaceProduction.h"
#include "sim/economy/InterfaceStock.h"

#include <cstdint>
#include <initializer_list>

// The departments at work: who belongs where, the moves of the orders page with their limits,
// and the per-frame work of every unit by the kind of its department (back office, travel,
// standby, fighting).
class InterfaceUnitWork : public InterfaceUnitBase {
  public:
    static constexpr int kTravelLimit = 30; // a trip ends with more than this many finds
    static constexpr int kShiftLimit = 16;  // a shift ends with this many things made
    static constexpr int kRestTimer = 6;
    static constexpr int kShiftTimer = 600;
    static constexpr int kDollTrait = 33;
    static constexpr int kPocketTrait = 22;
    static constexpr int kPlayerCharacter = 59;
    static constexpr int kFirstOrderEvent = 17;
    static constexpr int kOrdersSeenFlag = 113; // the orders page's first-use byte
    static constexpr int kFoundSe = 9;
    static constexpr int kMoveSe = 27;

    // Sends a unit home from the shop battle; the scene plugs its battle in.
    struct Hooks {
        void (*recall)(void* context, int unit) = nullptr;
        void* context = nullptr;
    };

    enum class Move { Moved, Same, Doll, Full, LevelCap, Invalid };

    void onBound() override;

    static bool isBackOffice(int bumon) { return bumon == 1 || bumon == 4 || bumon == 9; }
    static bool isTravelling(int bumon) { return bumon == 6 || bumon == 7; }
    static bool isFighting(int bumon) { return bumon == 2 || bumon == 3 || bumon == 5 || bumon == 8; }

    // The orders page's decision for unit u and department d (1..9), with its message; on
    // success the unit is recalled, moved and its work restarts.
    Move moveTo(int unit, int bumon);
    // The orders page's click outside the boxes: the unit goes on standby.
    bool moveToStandby(int unit);
    // Removes the unit from every department's member list.
    void leaveDepartment(int unit);

    // The per-frame work of unit u by the kind of its department.
    void workStep(int unit);
    // workStep for every unit 1..149 whose department is 1..10.
    void workAll();

    InterfaceEconomy economy;
    InterfaceStock stock;
    InterfaceProduction production;
    InterfaceNavigation navigation;
    Hooks hooks;

  private:
    void travelCycle(int unit);
    void backOfficeCycle(int unit);
    void restCycle(int unit);
    void comeHome(int unit, bool travel);
    void leaveHome(int unit, bool travel);
    void recall(int unit);
    void postLine(const char* format, std::initializer_list<FormatArg> args, int kind);
};
