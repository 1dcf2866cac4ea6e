#include "platform/sdl/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 44100;

std::shared_ptr<const PcmBuffer> tone(double seconds, double frequency) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->sourceRate = kRate;
    const int frames = static_cast<int>(seconds * kRate);
    pcm->samples.resize(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float value = static_cast<float>(0.2 * std::sin(6.283185307179586 * frequency * i / kRate));
        pcm->samples[static_cast<size_t>(i) * 2] = value;
        pcm->samples[static_cast<size_t>(i) * 2 + 1] = value;
    }
    return pcm;
}

// One second of output with 16 voices playing all through it, mixed in the device callback's
// 1024-frame blocks: three looping tracks (music and jingles) and 13 effect voices (four
// effects heard three times at once, as in a busy battle, and one more).
void BM_Mix16VoicesOneSecond(benchmark::State& state) {
    AudioMixer mixer(kRate);
    std::vector<int> music;
    for (int i = 0; i < 3; ++i) {
        const int handle = mixer.addSound(tone(20.0, 220.0 + 55 * i));
        mixer.setLoopStartSamples(handle, kRate);
        mixer.setVolume(handle, 60 + 30 * i);
        mixer.play(handle, true, true);
        music.push_back(handle);
    }
    std::vector<int> effects;
    for (int i = 0; i < 5; ++i) {
        const int handle = mixer.addSound(tone(1.2 + 0.1 * i, 440.0 + 110 * i));
        mixer.setVolume(handle, 178);
        effects.push_back(handle);
    }
    auto restartEffects = [&] {
        // 13 effect voices: three each of four effects, one of the fifth.
        for (int e = 0; e < 5; ++e)
            for (int v = 0; v < (e < 4 ? 3 : 1); ++v)
                mixer.play(effects[static_cast<size_t>(e)], false, true);
    };

    constexpr int kBlock = 1024;
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        restartEffects();
        for (int done = 0; done < kRate; done += kBlock) {
            mixer.mix(out.data(), std::min(kBlock, kRate - done));
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = 16;
    state.SetItemsProcessed(state.iterations() * kRate); // output frames
}
BENCHMARK(BM_Mix16VoicesOneSecond)->Unit(benchmark::kMicrosecond);

} // namespace
