// One frame of the particle library for a busy scene: 20 emitters holding 10,000 live
// particles between them are moved on by a 60 Hz frame, and every particle's quad is handed
// out through the rendered lists. The goal is at most 1 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/particles/Magic.h"
#include "support/TempFolder.h"

namespace {

// Per emitter 500 live particles: 500 a second living a second, in two kinds of blending.
std::string busyEffect() {
    std::string text = "particle-effects 1\ntexture dot.png 16 16\n";
    for (int i = 0; i < 20; ++i)
        text +=
            "emitter e" + std::to_string(i) +
            "\n loop yes\n shape circle 30\n"
            " particle smoke\n  texture dot.png\n  rate 250\n  life 1000 0\n  speed 40 20\n  direction 90 "
            "40\n"
            "  size 12 4\n  size-curve 0 0.5, 1 2\n  spin 30 30\n  gravity 0 -10\n  wind 5 0\n"
            "  color 0 808080, 1 404040\n  alpha 0 0, 0.2 0.6, 1 0\n end\n"
            " particle spark\n  texture dot.png\n  blend additive\n  rate 250\n  life 1000 0\n  speed 80 30\n"
            "  direction 90 60\n  size 4 1\n  gravity 0 60\n  color 0 FFE080, 1 FF4000\n  alpha 0 1, 1 0\n "
            "end\n"
            "end\n";
    return text;
}

void frameOf10000Particles(benchmark::State& state) {
    Magic_DestroyAll();
    testsupport::TempFolder folder;
    const int file = Magic_OpenFile(folder.write("busy.ptc", busyEffect()).c_str());
    std::vector<int> emitters;
    for (int i = 0; i < 20; ++i)
        emitters.push_back(Magic_LoadEmitter(file, ("e" + std::to_string(i)).c_str()));
    Magic_CreateAtlasesForEmitters(1024, 1024, 20, emitters.data(), 1, 0.1f);
    MagicAtlasChange change{};
    while (Magic_GetNextAtlasChange(&change) == MAGIC_CHANGE_WRITTEN) {
    }
    for (int e : emitters) {
        const MagicPosition at{512.0f, 384.0f};
        Magic_SetEmitterPosition(e, &at);
        Magic_Update(e, 2000.0); // into the steady state
    }
    int live = 0;
    for (int e : emitters)
        live += Magic_GetParticleCount(e);

    MagicParticleVertices vertices{};
    for (auto _ : state) {
        for (int e : emitters) {
            Magic_Update(e, 1000.0 / 60.0);
            MagicRenderedList list{};
            Magic_CreateFirstRenderedParticlesList(e, &list);
            while (list.count > 0) {
                for (int i = 0; i < list.count; ++i) {
                    Magic_GetNextParticleVertexes(&vertices);
                    benchmark::DoNotOptimize(vertices);
                }
                Magic_CreateNextRenderedParticlesList(&list);
            }
        }
    }
    state.counters["particles"] = live;
    state.SetItemsProcessed(state.iterations() * live);
    Magic_DestroyAll();
}
BENCHMARK(frameOf10000Particles)->Unit(benchmark::kMillisecond);

} // namespace
