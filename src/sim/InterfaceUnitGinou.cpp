/*
 * Gives a unit experience in the skill of the department it now works in. The gain is scaled by
 * that department's skill rate and efficiency and then chance-rounded. Passing a threshold raises
 * the bonus and posts a navigation line and a voice line. The best bonus per unit and department
 * is kept in the system save's carry-over and saved at once when it improves.
 */
#include "sim/InterfaceUnitGinou.h"

#include "gadget/NotificationSink.h"
#include "save/SaveDataBlock.h"
#include "sim/SafeFormat.h"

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

    // Example: ginouRate 20 and efficiency 120 give 1.2 × (1 + 20 × 0.035) = 2.04, so 2 points,
    // sometimes 3. Efficiency 50 gives 1.2 × 0.5 = 0.6.
    double factor = b->ginouRate / 100.0 + 1.0;
    if (b->efficiency < 100)
        factor *= b->efficiency / 100.0;
    else if (b->efficiency > 100)
        factor *= 1.0 + (b->efficiency - 100) * 0.035;

    GinouEntry& g = u->ginou[d];
    g.exp += chanceRound(factor);

    // Below the limit, exp above (bonus+1)·kExpPerRank raises the bonus by one. At the limit, exp
    // that passes bonus·kExpPerRank is capped at (bonus+1)·kExpPerRank.
    if (g.rank < b->ginouLimit) {
        if (g.exp > (g.bonus + 1) * kExpPerRank) {
            char text[256];
            SafeFormat::format(text, sizeof text, "【%s】の【%s】技能がランクアップ！",
                               {unitName(unit), InterfaceUnitBumon::bumonName(d)});
            navigation.post({text, 3, u->charaId, 0});
            navigation.speak(1, kRankUpVoice, u->charaId);
            g.bonus += 1;
        }
    } else if (g.exp > g.bonus * kExpPerRank) {
        g.exp = (g.bonus + 1) * kExpPerRank;
    }

    int32_t& best = system().carryOver[unit].bestGinouBonus(d);
    // The system save is written only when the record improves, not on every gain.
    if (g.bonus > best) {
        best = g.bonus;
        notices().saveSystemNow();
    }
}
