// A walk is resampled once when a person sets off and read every update; a long route across
// a 2048-pixel board must resample in well under a frame.
#include "game/foundation/geometry/CWalkPath.h"

#include <benchmark/benchmark.h>

namespace {

void ResampleRoute(benchmark::State& state) {
    const int corners = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CWalkPath path;
        for (int i = 0; i < corners; ++i)
            path.AddPoint(static_cast<float>(i * 97 % 2048), static_cast<float>(i * 61 % 1536), i % 7 != 0,
                          i % 5 == 0);
        path.Resample();
        benchmark::DoNotOptimize(path.GetPointAt(0.5f));
    }
}

BENCHMARK(ResampleRoute)->Arg(10)->Arg(60);

} // namespace
