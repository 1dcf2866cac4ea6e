/*
 * Measures one frame of unit work, InterfaceUnitWork::workAll, over a shop built entirely by hand.
 * WorkShop's constructor binds the work interface to a fresh GameSystems and fills the market,
 * goods and unit tables. It then calls refill, which puts every unit back out at work with its
 * timer at zero. The ordinary benchmark pushes every timer far away, so no unit steps. The
 * worst-case benchmark calls refill before each timed pass, outside the timing, so all units step
 * at once. Both benchmarks divide the allocation count taken across the loop by the number of
 * iterations.
 */
#include "app/GameSystems.h"
#include "gadget/ManagerGadget.h"
#include "platform/Random.h"
#include "save/SystemSave.h"
#include "sim/economy/InterfaceUnitWork.h"

#include <benchmark/benchmark.h>

#include <memory>

long benchAllocations();

namespace {

// 149 hired units spread over all ten departments (back office, travel, fighting and standby),
// with a market of 14 materials at four open destinations and 19 goods to make from them.
struct WorkShop {
    WorkShop() {
        applySystemDefaults(sys->save.system);
        sys->gadget.bindAll(&sys->tables, &sys->save);
        work->bindContext(nullptr, &sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                          &sys->sound, &sys->save, &sys->scene.params(), &sys->tables);
        // The tables are reached through a const view here; the cast lets the setup write rows
        // straight into them.
        auto& t = const_cast<GadgetTableSet&>(sys->tables);
        GameState& g = sys->save.game;
        resetGameState(g);
        work->economy.player.resetBumons();
        t.shopMaterialKb[1].valid = true;
        t.shopMaterialKb[1].chanceFactor = 100;
        // Destinations 1 to 4 are each made valid, unlocked in the game state and switched on in
        // the system save at kDestinationSwitchBase + s.
        for (int s = 1; s <= 4; ++s) {
            t.shopSiire[s].valid = true;
            g.siire[s].unlocked = 1;
            sys->save.system.setByteAt(InterfaceSiire::kDestinationSwitchBase + static_cast<size_t>(s), 1);
        }
        for (int m = 1; m <= 14; ++m) {
            ShopMaterialRecord& r = t.shopMaterial[m];
            r.valid = true;
            r.rank = 1 + m % 6;
            r.category = 1;
            // Each material sells at two neighbouring destinations; for m = 3 these are 4 and 1.
            r.destinations[0] = 1 + m % 4;
            r.destinations[1] = 1 + (m + 1) % 4;
        }
        for (int goods = 1; goods <= 19; ++goods) {
            ShopGoodsRecord& r = t.shopGoods[goods];
            r.valid = true;
            r.rank = goods % 5;
            r.category = 1 + goods % 8;
            // Each good draws on two of the 14 materials; for goods = 5 these are 6 and 2. Goods
            // whose number is a multiple of 3 stay undiscovered.
            r.materials[0] = 1 + goods % 14;
            r.materials[1] = 1 + (goods * 3) % 14;
            g.goods[goods].discovered = goods % 3 != 0;
        }
        for (int u = 1; u < UnitState::kUnitCount; ++u) {
            UnitCharaRecord& c = t.unitChara[u];
            c.valid = true;
            c.index = u;
            c.workRate = 1.0;
            UnitState& unit = g.units[u];
            unit.charaRow = u;
            unit.level = 20 + u % 30;
            // Departments cycle 1 to 10 as u rises; u = 11 lands in department 1 again.
            unit.bumon = 1 + (u - 1) % 10;
            for (GinouEntry& e : unit.ginou) e.rank = 2;
            for (StatEntry& e : unit.stats) e.total = 20;
        }
        g.stage = 1;
        refill();
    }
    // Every unit out at work, healthy, and due for a step; plenty of materials.
    void refill() {
        GameState& g = sys->save.game;
        // A large stock keeps production from running short during the timed steps.
        for (int m = 1; m <= 14; ++m) g.materials[m].count = 100000;
        for (int u = 1; u < UnitState::kUnitCount; ++u) {
            UnitState& unit = g.units[u];
            unit.fieldState = 4;
            unit.workTimer = 0;
            unit.hp().total = unit.hp().current = 1000000;
            // Work lists and scene notices are emptied so that each pass starts from the same
            // state and posted messages do not pile up.
            sys->gadget.work.workLists[u].clear();
        }
        sys->scene.sceneGadget().clearNotices();
    }

    // Member initialisers run before the constructor body, so both objects exist before the
    // constructor uses them.
    std::unique_ptr<GameSystems> sys = std::make_unique<GameSystems>();
    std::unique_ptr<InterfaceUnitWork> work = std::make_unique<InterfaceUnitWork>();
};

// An ordinary frame: every unit counts its timer down (a step comes once in 601 frames).
void BM_WorkFrameOrdinary(benchmark::State& state) {
    WorkShop shop;
    Random::seed(1);
    // The timer starts this high so that no unit reaches its step during the run.
    for (int u = 1; u < UnitState::kUnitCount; ++u) shop.sys->save.game.units[u].workTimer = 2000000000;
    const long before = benchAllocations();
    for (auto _ : state) {
        shop.work->workAll();
        benchmark::DoNotOptimize(shop.sys->save.game.units[5].workTimer);
    }
    state.counters["allocations/iteration"] =
        static_cast<double>(benchAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorkFrameOrdinary)->Unit(benchmark::kMicrosecond);

// The worst frame: all 149 units take their step at once (trips, production, experience and
// the messages they post).
void BM_WorkFrameEveryoneSteps(benchmark::State& state) {
    WorkShop shop;
    Random::seed(1);
    const long before = benchAllocations();
    for (auto _ : state) {
        // Restoring the units is kept out of the measured time.
        state.PauseTiming();
        shop.refill();
        state.ResumeTiming();
        shop.work->workAll();
        benchmark::DoNotOptimize(shop.sys->save.game.units[5].workTimer);
    }
    state.counters["allocations/iteration"] =
        static_cast<double>(benchAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorkFrameEveryoneSteps)->Unit(benchmark::kMicrosecond);

} // namespace
