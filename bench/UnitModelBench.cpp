#include "app/GameSystems.h"
#include "platform/Random.h"
#include "save/SystemSave.h"
#include "sim/unit/InterfacePlayer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

// Counts every heap allocation of this program, so that a benchmark can report how many its
// loop makes. (GCC takes the replaced operators for a mismatched pair when it inlines them.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Read by the other benchmarks of this program.
long benchAllocations() {
    return g_allocations.load();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// A full shop: 149 characters, all hired (90 in the nine departments, the rest on standby),
// each holding four skills out of 300, the skill effects spread over all 200 numbers.
void buildFullShop(GameSystems& sys, InterfacePlayer& player) {
    auto& tables = const_cast<GadgetTableSet&>(sys.tables);
    for (int s = 1; s < 300; ++s) {
        UnitSkillRecord& skill = tables.unitSkill[s];
        skill.valid = true;
        skill.index = s;
        skill.exclusiveGroup = 1 + s % 9;
        skill.effectNumber = s % 200;
        skill.capacityCost = 1;
        skill.valueAtFullTraining = 5 + s % 20;
        skill.name = "skill";
        if (s % 10 == 0) skill.kind = 2;
    }
    for (int u = 1; u < 150; ++u) {
        UnitCharaRecord& c = tables.unitChara[u];
        c.valid = true;
        c.index = u;
        c.workRate = 1.0;
        c.growthRateStat5 = c.growthRateStat7 = c.growthRateStat3 = c.growthRateStat1 = c.growthRateStat4 =
            c.growthRateStat2 = c.growthRateStat6 = 40;
        c.techniqueBases[0] = c.techniqueBases[1] = c.techniqueBases[2] = c.techniqueBases[3] =
            c.techniqueBases[4] = c.techniqueBases[5] = c.techniqueBases[6] = c.techniqueBases[7] =
                c.techniqueBases[8] = c.techniqueBases[9] = 2;
    }
    player.newGame();
    GameState& g = sys.save.game;
    for (int u = 1; u < 150; ++u) {
        UnitState& unit = g.units[u];
        unit.known = 1;
        unit.level = 30 + u % 50;
        int d = (u - 1) / 10 + 1;
        if (d <= 9) {
            unit.bumon = d;
            g.bumons[d].members[(u - 1) % 10] = u;
        } else {
            unit.bumon = Bumon::Standby;
        }
        for (int i = 0; i < UnitState::kSlots; ++i) unit.skillSlots[i].skillId = (u * 4 + i) % 299 + 1;
    }
    player.refreshAll(); // announces everything once; later refreshes find nothing new
}

void BM_RefreshAllFullShop(benchmark::State& state) {
    auto sys = std::make_unique<GameSystems>();
    applySystemDefaults(sys->save.system);
    sys->gadget.bindAll(&sys->tables, &sys->save);
    auto player = std::make_unique<InterfacePlayer>();
    player->bindContext(nullptr, &sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                        &sys->sound, &sys->save, &sys->scene.params(), &sys->tables);
    Random::seed(1);
    buildFullShop(*sys, *player);

    long allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        player->refreshAll();
        benchmark::DoNotOptimize(sys->save.game.bumons[3].workPower);
    }
    state.counters["allocations/iteration"] = static_cast<double>(g_allocations.load() - allocationsBefore) /
                                              static_cast<double>(state.iterations());
}
BENCHMARK(BM_RefreshAllFullShop)->Unit(benchmark::kMicrosecond);

} // namespace
