/*
 * Grows a unit's technique in the department it works in, after binding its department and
 * navigation members. Each call adds scaled experience. Below the department's rank limit,
 * crossing the next step raises the bonus and announces it. At the limit, experience is held at
 * the next step. The best bonus ever reached is kept in the system save.
 */
#include "sim/unit/InterfaceUnitGinou.h"

#include "data/SafeFormat.h"
#include "gadget/NotificationSink.h"
#include "save/SaturatingInt.h"
#include "save/SaveDataBlock.h"

void InterfaceUnitGinou::onBound() {
    bindMember(unitBumon);
    bindMember(navigation);
}

void InterfaceUnitGinou::addExp(int unit) {
    UnitState* u = unitAt(unit);
    if (!u) return;
    int d = u->bumon;
    BumonState* b = unitBumon.bumonAt(d);
    if (!b) return;

    // The rate is a percent on top of 1. Efficiency under 100 scales the factor down
    // proportionally, and each point above 100 adds 3.5%. With rate 20 and efficiency 120, the
    // factor is 1.2 × 1.7 = 2.04.
    double factor = b->ginouRate / 100.0 + 1.0;
    if (b->efficiency < 100)
        factor *= b->efficiency / 100.0;
    else if (b->efficiency > 100)
        factor *= 1.0 + (b->efficiency - 100) * 0.035;

    // A loaded game may hold any values here; the steps saturate instead of wrapping round.
    GinouEntry& g = u->ginou[d];
    g.exp = SaturatingInt::add(g.exp, chanceRound(factor));
    // The next step is (bonus + 1) × 40; a bonus of 2 needs more than 120 experience.
    const int32_t nextStep = SaturatingInt::multiply(SaturatingInt::add(g.bonus, 1), kExpPerRank);

    if (g.rank < b->ginouLimit) {
        if (g.exp > nextStep) {
            char text[256];
            SafeFormat::format(text, sizeof text, "【%s】の【%s】技能がランクアップ！",
                               {unitName(unit), InterfaceUnitBumon::bumonName(d)});
            navigation.post({text, 3, u->charaId, 0});
            navigation.speak(1, kRankUpVoice, u->charaId);
            g.bonus = SaturatingInt::add(g.bonus, 1);
        }
    } else if (g.exp > SaturatingInt::multiply(g.bonus, kExpPerRank)) {
        g.exp = nextStep;
    }

    // The record is per unit and per department and outlives the game. A new best is written to
    // the system save at once.
    int32_t& best = system().carryOver[unit].bestGinouBonus(d);
    if (g.bonus > best) {
        best = g.bonus;
        notices().saveSystemNow();
    }
}
