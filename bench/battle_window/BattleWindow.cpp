// A busy shop battle drawn in a real window: the game's own tables, pictures and SDL back end,
// about 300 combatants kept on the field, the battle step and the game side of the field's draw
// every frame, at the game's pacing (a frame every 17 ms). bench/battle_window_cost.sh runs it
// beside the floor program to compare CPU use.
//
//   nuberuka_battle_window --data DIR [--frames N] [--warm-up N] [--field N] [--screenshot FILE]
//
// At exit it prints the renderer, the frames measured, the CPU per frame (all threads of the
// process, so a software renderer's workers count too), split into the game's part (battle step
// and draw calls issued) and the rest (present and the renderer's own work).
#include "app/GameSystems.h"
#include "platform/FileStore.h"
#include "platform/sdl/SdlPlatform.h"
#include "save/SystemSave.h"
#include "support/BattleScenario.h"

#include "../FramePacing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

GameSystems g_systems; // large: static storage, as in the game

} // namespace

int main(int argc, char** argv) {
    std::string dataRoot, screenshot;
    int frames = 900, warmUp = 120, field = 300;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--data") && more)
            dataRoot = argv[++i];
        else if (!std::strcmp(argv[i], "--frames") && more)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--warm-up") && more)
            warmUp = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--field") && more)
            field = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--screenshot") && more)
            screenshot = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s --data DIR [--frames N] [--warm-up N] [--field N] [--screenshot FILE]\n",
                         argv[0]);
            return 2;
        }
    }
    if (dataRoot.empty() || frames <= warmUp) {
        std::fprintf(stderr, "battle window: --data is needed and --frames must exceed --warm-up\n");
        return 2;
    }

    GameSystems& sys = g_systems;
    FileStore data(dataRoot);
    applySystemDefaults(sys.save.system);
    resetGameState(sys.save.game);
    sys.tables.loadAllTables(data);
    SdlPlatformConfig config;
    config.titleUtf8 = "battle window";
    std::unique_ptr<SdlPlatform> platform = createSdlPlatform(config, data);
    if (!platform) return 1;
    sys.gadget.bindAll(&sys.tables, &sys.save);
    sys.graphics.init(platform.get(), &sys.tables);

    // The content's own visitor rows, so that the field shows the pack's sprites.
    std::vector<int> visitors;
    for (int r = 0; r < InterfaceUnitChara::kCharaRows; ++r) {
        const UnitCharaRecord& c = sys.tables.unitChara[static_cast<size_t>(r)];
        const int kind = c.techniqueBases[kVisitorKindSlot];
        if (c.valid && kind >= 1 && kind <= 3) visitors.push_back(r);
    }
    if (visitors.empty()) {
        std::fprintf(stderr, "battle window: the content has no visitor rows\n");
        return 1;
    }

    InterfaceBattle battle;
    battle.bindContext(nullptr, &sys.gadget, &sys.event, &sys.graphics, &sys.scene.sceneGadget(), &sys.sound,
                       &sys.save, &sys.scene.params(), &sys.tables);
    const int units = field > 0 ? 60 : 0;
    BattleScenario::startDay(sys, battle, 21, 1000, units, 400);
    GameState& g = sys.save.game;
    // The units wear the pack's own characters, so that every combatant on the field has a sprite.
    std::vector<int> characters;
    for (int r = 1; r < UnitState::kUnitCount; ++r) {
        const EventCharaRecord& e = sys.tables.eventChara[static_cast<size_t>(r)];
        if (e.valid && e.dotSprite > 0 &&
            sys.tables.unitChara[static_cast<size_t>(r)].techniqueBases[kVisitorKindSlot] == 0)
            characters.push_back(r);
    }
    for (int u = 1; u <= units && !characters.empty(); ++u)
        g.units[u].charaRow = characters[static_cast<size_t>(u) % characters.size()];
    // Nobody arrives by the waves: the fill below keeps the field at its size, and the pool is
    // not taken up by a queue of visitors waiting to enter.
    g.customersToday = g.thievesToday = 0;
    auto fill = [&] {
        for (int u = 1; u <= units && battle.activeCount() < field; ++u) {
            if (g.units[u].fieldState != 0 && g.units[u].fieldState != 4 && g.units[u].fieldState != 5)
                continue;
            g.units[u].hp().current = g.units[u].hp().total;
            const int id = battle.queueUnit(u);
            if (id < 0) break;
            battle.enterCombatant(id);
        }
        for (size_t i = 0; battle.activeCount() < field; ++i) {
            const int id = battle.queueEnemy(visitors[i % visitors.size()], g.reputationLevel);
            if (id < 0) break;
            battle.enterCombatant(id);
        }
    };

    long long frameStart = FramePacing::nowMicroseconds();
    double cpuStart = 0, gameCpu = 0, combatants = 0;
    long long wallStart = 0;
    int measured = 0;
    for (int n = 0; n < frames && platform->processMessages(); ++n) {
        FramePacing::sleepUntil(frameStart + FramePacing::kFrameMicroseconds);
        frameStart = FramePacing::nowMicroseconds();
        if (n == warmUp) {
            cpuStart = FramePacing::cpuSeconds();
            wallStart = frameStart;
        }
        const double before = FramePacing::cpuSeconds();
        platform->clearScreen();
        fill(); // the field stays busy: the fighting would thin it out
        BattleScenario::frame(sys, battle, n);
        battle.drawField();
        if (n >= warmUp) {
            gameCpu += FramePacing::cpuSeconds() - before;
            combatants += battle.activeCount();
            ++measured;
        }
        if (n == frames - 1 && !screenshot.empty()) platform->saveScreenshot(screenshot);
        platform->flip();
    }
    const double cpu = FramePacing::cpuSeconds() - cpuStart;
    const double wall = static_cast<double>(FramePacing::nowMicroseconds() - wallStart) / 1e6;
    if (measured == 0) return 1;
    std::printf("battle window: renderer %s, %d frames in %.1f s, %.0f combatants on average\n",
                platform->rendererName().c_str(), measured, wall, combatants / measured);
    std::printf("battle window: CPU %.2f ms per frame (game step and draw calls %.2f ms, present and "
                "renderer %.2f ms), %.0f %% of a core\n",
                1000 * cpu / measured, 1000 * gameCpu / measured, 1000 * (cpu - gameCpu) / measured,
                100 * cpu / wall);
    if (const SdlGraphics* raster = platform->raster())
        std::printf("battle window: %lld drawings went in %lld shared calls\n",
                    static_cast<long long>(raster->batchedDraws()),
                    static_cast<long long>(raster->batchCalls()));
    return 0;
}
