#include "app/GameSystems.h"
#include "input/GadgetController.h"
#include "platform/Random.h"
#include "save/SystemSave.h"
#include "support/FakePlatform.h"

#include <benchmark/benchmark.h>

#include <memory>

long benchAllocations(); // counted by the replaced operator new of this program

namespace {

// The main scene with 149 units hired (90 in the departments, the rest on standby), every goods
// and material discovered and stocked, the shop open in the middle of a day: one frame is the
// scene's update (turn end check, once-a-second checks, day clock, standby wages) and its draw
// on a back end that draws nothing.
void BM_MainSceneFrame(benchmark::State& state) {
    auto sys = std::make_unique<GameSystems>();
    FakePlatform platform;
    applySystemDefaults(sys->save.system);
    sys->gadget.bindAll(&sys->tables, &sys->save);
    sys->graphics.init(&platform, &sys->tables);
    sys->event.init(&sys->gadget, &sys->tables, &sys->save, &sys->sound);
    sys->scene.setUp(&sys->gadget, &sys->event, &sys->graphics, &sys->sound, &sys->save, &sys->tables);
    Random::seed(7);
    GadgetTableSet& tables = sys->tables;
    for (int s = 1; s <= 12; ++s) {
        tables.stage[s].valid = true;
        tables.stage[s].turnCount = 5;
    }
    for (int u = 1; u < 150; ++u) {
        tables.unitChara[u].valid = true;
        tables.unitChara[u].workRate = 1.0;
    }
    for (int row = 1; row < 300; ++row) {
        AchivementHistoryRecord& a = tables.achivementHistory[row];
        a.valid = true;
        a.conditionKind = 1 + row % 7;
        a.threshold = 100000; // never reached: the check runs in full every second
        a.priceBonus = 1;
    }
    for (int row = 0; row < 250; ++row) {
        tables.shopGoods[row].valid = true;
        tables.shopGoods[row].category = 1 + row % 9;
    }
    for (int row = 0; row < 200; ++row) tables.shopMaterial[row].valid = true;
    sys->scene.player.newGame();
    GameState& g = sys->save.game;
    for (int u = 1; u < 150; ++u) {
        UnitState& unit = g.units[u];
        unit.known = 1;
        unit.level = 30 + u % 50;
        const int d = (u - 1) / 10 + 1;
        if (d <= 9) {
            unit.bumon = d;
            g.bumons[d].members[(u - 1) % 10] = u;
        } else {
            unit.bumon = Bumon::Standby;
        }
    }
    for (GoodsState& goods : g.goods) {
        goods.discovered = 1;
        goods.stock = 999;
        goods.goodsSales = 100;
    }
    for (MaterialState& m : g.materials) {
        m.discovered = 1;
        m.count = 999;
    }
    sys->scene.player.refreshAll();
    g.startStep = 3;
    g.stage = 2;
    g.shopOpened = 1;
    g.turnsLeft = 3;
    g.dayClock = 70;
    g.money = 999999999;

    SceneMain& main = sys->scene.main;
    sys->scene.params()[SceneId::Main].openRequest = true;
    GadgetController& controller = sys->gadget.controller;
    auto frame = [&] {
        controller.buildCommands();
        controller.inputAvailable = true;
        main.update(false);
        main.drawScene();
        g.dayClock = 70; // the day never ends while measuring
    };
    for (int i = 0; i < 200; ++i) frame(); // opening, first announcements
    const long before = benchAllocations();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(benchAllocations() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
