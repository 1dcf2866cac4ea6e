/*
 * Handles department progression: each department's level and experience in the game state, the
 * best level carried across play-throughs in the system save, the rank derived from the level, and
 * the messages on level and rank gains. addExp is the growth path. It rolls the gain through the
 * experience member, scales it by growthFactor and the eighth root of the work, and raises the
 * level by at most one per call.
 */
#include "sim/unit/InterfaceUnitBumon.h"

#include "data/SafeFormat.h"
#include "gadget/NotificationSink.h"
#include "save/SaveDataBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>

void InterfaceUnitBumon::onBound() {
    bindMember(unitExp);
    bindMember(navigation);
}

const char* InterfaceUnitBumon::bumonName(int bumon) {
    static const char* const kNames[] = {"",     "料理", "防犯", "接客", "生産", "清掃",
                                         "輸送", "仕入", "指揮", "開発", "待機"};
    // Index 0 and any number outside 1..10 give an empty name.
    if (bumon < 1 || bumon > 10) return "";
    return kNames[bumon];
}

BumonState* InterfaceUnitBumon::bumonAt(int bumon) const {
    if (bumon < 0 || bumon >= BumonState::kCount) return nullptr;
    return &game().bumons[bumon];
}

// The best level of each department in any play-through lives in the carried-over values of the
// system save (ten int32 at 21556).
int32_t& InterfaceUnitBumon::bestBumonLevel(int bumon) const {
    return system().carriedValues[bumon];
}

// Besides returning the rank, this lifts the level to the carried best, so a department never
// ranks below any earlier game. Level 45 gives rank 2.
int32_t InterfaceUnitBumon::rank(int bumon) {
    BumonState* b = bumonAt(bumon);
    if (!b) return 0;
    int32_t& best = bestBumonLevel(bumon);
    best = std::min(best, kMaxLevel);
    b->level = std::min(b->level, kMaxLevel);
    if (b->level < best) b->level = best;
    return b->level / kLevelsPerRank;
}

double InterfaceUnitBumon::growthFactor(int bumon) const {
    const BumonState* b = bumonAt(bumon);
    if (!b) return 0.0;
    double factor = b->growthRate / 100.0;
    // Efficiency below 100 scales the factor linearly; above 100 it adds 0.75% per point. Growth
    // rate 100 with efficiency 200 gives 1.75.
    if (b->efficiency < 100)
        factor *= b->efficiency / 100.0;
    else if (b->efficiency > 100)
        factor *= 1.0 + (b->efficiency - 100) * 0.0075;
    return factor;
}

void InterfaceUnitBumon::addExp(int bumon, int32_t amount) {
    BumonState* b = bumonAt(bumon);
    if (!b) return;
    int32_t gain = unitExp.rollExpGain(amount);
    b->level = std::min(b->level, kMaxLevel);
    int32_t need = unitExp.expToNextLevel(b->level);

    // a^(1/8) as three square roots; no work gives no experience.
    double root = amount > 0 ? std::sqrt(std::sqrt(std::sqrt(static_cast<double>(amount)))) : 0.0;
    // Amount 256 gives a root of 2, so a scaled gain of 30 adds 60.
    double added = std::trunc(std::trunc(growthFactor(bumon) * gain) * root);
    double total = std::clamp(static_cast<double>(b->exp) + added,
                              static_cast<double>(std::numeric_limits<int32_t>::min()),
                              static_cast<double>(std::numeric_limits<int32_t>::max()));
    b->exp = static_cast<int32_t>(total);

    b->level = std::min(b->level, kMaxLevel);
    // The need was read from the level at entry. At most one level is gained per call, and
    // experience beyond the need stays for later calls. A level above the cap is pulled back to it
    // without a message.
    if (b->level > b->levelCap) {
        b->level = b->levelCap;
    } else if (b->level < b->levelCap && need < b->exp) {
        int32_t rankBefore = rank(bumon);
        b->level += 1;
        b->exp -= need;
        char text[256];
        SafeFormat::format(text, sizeof text, "%s部門のレベルが上がりました！", {bumonName(bumon)});
        navigation.post({text, 3, -1, 6});
        if (rank(bumon) != rankBefore) {
            size_t n =
                SafeFormat::format(text, sizeof text, "%s部門のランクが上がりました！", {bumonName(bumon)});
            notices().addPopup(std::string_view(text, n), 4);
        }
    }

    int32_t& best = bestBumonLevel(bumon);
    // Only a new best triggers an immediate system save.
    if (b->level > best) {
        best = b->level;
        notices().saveSystemNow();
    }
}

// Numbers without a case (0, 2, 3 and anything out of range) get 0.70; standby (10) contributes
// nothing.
double InterfaceUnitBumon::workFactor(int bumon) {
    switch (bumon) {
    case 1:
    case 4:
    case 5:
        return 0.52;
    case 6:
    case 7:
        return 0.63;
    case 8:
    case 9:
        return 0.87;
    case 10:
        return 0.0;
    case 11:
        return 2.1;
    default:
        return 0.70;
    }
}
