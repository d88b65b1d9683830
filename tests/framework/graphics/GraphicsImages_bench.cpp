// A frame of 1000 sprites of 64x64 pixels on the software device, drawn through the drawing
// context and drawn straight on the engine surface with the same engine calls: the
// context's own cost is the difference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/graphic/ZGraphic.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "support/BenchScreen.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kSide = 64;

struct Scene {
    Ruba::RubaImage sprite;
    std::vector<std::pair<int, int>> places;
    Scene() {
        std::mt19937 rng(11);
        std::uniform_int_distribution<uint32_t> byte(0, 255);
        std::vector<uint32_t> pixels(kSide * kSide);
        for (uint32_t& p : pixels)
            p = (byte(rng) | 0x40u) << 24 | byte(rng) << 16 | byte(rng) << 8 | byte(rng);
        sprite.SetBits(pixels.data(), kSide, kSide);
        std::uniform_int_distribution<int> x(-32, 1024 - 32), y(-32, 768 - 32);
        for (int i = 0; i < kSprites; ++i)
            places.emplace_back(x(rng), y(rng));
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void drawThroughContext(Ruba::Graphics& g, Scene& s) {
    for (const auto& [x, y] : s.places)
        g.DrawImageAt(&s.sprite, x, y);
}

// What the context sends for each sprite, without the context.
void drawStraight(Scene& s) {
    ZGraphic* surface = s.sprite.GetTexture();
    const float h = kSide * 0.5f;
    for (const auto& [x, y] : s.places) {
        surface->setBlitColor(1, 1, 1, 1);
        surface->setBlendMode(1);
        surface->setTextureQuality(true);
        const float cx = static_cast<float>(x) + h, cy = static_cast<float>(y) + h;
        surface->blitArbitraryQuad(0, 0, kSide, 0, kSide, kSide, 0, kSide, cx - h, cy - h, cx + h, cy - h,
                                   cx + h, cy + h, cx - h, cy + h);
    }
}

void SpritesStraightOnTheSurface(benchmark::State& state) {
    if (!benchsupport::screen()) {
        state.SkipWithError("no window");
        return;
    }
    Scene& s = scene();
    for (auto _ : state)
        drawStraight(s);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(SpritesStraightOnTheSurface)->Unit(benchmark::kMillisecond);

void SpritesThroughTheContext(benchmark::State& state) {
    if (!benchsupport::screen()) {
        state.SkipWithError("no window");
        return;
    }
    Scene& s = scene();
    Ruba::Graphics g;
    for (auto _ : state)
        drawThroughContext(g, s);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(SpritesThroughTheContext)->Unit(benchmark::kMillisecond);

// Both frames in turn, so that the two see the same machine at the same moment; reports the
// context's share over the straight frame in percent.
void SpritesContextOverhead(benchmark::State& state) {
    if (!benchsupport::screen()) {
        state.SkipWithError("no window");
        return;
    }
    Scene& s = scene();
    Ruba::Graphics g;
    double straight = 0.0, context = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        drawStraight(s);
        const auto t1 = std::chrono::steady_clock::now();
        drawThroughContext(g, s);
        const auto t2 = std::chrono::steady_clock::now();
        straight += std::chrono::duration<double>(t1 - t0).count();
        context += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["overhead_pct"] = straight > 0.0 ? (context - straight) / straight * 100.0 : 0.0;
}
BENCHMARK(SpritesContextOverhead)->UseManualTime()->Unit(benchmark::kMillisecond);

// The context's own step before each of the 1000 draws: target, clip and view on the window.
void PreparationAlone(benchmark::State& state) {
    if (!benchsupport::screen()) {
        state.SkipWithError("no window");
        return;
    }
    Ruba::Graphics g;
    for (auto _ : state)
        for (int i = 0; i < kSprites; ++i)
            g.PrepareDraw();
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(PreparationAlone)->Unit(benchmark::kMillisecond);

} // namespace
