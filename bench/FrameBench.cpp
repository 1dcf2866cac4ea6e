/*
 * Covers three separate costs: a full scene frame with changing input, writing the system save
 * into a temporary folder, and hashing the whole game state with SHA-256.
 */
#include "app/GameSystems.h"
#include "platform/FileStore.h"
#include "save/SaveStore.h"
#include "save/Sha256Digest.h"
#include "save/SystemSave.h"
#include "support/FakePlatform.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One scene pass with every scene bound and the title open, as in the main loop.
void BM_SceneFrame(benchmark::State& state) {
    auto sys = std::make_unique<GameSystems>();
    FakePlatform platform;
    applySystemDefaults(sys->save.system);
    sys->gadget.bindAll(&sys->tables, &sys->save);
    sys->graphics.init(&platform, &sys->tables);
    sys->event.init(&sys->gadget, &sys->tables, &sys->save, &sys->sound);
    // The scenes are set up after the gadget, graphics and event systems, because setUp takes all
    // of them.
    sys->scene.setUp(&sys->gadget, &sys->event, &sys->graphics, &sys->sound, &sys->save, &sys->tables);
    RawInput input{};
    for (auto _ : state) {
        sys->scene.frame();
        // The mouse moves 7 pixels per frame and wraps at 1280, so the controller sees new input
        // on every pass.
        input.mouseX = (input.mouseX + 7) % 1280;
        sys->gadget.controller.sample(input);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SceneFrame);

// Writing the system save: digest, envelope, temporary file, flush and rename.
void BM_SystemSaveWrite(benchmark::State& state) {
    auto block = std::make_unique<SaveDataBlock>();
    TempFolder dir;
    FileStore folder(dir.path());
    SaveStore store(*block, folder);
    applySystemDefaults(block->system);
    for (auto _ : state) benchmark::DoNotOptimize(store.saveSystem());
}
BENCHMARK(BM_SystemSaveWrite)->Unit(benchmark::kMillisecond);

void BM_Sha256(benchmark::State& state) {
    auto block = std::make_unique<SaveDataBlock>();
    for (auto _ : state) benchmark::DoNotOptimize(Sha256Digest::hexOf(&block->game, sizeof block->game));
    // Reporting bytes lets the library show the digest's throughput.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sizeof block->game));
}
BENCHMARK(BM_Sha256)->Unit(benchmark::kMicrosecond);

} // namespace
