// The largest effect file the limits allow: 1,024 emitters of 16 particle kinds, 256 textures
// of 4096 x 4096, and the file's particle budget (the kinds' max values add up to 1,000,000)
// born at once by bursts. All emitters are loaded, placed in atlases, run and drawn once; the
// peak memory the library holds (peak_MB, operator new) must stay well inside the documented
// 256 MB. The atlas pictures belong to the caller and are not counted here.
#include <benchmark/benchmark.h>

// Once the counting allocator is inlined here, gcc takes the header it keeps before each
// block for an access outside the block.
#pragma GCC diagnostic ignored "-Warray-bounds"

#include <string>
#include <vector>

#include "platform/particles/EffectParser.h"
#include "platform/particles/Magic.h"
#include "support/CountingAllocator.h"
#include "support/TempFolder.h"

namespace {

constexpr int kEmitters = 1024;
constexpr int kKinds = 16;

std::string largestFile() {
    const int perKind =
        static_cast<int>(Platform::Particles::EffectParser::kMaxFileAlive / (kEmitters * kKinds));
    std::string text = "particle-effects 1\n";
    for (int t = 0; t < 256; ++t)
        text += "texture t" + std::to_string(t) + ".png 4096 4096\n";
    for (int e = 0; e < kEmitters; ++e) {
        text += "emitter e" + std::to_string(e) + "\nloop yes\n";
        for (int k = 0; k < kKinds; ++k)
            text += "particle p" + std::to_string(k) + "\ntexture t" +
                    std::to_string((e * kKinds + k) % 256) + ".png\nburst " + std::to_string(perKind) +
                    "\nmax " + std::to_string(perKind) + "\nrate 5000\nlife 60000\nend\n";
        text += "end\n";
    }
    return text;
}

void largestFileRunsWithinItsBudget(benchmark::State& state) {
    testsupport::TempFolder folder;
    const std::string path = folder.write("largest.ptc", largestFile());
    size_t peak = 0;
    int live = 0;
    for (auto _ : state) {
        Magic_DestroyAll();
        testsupport::PeakAllocation measured;
        const int file = Magic_OpenFile(path.c_str());
        if (file < 1) {
            state.SkipWithError(Magic_GetLastError());
            return;
        }
        std::vector<int> emitters;
        for (int e = 0; e < kEmitters; ++e)
            emitters.push_back(Magic_LoadEmitter(file, ("e" + std::to_string(e)).c_str()));
        Magic_CreateAtlasesForEmitters(1024, 1024, kEmitters, emitters.data(), 1, 0.1f);
        MagicAtlasChange change{};
        while (Magic_GetNextAtlasChange(&change) == MAGIC_CHANGE_WRITTEN) {
        }
        live = 0;
        MagicParticleVertices vertices{};
        for (int e : emitters) {
            Magic_Update(e, 1000.0 / 60.0);
            live += Magic_GetParticleCount(e);
            MagicRenderedList list{};
            Magic_CreateFirstRenderedParticlesList(e, &list);
            while (list.count > 0) {
                for (int i = 0; i < list.count; ++i)
                    Magic_GetNextParticleVertexes(&vertices);
                Magic_CreateNextRenderedParticlesList(&list);
            }
        }
        benchmark::DoNotOptimize(vertices);
        peak = measured.bytes();
        Magic_DestroyAll();
    }
    state.counters["particles"] = live;
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}
BENCHMARK(largestFileRunsWithinItsBudget)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
