// The reason for the binary copy: reading a keyframe file as .bnm against parsing its .anm
// text, for a plain animation and for a mesh animation.
#include <benchmark/benchmark.h>

#include <string>

#include "game/world/animation/AnimationFiles.h"

namespace {

// frames frames, and a mesh of the given triangles (0: none).
std::string AnimationText(int frames, int triangles) {
    std::string text = std::to_string(frames - 1) + "\n25\n";
    for (int i = 0; i < frames; ++i)
        text += std::to_string(i * 0.001) + " " + std::to_string(i * 0.002) + " " + std::to_string(i % 360) +
                " 1.05 0.95 0.75\n";
    if (triangles > 0) {
        text += std::to_string(triangles) + "\n";
        for (int f = 0; f <= frames; ++f)
            for (int p = 0; p < 3 * triangles; ++p)
                text += std::to_string(p * 0.01 + f * 0.001) + " " + std::to_string(p * 0.02) + "\n";
    }
    return text;
}

void BM_ParseText(benchmark::State& state) {
    const std::string text =
        AnimationText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        CAnimationData data;
        ParseAnimationText(text, data);
        benchmark::DoNotOptimize(data.frames.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ReadBinary(benchmark::State& state) {
    CAnimationData parsed;
    ParseAnimationText(AnimationText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
                       parsed);
    const std::string bytes = WriteAnimationBinary(parsed);
    for (auto _ : state) {
        CAnimationData data;
        benchmark::DoNotOptimize(ReadAnimationBinary(bytes, data));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

BENCHMARK(BM_ParseText)->Args({60, 0})->Args({60, 20});
BENCHMARK(BM_ReadBinary)->Args({60, 0})->Args({60, 20});

} // namespace
