// One frame of sprite drawing through each Direct3D back end: 400 textured quads in batches of
// 100, then a present. The Direct3D 8 back end runs on the same software device through its
// Direct3D 8 front; the difference between the two is what the front costs.
#include "support/ZD3DTestHost.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/batch/ZBatchD3D.h"
#include "engine/batch/ZBatchD3D9.h"
#include "engine/graphic/ZGraphicD3D.h"
#include "engine/graphic/ZGraphicD3D9.h"

namespace {

template <typename Api> void spriteFrame(benchmark::State& state) {
    ZD3DTestHost<Api> host(640, 480);
    std::vector<uint32_t> pixels(32 * 32);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    typename Api::Graphic picture;
    picture.makePictureFromArray(pixels.data(), 32, 32, true, true, false, nullptr);
    typename Api::Batch batch;
    batch.allocateBuffer(600, ZBatch::kDynamicTransformed);
    for (auto _ : state) {
        for (int group = 0; group < 4; ++group) {
            batch.beginBatch(&picture);
            for (int i = 0; i < 100; ++i)
                batch.blitRect(0, 0, 32, 32, static_cast<float>((i * 37 + group * 11) % 600),
                               static_cast<float>((i * 53 + group * 7) % 440), false, false);
            batch.endBatch();
        }
        host.flip();
    }
    state.SetItemsProcessed(state.iterations() * 400);
}

BENCHMARK_TEMPLATE(spriteFrame, ZD3D9Api)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(spriteFrame, ZD3D8Api)->Unit(benchmark::kMicrosecond);

} // namespace
