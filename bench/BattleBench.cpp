#include "gfx/ManagerGraphics.h"
#include "support/BattleScenario.h"
#include "support/FakePlatform.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

long benchAllocations(); // counted by the replaced operator new of this program

namespace {

// A game with the battle bound to a platform that draws nothing (the null back end), with dot
// sprites and hit-point bars in the tables so that the game side of the draw does its whole work.
struct BattleBench {
    // field: how many combatants stand on the field at the start.
    BattleBench(uint32_t seed, int crowd, int units, int toughness, int field = 300) {
        sys = std::make_unique<GameSystems>();
        applySystemDefaults(sys->save.system);
        resetGameState(sys->save.game);
        sys->graphics.init(&platform, &sys->tables);
        sys->gadget.bindAll(&sys->tables, &sys->save);
        for (int r = 1; r < 400; ++r) BattleScenario::row(sys->tables.eventChara, r).dotSprite = 1 + r % 4;
        for (int d = 1; d <= 4; ++d) {
            ImageCharaDotRecord& dot = BattleScenario::row(sys->tables.imageCharaDot, d);
            dot.valid = true;
            dot.drawHeight = 64;
            dot.drawWidth = 48;
            dot.cellHeight = 64;
            dot.cellWidth = 48;
        }
        for (int k = 380; k <= 383; ++k) {
            ImageRecord& image = BattleScenario::row(sys->tables.image, k);
            image.valid = true;
            image.handle = 9000 + k;
            image.cellWidth = k == 380 ? 54 : 50;
            image.cellHeight = k == 380 ? 10 : 6;
            image.sheet = 43;
        }
        battle = std::make_unique<InterfaceBattle>();
        battle->bindContext(nullptr, &sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                            &sys->sound, &sys->save, &sys->scene.params(), &sys->tables);
        BattleScenario::startDay(*sys, *battle, seed, crowd, units, toughness);
        // The field starts full: the entry queues let in only one combatant per 10 frames.
        GameState& g = sys->save.game;
        for (int u = 1; u <= units; ++u) {
            const int id = battle->queueUnit(u);
            if (id < 0) break;
            battle->enterCombatant(id);
        }
        // The top-up below brings the visitors; waves would only fill the pool with a queue.
        g.customersToday = g.thievesToday = 0;
        fieldSize = field;
        topUp();
    }

    // Visitors walk in at the field's start until it holds fieldSize combatants again: the
    // fighting thins the field out faster than the entry queue (one visitor per 10 frames) fills it.
    void topUp() {
        const int level = sys->save.game.reputationLevel;
        while (battle->activeCount() < fieldSize) {
            const int id = battle->queueEnemy(300 + battle->activeCount() % 5, level);
            if (id < 0) break;
            battle->enterCombatant(id);
        }
    }

    void frame(int n) {
        topUp();
        BattleScenario::frame(*sys, *battle, n);
        battle->drawField();
    }

    int fieldSize = 0;

    FakePlatform platform;
    std::unique_ptr<GameSystems> sys;
    std::unique_ptr<InterfaceBattle> battle;
};

// A whole business day with about 300 combatants on the field all day.
void BM_BattleBusyDay(benchmark::State& state) {
    long frames = 0, combatants = 0, bullets = 0, particles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BattleBench bench(11, 1000, 140, 1500);
        state.ResumeTiming();
        for (int n = 0; n < 99 * 60; ++n) {
            bench.frame(n);
            combatants += bench.battle->activeCount();
            bullets += bench.battle->liveBullets();
            particles += bench.battle->direct.effect.liveParticles();
        }
        frames += 99 * 60;
    }
    state.counters["frame_ms"] = benchmark::Counter(
        static_cast<double>(frames) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    state.counters["combatants"] = static_cast<double>(combatants) / static_cast<double>(frames);
    state.counters["bullets"] = static_cast<double>(bullets) / static_cast<double>(frames);
    state.counters["particles"] = static_cast<double>(particles) / static_cast<double>(frames);
}
BENCHMARK(BM_BattleBusyDay)->Unit(benchmark::kMillisecond)->Iterations(1);

// The busiest frames: a full field (300 combatants) settled for two seconds, then single frames.
void BM_BattleBusiestFrame(benchmark::State& state) {
    BattleBench bench(12, 1000, 140, 1500);
    int n = 0;
    for (; n < 120; ++n) bench.frame(n);
    const long allocations = benchAllocations();
    for (auto _ : state) bench.frame(n++);
    state.counters["allocations/frame"] =
        static_cast<double>(benchAllocations() - allocations) / static_cast<double>(state.iterations());
    state.counters["combatants"] = bench.battle->activeCount();
    state.counters["bullets"] = bench.battle->liveBullets();
    state.counters["drops"] = bench.battle->liveDrops();
    state.counters["particles"] = bench.battle->direct.effect.liveParticles();
    // The platform draw calls of one more frame (sprites, bars, bullets, drops, particles, window).
    const int before = bench.platform.draws;
    bench.frame(n++);
    state.counters["draw_calls"] = bench.platform.draws - before;
}
BENCHMARK(BM_BattleBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(240);

// The floor of a battle frame: the same day with nobody on the field and nobody coming, so
// what is left is the step's fixed work (timers, sweeps, the unit scan) and the placement
// window and buttons.
void BM_BattleEmptyFrame(benchmark::State& state) {
    BattleBench bench(12, 0, 0, 100, 0);
    int n = 0;
    for (; n < 120; ++n) bench.frame(n);
    for (auto _ : state) bench.frame(n++);
    state.counters["combatants"] = bench.battle->activeCount();
    const int before = bench.platform.draws;
    bench.frame(n++);
    state.counters["draw_calls"] = bench.platform.draws - before;
}
BENCHMARK(BM_BattleEmptyFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
