/*
 * Runs purchasing trips and the growth of purchasing destinations. tripStep builds a weighted
 * material lottery with fillLottery and draws one material. It rolls the quantity into the unit's
 * work list, then takes hit points through runDanger and grants experience through rewardPasses.
 * rewardPasses also feeds destination experience through addSiireExp, whose siire levels set the
 * destination ranks that fillLottery checks before admitting higher-ranked materials. Production
 * also calls runDanger and rewardPasses.
 */
#include "sim/economy/InterfaceSiire.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "gadget/ManagerGadget.h"
#include "gadget/NotificationSink.h"
#include "platform/Random.h"
#include "save/SaturatingInt.h"
#include "save/SaveDataBlock.h"
#include "save/records/FieldState.h"

#include <algorithm>
#include <cmath>

void InterfaceSiire::onBound() {
    bindMember(growth);
    bindMember(navigation);
}

// Example: siire level 65 with a required rank of 3 gives 65 / 20 + 3 = 6; the result is capped at
// 10.
int32_t InterfaceSiire::siireRank(int destination) const {
    if (destination <= 0 || destination >= kDestinations) return 0;
    const int64_t level = std::clamp(game().siire[destination].siireLevel, 0, kMaxSiireLevel);
    const int64_t base = tables->shopSiire[static_cast<size_t>(destination)].requiredRank;
    return static_cast<int32_t>(std::min<int64_t>(kMaxSiireRank, level / 20 + base));
}

bool InterfaceSiire::destinationOpen(int destination) const {
    if (destination <= 0 || destination >= kDestinations) return false;
    // Both the game-save unlock and the system-save switch byte must be set.
    return game().siire[destination].unlocked != 0 &&
           system().byteAt(kDestinationSwitchBase + static_cast<size_t>(destination)) != 0;
}

void InterfaceSiire::addSiireExp(int destination, int32_t level, double factor) {
    if (destination <= 0 || destination >= kDestinations) return;
    SiireState& s = game().siire[destination];
    const ShopSiireRecord& row = tables->shopSiire[static_cast<size_t>(destination)];
    const double x = std::trunc(growth.player.unitExp.rollExpGain(level) * factor);
    // The experience needed for the next level is 2v³, where v adds twenty per required rank:
    // level 10 with required rank 2 gives v = 51 and need = 265,302.
    const int64_t v = std::min<int64_t>(int64_t{s.siireLevel} + int64_t{row.requiredRank} * 20 + 1, 1000);
    const double need = 2.0 * static_cast<double>(v) * static_cast<double>(v) * static_cast<double>(v);
    const double h = std::max(s.siireLevel, 1);
    // The gain is scaled by the eighth root of the level (taken as at least 1), about 1.33 at
    // level 10, so x = 100 adds 133; a gain below one, including NaN, becomes 1.
    double add = std::trunc(std::sqrt(std::sqrt(std::sqrt(h))) * x);
    if (!(add >= 1.0)) add = 1.0;
    s.siireExp = SaturatingInt::add(s.siireExp, static_cast<int32_t>(std::min(add, 2147483647.0)));
    if (s.siireLevel > kMaxSiireLevel) s.siireLevel = kMaxSiireLevel;
    // At most one level is gained per call however far the experience exceeds need, and the
    // experience restarts at 0.
    if (s.siireExp > need && s.siireLevel < kMaxSiireLevel) {
        const int32_t rankBefore = siireRank(destination);
        s.siireExp = 0;
        ++s.siireLevel;
        char text[512];
        size_t n = SafeFormat::format(text, sizeof text, "【%s】の仕入れレベルが上がりました！", {row.name});
        navigation.post({std::string_view(text, n), 3, -1, 6});
        if (siireRank(destination) > rankBefore) {
            n = SafeFormat::format(text, sizeof text, "仕入れランクが上がりました！<br>【%s】", {row.name});
            notices().addPopup(std::string_view(text, n), 4);
        }
    }
    // The best level per destination lives in the system save and is written at once whenever it
    // rises.
    int32_t& best = system().bestSiireLevel[destination];
    if (s.siireLevel > best) {
        best = s.siireLevel;
        notices().saveSystemNow();
    }
}

int32_t InterfaceSiire::fillLottery(int unit, int32_t* weights) {
    for (int m = 0; m < kMaterials; ++m) weights[m] = 0;
    const UnitState* u = unitAt(unit);
    if (!u) return 0;
    const int d = u->bumon;
    const bool transport = d == Bumon::Transport;
    const int32_t technique = d >= 0 && d < UnitState::kDepartments ? u->ginou[d].rank : 0;
    const int32_t strongest = std::max(technique, growth.player.unitBumon.rank(d));
    const int32_t doubling = skillEffect(unit, 103);
    int32_t total = 0;
    for (int m = 1; m < kMaterials; ++m) {
        const ShopMaterialRecord& row = tables->shopMaterial[static_cast<size_t>(m)];
        if (!row.valid) continue;
        const int32_t rank = row.rank;
        bool passed = false;
        for (int s : row.destinations) {
            if (!destinationOpen(s)) continue;
            // Materials of rank 1 or 2 need only an open destination; higher ranks also need that
            // destination's rank and the unit's strongest rank to be at most one below the
            // material's rank. Destination 0 is never open, so empty slots are skipped.
            if (rank > 2 && siireRank(s) + 1 < rank) continue;
            if (rank > 2 && strongest + 1 < rank) continue;
            passed = true;
            break;
        }
        if (!passed) continue;
        // Example: rank 5 with chance factor 50 gives f = 8 and w = 4; for a transport unit a
        // common material has f = 16 and w = 8. An admitted material gets at least one entry
        // before the priority rule.
        double f = 13.0 - rank;
        if (transport && !row.scarce) f *= 2.0;
        double factor = 0.0;
        if (row.category >= 0 && static_cast<size_t>(row.category) < tables->shopMaterialKb.size())
            factor = tables->shopMaterialKb[static_cast<size_t>(row.category)].chanceFactor;
        double w = factor / 100.0 * f;
        if (row.scarce) w *= 0.5;
        if (doubling > 0 && doubling > Random::R(100)) w *= 2.0;
        int32_t k = std::max(chanceRound(std::max(w, 0.0)), 1);
        const MaterialState& state = game().materials[m];
        // A deprioritised material enters at most once, and not at all once it has ever been
        // found.
        if (state.priority) {
            k = std::min(k, 1);
            if (system().foundMaterial[m]) --k;
        }
        if (k >= 1) {
            weights[m] = k;
            total = SaturatingInt::add(total, k);
        }
    }
    return total;
}

void InterfaceSiire::runDanger(UnitState& u, int32_t level, double defence, double technique) {
    // a is a pool worn down by three times the defence each round, and q is the damage, less three
    // times the technique. At level 21 with no technique: a = 299, p = 147, q = 15.75; the first
    // round deals 15 or 16 and leaves q = 0.75, so each later round deals 1 or 2.
    const double kd = std::trunc(3.0 * defence);
    const double d = std::trunc(3.0 * technique);
    double a = std::trunc((static_cast<double>(level) + 5.0) * 11.5);
    const double p = std::trunc((static_cast<double>(level) + 5.0) * 150.0 / 100.0 * 2.5 + 50.0);
    double q = p / 5.6 / 5.0 * 3.0;
    int32_t& hp = u.hp().current;
    // Every exchange costs at least one hit point, so the loop ends within hp + 1 rounds even
    // when the unit's defence is nil.
    while (a > 0 && hp > 0) {
        a -= kd;
        double h = std::trunc(q - d);
        q -= h;
        if (q * 100.0 > Random::R(100)) h += 1.0;
        if (h < 1.0) h = 1.0;
        hp = static_cast<int32_t>(std::max(static_cast<double>(hp) - h, -2147483648.0));
    }
}

void InterfaceSiire::rewardPasses(int unit, int bumon, int32_t level, int material) {
    UnitState* u = unitAt(unit);
    if (!u) return;
    const double bonus = skillEffect(unit, 109);
    // The bound is drawn again before every pass, so the loop ends at the first pass whose fresh
    // draw is not above the pass number; zero passes are possible.
    for (int pass = 0; pass < Random::R(5); ++pass) {
        growth.grantExperience(unit, level, bonus);
        growth.player.unitGinou.addExp(unit);
        if (material > 0 && material < kMaterials) {
            const ShopMaterialRecord& row = tables->shopMaterial[static_cast<size_t>(material)];
            int open = 0;
            for (int s : row.destinations) open += destinationOpen(s) ? 1 : 0;
            // The department's growth factor is split evenly over the material's open
            // destinations, and each gets experience at level + 2.
            const double factor = open > 0 ? growth.player.unitBumon.growthFactor(bumon) / open : 0.0;
            for (int s : row.destinations)
                if (destinationOpen(s)) addSiireExp(s, SaturatingInt::add(level, 2), factor);
        }
        if (u->hp().current < 1) u->workTimer = 0;
        growth.player.unitBumon.addExp(bumon, level);
    }
}

void InterfaceSiire::tripStep(int unit) {
    UnitState* u = unitAt(unit);
    if (!u) return;
    const int d = u->bumon;
    if (d != Bumon::Transport && d != Bumon::Purchasing) return;
    if (u->fieldState == FieldState::AtWork) u->workTimer = kOutTimer;
    GameState& g = game();

    int32_t weights[kMaterials];
    const int32_t total = fillLottery(unit, weights);
    // An empty lottery ends the trip with the unit's hit points at zero and experience at
    // reputation level + 2, and with no material, danger or reward passes.
    if (total <= 0) {
        u->hp().current = 0;
        const int32_t level = SaturatingInt::add(g.reputationLevel, 2);
        growth.grantExperience(unit, level, skillEffect(unit, 109));
        growth.player.unitGinou.addExp(unit);
        growth.player.unitBumon.addExp(d, level);
        return;
    }
    // The pick walks the weights cumulatively: with weight 2 on material 3 and 5 on material 7
    // (total 7), picks 0 and 1 give material 3 and picks 2 to 6 give material 7.
    int32_t pick = Random::R(total - 1);
    int material = 0;
    for (int m = 1; m < kMaterials; ++m) {
        if (weights[m] <= 0) continue;
        if (pick < weights[m]) {
            material = m;
            break;
        }
        pick -= weights[m];
    }
    const ShopMaterialRecord& row = tables->shopMaterial[static_cast<size_t>(material)];

    const int32_t technique = u->ginou[d].rank;
    // Example: department rank 2, technique 3 and stage 1 give q = 9; transport doubles the roll
    // and skill 124 adds its percentage.
    const int64_t q = std::clamp<int64_t>(int64_t{growth.player.unitBumon.rank(d)} + technique + g.stage + 3,
                                          0, INT32_MAX - 1);
    double n = Random::R(static_cast<int32_t>(q)) + 1.0;
    if (d == Bumon::Transport) n *= 2.0;
    const double x = n * (skillEffect(unit, 124) / 100.0 + 1.0);
    const int32_t k = chanceRound(std::max(x, 0.0));
    if (gadget) gadget->work.workLists[unit].add(material, k);

    int32_t level = SaturatingInt::add(SaturatingInt::multiply(row.rank, 20), 1);
    // Transport guards with stat 2 and purchasing with stat 3, added to stats 6 and 4, which both
    // use.
    const int guardStat = d == Bumon::Transport ? 2 : 3;
    const double defence =
        static_cast<double>(u->stats[6].total) + u->stats[4].total + u->stats[guardStat].total;
    const double skilled = std::trunc((skillEffect(unit, 129) / 100.0 + 1.0) * technique);
    runDanger(*u, level, defence, skilled);
    // The danger uses the material's level alone; the reward passes use at least the reputation
    // level.
    level = std::max(level, g.reputationLevel);
    rewardPasses(unit, d, level, material);
}
