#pragma once
#include "app/GameSystems.h"
#include "data/GadgetTableSet.h"
#include "platform/Random.h"
#include "save/SaveDataBlock.h"
#include "save/SystemSave.h"
#include "save/records/FieldState.h"
#include "sim/battle/InterfaceBattle.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A busy business day for tests and benchmarks: visitor rows of every kind, a bullet shot, a
// dozen fighting units placed across the field, and a stage whose crowd fills the field.
namespace BattleScenario {

template <class Record, size_t N>
Record& row(const std::array<Record, N>& table, int i) {
    return const_cast<Record&>(table[static_cast<size_t>(i)]);
}

inline void fillTables(GameSystems& sys, int crowd, int toughness) {
    GadgetTableSet& t = sys.tables;
    StageRecord& stage = row(t.stage, 2);
    stage.valid = true;
    stage.firstDayCrowd = stage.lastDayCrowd = crowd;
    stage.turnCount = 10;
    const int kinds[] = {1, 1, 1, 2, 3};
    for (int i = 0; i < 5; ++i) {
        UnitCharaRecord& c = row(t.unitChara, 300 + i);
        c.valid = true;
        c.techniqueBases[kVisitorKindSlot] = kinds[i];
        c.visitorDamageRate = c.visitorVulnerability = c.visitorDropRate = 100;
        c.visitorHitPointFactor = toughness;
    }
    UnitSkillOptionShootRecord& shot = row(t.unitSkillOptionShoot, 90);
    shot.valid = true;
    shot.firesBullets = true;
    shot.powerAtZeroTraining = shot.powerAtFullTraining = 100;
    shot.longReload = 40;
    shot.shortReload = 8;
    shot.burstShots = 2;
    shot.chargeMaximum = 6;
    shot.range = 260;
    shot.bulletSpeed = 30;
    shot.reloadPercent = 100;
    shot.hitEffect = 1;
    UnitSkillOptionShootRecord& piercing = row(t.unitSkillOptionShoot, 85);
    piercing = shot;
    piercing.piercing = true;
    piercing.pierceCooldown = 20;
    for (int g = 1; g < 40; ++g) {
        ShopGoodsRecord& goods = row(t.shopGoods, g);
        goods.valid = true;
        goods.basePrice = 50 + g;
    }
    // A hit spark with a few particles, so that effects run too.
    EffectRecord& spark = row(t.effect, 1);
    spark.valid = true;
    spark.life = 12;
    EffectParticleEmitterRecord& em = row(t.effectParticleEmitter, 1);
    em.valid = true;
    em.enabled = true;
    em.effect = 1;
    em.spreadPattern = 1;
    em.emitterLife = 2;
    em.spawnInterval = 10;
    em.particleLife = 10;
    em.particlesPerSpawn = 1;
    em.speedMax = 3;
    em.speedMin = 1;
    em.scaleXEnd = em.scaleXStart = em.scaleYEnd = em.scaleYStart = 1;
    em.sizeXMax = em.sizeXMin = em.sizeYMax = em.sizeYMin = 1;
    em.speedDamping = 0.9;
    em.endAlpha = 0;
    em.startAlpha = 1;
}

// Units 1 .. count in the three fighting departments, placed in a spread over the field.
inline void hireUnits(GameSystems& sys, int count) {
    GameState& g = sys.save.game;
    const int departments[] = {2, 3, 5, 3};
    for (int u = 1; u <= count && u < 150; ++u) {
        UnitCharaRecord& c = row(sys.tables.unitChara, u);
        c.valid = true;
        c.workRate = 1.0;
        // Growth rates that give level-10 units stats near 40 and 380 hit points.
        c.growthRateStat5 = c.growthRateStat3 = c.growthRateStat1 = c.growthRateStat4 = c.growthRateStat2 =
            c.growthRateStat6 = 250;
        c.growthRateStat7 = 900;
        UnitState& s = g.units[u];
        s.bumon = departments[u % 4];
        s.charaRow = u;
        s.selfIndex = u;
        s.level = 10;
        for (int i = 0; i < 10; ++i) s.stats[i].total = 37;
        s.hp().total = s.hp().current = 387;
        s.charge().total = s.charge().current = 600;
        s.cellX = u % 9;
        s.cellY = 4 + (u * 5) % 22;
        s.fieldState = FieldState::Placed;
    }
}

// A day in stage 2 with the given crowd and count of units; the seed fixes every roll.
// toughness: the visitors' hit points in percent.
inline void startDay(GameSystems& sys, InterfaceBattle& battle, uint32_t seed, int crowd, int units,
                     int toughness = 100) {
    Random::seed(seed);
    GameState& g = sys.save.game;
    fillTables(sys, crowd, toughness);
    g.autoDispatchMode = 2;
    hireUnits(sys, units);
    g.stage = 2;
    g.turnsLeft = 5;
    g.dayPhase = 2;
    g.dayClock = 99;
    g.dayClockAtRefresh = 99;
    g.reputationLevel = 5;
    g.customersToday = crowd / 2 + 2000;
    g.thievesToday = crowd / 10 + 400;
    g.money = 100000;
    g.placementBudget = 100000;
    g.shopOpened = 1;
    for (int i = 1; i < 40; ++i) {
        g.goods[i].discovered = 1;
        g.goods[i].stock = 500;
    }
    battle.resetField();
    for (int u = 1; u <= units && u < 150; ++u) g.units[u].fieldState = FieldState::Placed;
}

// One frame as the main scene runs it: the battle step, then the wait gadget's battle timers; the
// day clock falls by one every 60 frames, and once a second the resting units recover in full (the
// departments' own work does that in the game).
inline void frame(GameSystems& sys, InterfaceBattle& battle, int n) {
    if (n % 60 == 0)
        for (UnitState& u : sys.save.game.units)
            if (u.fieldState == FieldState::AtHome && u.bumon != 0) {
                u.hp().current = u.hp().total;
                u.charge().current = u.charge().total;
            }
    battle.battleStep();
    sys.gadget.wait.updateBattle();
    if (n % 60 == 59 && sys.save.game.dayClock > 1) --sys.save.game.dayClock;
}

} // namespace BattleScenario
