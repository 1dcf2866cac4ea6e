#pragma once
#include "sim/base/InterfaceUnitBase.h"
#include "sim/battle/BattleRecords.h"
#include "sim/unit/InterfaceUnitItem.h"

#include <cstdint>

struct UnitState;

// The arithmetic of the shop battle: attack powers, the damage of one hit and its critical
// chance. It reads the combatants and the tables and changes nothing.
class InterfaceBattleCalc : public InterfaceUnitBase {
  public:
    static constexpr int kShopWideRow = 0; // the skill-effect row every unit adds to its own
    static constexpr int kEffectLimit = 10000000;

    void onBound() override;

    // A combatant's skill-effect value k; units add the shop-wide row.
    int effect(const Combatant& c, int k) const;

    // The three attack powers (customer, thief, fluff-ball) of unit u fighting in department d.
    struct Powers {
        double customer = 0, thief = 0, fluff = 0;
    };
    Powers unitAttackPowers(const UnitState& u, int bumon) const;
    // Each attack power of an enemy of level L.
    static double enemyAttackPower(int level);
    // Maximum hit points of an enemy of level L with the row's hit-point percent (0 = none).
    static int enemyHitPoints(int level, int hitPointPercent);

    // The damage of one hit of A on T (before the critical roll); at least 1. power is the shot
    // power in percent to use (A's shotPower, or 50 for the close-range hits of shooters);
    // shotRow names the shot whose bonus and piercing apply.
    int32_t damage(const Combatant& a, const Combatant& t, int shotRow, int power) const;
    // The critical chance of A on T in points, 0..99.
    int criticalChance(const Combatant& a, const Combatant& t, int shotRow) const;

    // Whether a unit combatant's equipped item carries the key; an enemy never does.
    bool itemKey(const Combatant& c, int key) const;

    bool storyMap = false; // the story's battle map (the shop field is not)
    InterfaceUnitItem unitItem;
};
