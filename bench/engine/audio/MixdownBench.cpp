// Cost of one device buffer: 32 looping voices at assorted pitches into 512 stereo frames.

#include "engine/audio/AudioMixdown.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Engine;

static void BM_Mixdown32Voices512Frames(benchmark::State& state) {
    constexpr int k_Frames = 512;
    std::vector<AudioClipPtr> clips;
    std::vector<MixVoice> voices;
    for (int i = 0; i < 32; ++i) {
        clips.push_back(AudioClip::Tone("v" + std::to_string(i), 200.0f + 37.0f * i, 0.5f, 0.1f));
        voices.push_back({clips.back().get(), 100.0 * i, 1.0 + 0.013 * i, 0.5f, true});
    }
    std::vector<float> out(2 * k_Frames);
    for (auto _ : state) {
        AudioMixdown::Render(voices, out, k_Frames);
        benchmark::DoNotOptimize(out.data());
        for (MixVoice& v : voices)
            v.cursor += v.step * k_Frames; // the next buffer goes on where this one ended
    }
    state.SetItemsProcessed(state.iterations() * 32 * k_Frames);
}
BENCHMARK(BM_Mixdown32Voices512Frames)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
