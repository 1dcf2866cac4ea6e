/*
 * Decides what a unit in the cooking, production or development department makes on one work step,
 * and then makes it. scan builds the candidate goods from the goods table, the discovered and
 * priority flags and the material stock. productionStep picks one candidate and rolls a quantity,
 * then uses up materials item by item and records the items in the unit's work list. Department
 * levels, the danger roll and the reward passes come through the embedded InterfaceSiire. When
 * scan finds nothing, the step becomes a study step that costs hit points and grants experience
 * instead.
 */
#include "sim/economy/InterfaceProduction.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "platform/Random.h"
#include "save/SaturatingInt.h"
#include "save/SaveDataBlock.h"
#include "save/records/FieldState.h"

#include <algorithm>
#include <cmath>

void InterfaceProduction::onBound() {
    bindMember(siire);
    bindMember(navigation);
}

// A material id of 0 marks an unused slot; an id out of range counts as missing, so goods that
// refer to one can never be made.
bool InterfaceProduction::hasMaterials(int goods) const {
    if (goods < 0 || goods >= kGoods) return false;
    for (int m : tables->shopGoods[static_cast<size_t>(goods)].materials) {
        if (m == 0) continue;
        if (m < 0 || m >= kMaterials || game().materials[m].count < 1) return false;
    }
    return true;
}

void InterfaceProduction::hint(int n) {
    if (event) event->startStory(n);
}

// Power is the larger of the technique rank and a twentieth of the department level, plus one:
// rank 3 at department level 85 gives max(3, 4) + 1 = 5.
int32_t InterfaceProduction::strength(const UnitState& u, int bumon) {
    const BumonState* b = siire.growth.player.unitBumon.bumonAt(bumon);
    const int32_t level = b ? b->level : 0;
    return SaturatingInt::add(std::max(u.ginou[bumon].rank, level / 20), 1);
}

void InterfaceProduction::scan(int unit, Candidates& out) {
    out = Candidates{};
    const UnitState* u = unitAt(unit);
    if (!u) return;
    const int d = u->bumon;
    if (d != Bumon::Cooking && d != Bumon::Production && d != Bumon::Development) return;
    const GameState& g = game();

    // Development first looks for undiscovered goods it could invent; only when there are none
    // does it fall through to the ordinary scan below, which for development takes goods whether
    // discovered or not.
    if (d == Bumon::Development) {
        const int32_t power = strength(*u, Bumon::Development);
        for (int goods = 1; goods < kGoods; ++goods) {
            const ShopGoodsRecord& row = tables->shopGoods[static_cast<size_t>(goods)];
            if (!row.valid || g.goods[goods].discovered || !hasMaterials(goods)) continue;
            if (power < row.rank && row.rank >= 2)
                hint(kInventionHint);
            else
                out.goods[out.count++] = static_cast<int16_t>(goods);
        }
        if (out.count > 0) {
            out.invented = true;
            return;
        }
    }

    const BumonState* b = siire.growth.player.unitBumon.bumonAt(d);
    const int32_t levelShare = b ? b->level / 20 : 0;
    // s keeps its value from one goods to the next, so base ends up as the s of the last goods
    // that got past the category filter, candidate or not; if that goods lacked materials, base is
    // the bare technique rank without the department share and the +1.
    int32_t s = 0;
    for (int goods = 1; goods < kGoods; ++goods) {
        const ShopGoodsRecord& row = tables->shopGoods[static_cast<size_t>(goods)];
        const GoodsState& state = g.goods[goods];
        if (!row.valid || state.priority) continue;
        if (d == Bumon::Cooking) {
            if (!state.discovered || row.category < 1 || row.category > 3) continue;
            s = u->ginou[Bumon::Cooking].rank;
        } else if (d == Bumon::Production) {
            if (!state.discovered || row.category < 4 || row.category > 8) continue;
            s = u->ginou[Bumon::Production].rank;
        } else {
            s = u->ginou[Bumon::Development].rank;
        }
        // Hints go only to goods already discovered, so undiscovered goods are skipped without a
        // hint.
        if (!hasMaterials(goods)) {
            if (state.discovered) hint(kNoMaterialHint);
            continue;
        }
        s = SaturatingInt::add(std::max(s, levelShare), 1);
        if (s < row.rank && row.rank >= 2) {
            if (state.discovered) hint(kRankHint);
        } else {
            out.goods[out.count++] = static_cast<int16_t>(goods);
        }
    }
    out.base = s;
}

void InterfaceProduction::productionStep(int unit) {
    UnitState* u = unitAt(unit);
    if (!u) return;
    const int d = u->bumon;
    if (d != Bumon::Cooking && d != Bumon::Production && d != Bumon::Development) return;
    if (u->fieldState == FieldState::AtWork) u->workTimer = kOutTimer;
    GameState& g = game();
    InterfaceUnitGrowth& growth = siire.growth;

    Candidates candidates;
    scan(unit, candidates);
    const BumonState* b = growth.player.unitBumon.bumonAt(d);
    // The study and danger level is at least 1, the reputation level and the department level.
    int32_t level0 = std::max({b ? b->level : 0, g.reputationLevel, 1});

    if (candidates.count == 0) {
        static const char* const kStudy[] = {"素材がないので、%sは料理の研究を進めた！",
                                             "素材がないので、%sは生産の研究を進めた！",
                                             "素材がないので、%sは開発の研究を進めた！"};
        const char* format = kStudy[d == Bumon::Cooking ? 0 : d == Bumon::Production ? 1 : 2];
        char text[256];
        size_t n = SafeFormat::format(text, sizeof text, format, {unitName(unit)});
        navigation.post({std::string_view(text, n), 3, -1, 1});
        const double bonus = skillEffect(unit, 109);
        // level0 is raised to the unit's level before each of the ten passes, so a level gained in
        // one pass lifts the passes after it.
        for (int i = 0; i < 10; ++i) {
            level0 = std::max(level0, u->level);
            growth.grantExperience(unit, level0, bonus);
            growth.player.unitGinou.addExp(unit);
        }
        growth.player.unitBumon.addExp(d, level0);
        // Study costs a fifth of the total hit points (23 of 115), and the long study timer
        // replaces the out timer set above.
        u->hp().current = SaturatingInt::add(u->hp().current, -(u->hp().total / 5));
        u->workTimer = kStudyTimer;
        return;
    }

    const int last = candidates.count - 1;
    // The min keeps the index inside the list even if R returns a value above last.
    const int goods = candidates.goods[std::min(Random::R(last), last)];
    const ShopGoodsRecord& row = tables->shopGoods[static_cast<size_t>(goods)];

    // Invented goods ignore the scan's base. Example: base 4 at stage 2 gives q = 9; a roll of 5
    // makes n = 6, cooking doubles it to 12, and a skill 131 effect of 25 on category 1 goods
    // makes 15 before chance rounding.
    const int64_t q = std::clamp<int64_t>(int64_t{candidates.invented ? 0 : candidates.base} + g.stage + 3, 0,
                                          INT32_MAX - 1);
    double n = Random::R(static_cast<int32_t>(q)) + 1.0;
    if (d == Bumon::Cooking || d == Bumon::Production) n *= 2.0;
    const int32_t doubling = skillEffect(unit, 133);
    if (doubling > 0 && doubling > Random::R(100)) n *= 2.0;
    if (row.category == 1 || row.category == 3)
        n *= skillEffect(unit, 131) / 100.0 + 1.0;
    else if (row.category == 2 || (row.category >= 4 && row.category <= 8))
        n *= skillEffect(unit, 132) / 100.0 + 1.0;
    const int32_t k = chanceRound(std::max(n, 0.0));

    const int32_t sparing = skillEffect(unit, 135);
    UnitWorkList* list = gadget ? &gadget->work.workLists[unit] : nullptr;
    // Once the materials have run out the rest of the step's items are made using nothing, so
    // they are added in one go.
    int32_t made = 0;
    // The stock is checked before every item, so consumption stops the moment any material runs
    // out.
    for (; made < k && hasMaterials(goods); ++made) {
        if (list) list->add(goods, 1);
        for (int m : row.materials) {
            if (m <= 0 || m >= kMaterials) continue;
            // Skill 135 can spare one material of one item; scarce materials cost 1 per item and
            // the rest 3, never going below zero.
            if (sparing > 0 && sparing > Random::R(100)) continue;
            int32_t& count = g.materials[m].count;
            if (count < 1) continue;
            const int32_t use = tables->shopMaterial[static_cast<size_t>(m)].scarce ? 1 : 3;
            count = std::max(count - use, 0);
        }
    }
    if (list && made < k) list->add(goods, k - made);

    // The danger level is at least rank × 20 + 1, e.g. 61 for rank 3; material 0 means the reward
    // passes grant no destination experience.
    int32_t level = std::max(SaturatingInt::add(SaturatingInt::multiply(row.rank, 20), 1), level0);
    const double defence = static_cast<double>(u->stats[3].total) + u->stats[1].total;
    InterfaceSiire::runDanger(*u, level, defence, u->ginou[d].rank);
    siire.rewardPasses(unit, d, level, 0);
}
