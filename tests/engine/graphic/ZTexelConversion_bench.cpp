// Converting a full-screen picture into a locked texture level: the cost of every upload of a
// video frame or a re-uploaded pixel array.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/graphic/ZTexelConversion.h"
#include "engine/graphic/ZTextureLayout.h"

namespace {

void convertFullScreen(benchmark::State& state) {
    const int w = 1024, h = 768;
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i % 7 == 0) ? 0u : 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    std::vector<uint8_t> level(static_cast<size_t>(1024 * 1024 * 4));
    ZTexelConversion::Source source;
    source.pixels = pixels.data();
    source.width = w;
    source.height = h;
    ZTexelConversion::Level target;
    target.bits = level.data();
    target.pitch = 1024 * 4;
    target.width = 1024;
    target.height = 1024;
    target.format = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        ZTexelConversion::convert(source, 0, 0, w, h, target, 0, 0);
        benchmark::DoNotOptimize(level.data());
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(convertFullScreen)
    ->Arg(ZTextureLayout::kFormatA8R8G8B8)
    ->Arg(ZTextureLayout::kFormatR8G8B8)
    ->Arg(ZTextureLayout::kFormatA4R4G4B4);

} // namespace
