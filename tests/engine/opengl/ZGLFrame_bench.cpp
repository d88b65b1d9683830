// The frame of the software device's benchmark (a clear, a full-screen picture, 1,000 blended
// sprites, 2,000 additive particles and 400 glyphs on a 1024 x 768 screen) drawn through the
// engine's renderers: the Direct3D 9 back end on the software device, and the OpenGL back end on
// Mesa's software rasteriser (llvmpipe), each at the same thread count, one figure beside the
// other. Each frame is measured drawn and not shown: the software device draws at once, and the
// OpenGL frame ends with glFinish.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/batch/ZBatchD3D9.h"
#include "engine/batch/ZBatchGL.h"
#include "engine/graphic/ZGraphicD3D9.h"
#include "engine/graphic/ZGraphicGL.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindowD3D9.h"
#include "engine/window/ZWindowGL.h"
#include "platform/d3d9/Device9.h"
#include "platform/gl/Gl.h"
#include "platform/gl/GlSeams.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Quad {
    float x, y;
    float u, v; // source corner in the picture
};

std::vector<uint32_t> noise(int w, int h, std::mt19937& rng, bool alpha) {
    std::vector<uint32_t> p(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = alpha ? static_cast<uint32_t>((x * 255 / w + y * 255 / h) / 2) : 255u;
            p[static_cast<size_t>(y * w + x)] = a << 24 | (rng() & 0xFFFFFFu);
        }
    return p;
}

// The frame's pictures and positions, drawn through whichever back end made the surfaces.
class Scene {
public:
    template <typename Graphic, typename Batch> void build() {
        std::mt19937 rng(7);
        background_ = std::make_unique<Graphic>();
        sprite_ = std::make_unique<Graphic>();
        particle_ = std::make_unique<Graphic>();
        font_ = std::make_unique<Graphic>();
        const auto back = noise(kWidth, kHeight, rng, false);
        const auto sprite = noise(64, 64, rng, true);
        const auto particle = noise(16, 16, rng, true);
        const auto font = noise(256, 256, rng, true);
        background_->makePictureFromArray(back.data(), kWidth, kHeight, true, false, false, nullptr);
        sprite_->makePictureFromArray(sprite.data(), 64, 64, true, true, false, nullptr);
        particle_->makePictureFromArray(particle.data(), 16, 16, true, true, false, nullptr);
        particle_->setBlendMode(0);
        particle_->setTextureQuality(true);
        font_->makePictureFromArray(font.data(), 256, 256, true, true, false, nullptr);
        screenBatch_ = std::make_unique<Batch>();
        screenBatch_->allocateBuffer(500, ZBatch::kDynamicTransformed);
        textBatch_ = std::make_unique<Batch>();
        textBatch_->allocate(200);
        std::uniform_real_distribution<float> px(-32, kWidth - 32), py(-32, kHeight - 32);
        for (int i = 0; i < 1000; ++i)
            sprites_.push_back({px(rng), py(rng), 0, 0});
        for (int i = 0; i < 2000; ++i)
            particles_.push_back({px(rng), py(rng), 0, 0});
        std::uniform_int_distribution<int> glyph(0, 255);
        for (int i = 0; i < 400; ++i) {
            const int g = glyph(rng);
            glyphs_.push_back({static_cast<float>(20 + (i % 50) * 19), static_cast<float>(40 + (i / 50) * 22),
                               static_cast<float>(g % 16 * 16), static_cast<float>(g / 16 * 16)});
        }
    }

    void background() { background_->blitRect(0, 0, kWidth, kHeight, 0, 0, false, false); }
    void sprites() {
        screenBatch_->beginBatch(sprite_.get());
        for (const Quad& q : sprites_)
            screenBatch_->blitRectFx(0, 0, 64, 64, q.x, q.y, 0, 1, 0.5f, false, false, 0, 0);
        screenBatch_->endBatch();
    }
    // The same sprites drawn the way the game draws pictures: one surface call each.
    void spritesOneByOne() {
        for (const Quad& q : sprites_)
            sprite_->blitAlphaRectF(0, 0, 64, 64, q.x, q.y, false, false);
    }
    void particles() {
        screenBatch_->beginBatch(particle_.get());
        for (const Quad& q : particles_)
            screenBatch_->blitRect(0, 0, 16, 16, q.x, q.y, false, false);
        screenBatch_->endBatch();
    }
    void text() {
        textBatch_->beginBatch(font_.get());
        for (const Quad& q : glyphs_)
            textBatch_->blitRectScaled(q.u, q.v, q.u + 12, q.v + 16, q.x, q.y, 1, 1, 0, 0);
        textBatch_->endBatch();
    }

private:
    std::unique_ptr<ZGraphic> background_, sprite_, particle_, font_;
    std::unique_ptr<ZBatch> screenBatch_, textBatch_;
    std::vector<Quad> sprites_, particles_, glyphs_;
};

enum class Part { Clear, Background, Sprites, SpritesOneByOne, Particles, Text, Whole };

void draw(Scene& scene, Part part, const std::function<void()>& clear) {
    if (part == Part::Clear || part == Part::Whole)
        clear();
    if (part == Part::Background || part == Part::Whole)
        scene.background();
    if (part == Part::Sprites || part == Part::Whole)
        scene.sprites();
    if (part == Part::SpritesOneByOne)
        scene.spritesOneByOne();
    if (part == Part::Particles || part == Part::Whole)
        scene.particles();
    if (part == Part::Text || part == Part::Whole)
        scene.text();
}

// One game window at a time, through the renderer factory as the game makes it, kept from one
// benchmark to the next while its renderer and thread count stay. Mesa's rasteriser takes its
// thread count when the driver starts, so a new count for OpenGL restarts the driver.
struct Fixture {
    Fixture(int rendererType, int threadCount) : renderer(rendererType), threads(threadCount) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || std::string(driver) == "dummy")
            setenv("SDL_VIDEODRIVER", "offscreen", 1); // the dummy driver makes no OpenGL context
        if (renderer == ZSystem::kRendererOpenGL) {
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
            const char* running = std::getenv("LP_NUM_THREADS");
            if (!running || std::to_string(threads) != running) {
                setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
                Platform::GL::Seams::releaseDriver();
            }
        }
        window.reset(ZSystem::createWindow(renderer, 0));
        ok = window && window->createGameWindow(kWidth, kHeight, -1, true, "benchmark", 0, false);
        if (!ok)
            return;
        window->setMaxFrameRate(-1);
        char name[256] = {};
        window->getAdapterName(name, sizeof name);
        label = name;
        if (renderer == ZSystem::kRendererD3D9) {
            device = static_cast<ZWindowD3D9*>(window.get())->getDevice();
            device->setRasterThreads(threads);
            scene.build<ZGraphicD3D9, ZBatchD3D9>();
        } else {
            scene.build<ZGraphicGL, ZBatchGL>();
        }
    }
    // Drawing done: the software device has drawn already, OpenGL finishes what it queued.
    void finish() {
        if (device) {
            device->EndScene();
            device->BeginScene();
        } else {
            Platform::GL::glFinish();
        }
    }

    int renderer;
    int threads;
    bool ok = false;
    std::string label;
    Platform::D3D9::Device9* device = nullptr;
    Scene scene; // goes before the window
    std::unique_ptr<ZWindow> window;
};

Fixture* fixture(int renderer, int threads) {
    static Fixture* current = nullptr;
    if (!current || current->renderer != renderer || current->threads != threads) {
        delete current;
        current = nullptr;
        current = new Fixture(renderer, threads);
    }
    return current;
}

void frame(benchmark::State& state, int renderer, Part part, bool queued) {
    Fixture* f = fixture(renderer, static_cast<int>(state.range(0)));
    if (!f->ok) {
        state.SkipWithError("the game window could not be made");
        return;
    }
    state.SetLabel(f->label);
    ZWindow* window = f->window.get();
    Platform::GL::Seams::setDrawQueueing(queued);
    for (auto _ : state) {
        draw(f->scene, part, [&] { window->setWorldView(0, 0, 0, 1, true); });
        f->finish();
    }
    Platform::GL::Seams::setDrawQueueing(true);
    state.SetItemsProcessed(state.iterations());
}

// Each part and the whole frame, the software device's figure first and OpenGL's beside it,
// one thread, then four. The sprites drawn one call each also run on OpenGL with the layer's
// triangle queue off: one driver call per sprite, as before the queue.
const bool kRegistered = [] {
    const struct {
        const char* name;
        Part part;
    } parts[] = {{"ClearTarget", Part::Clear},
                 {"FullScreenOpaqueQuad", Part::Background},
                 {"AlphaSprites1000", Part::Sprites},
                 {"AlphaSprites1000OneCallEach", Part::SpritesOneByOne},
                 {"AdditiveParticles2000", Part::Particles},
                 {"TextGlyphs400", Part::Text},
                 {"WholeFrame", Part::Whole}};
    for (int threads : {1, 4}) {
        for (const auto& p : parts) {
            benchmark::RegisterBenchmark((std::string(p.name) + "/software").c_str(), frame,
                                         ZSystem::kRendererD3D9, p.part, true)
                ->Arg(threads)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark((std::string(p.name) + "/opengl").c_str(), frame,
                                         ZSystem::kRendererOpenGL, p.part, true)
                ->Arg(threads)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            if (p.part == Part::SpritesOneByOne)
                benchmark::RegisterBenchmark((std::string(p.name) + "/opengl-unqueued").c_str(), frame,
                                             ZSystem::kRendererOpenGL, p.part, false)
                    ->Arg(threads)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
        }
    }
    return true;
}();

} // namespace
