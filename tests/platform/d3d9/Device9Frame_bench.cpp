// Frame cost of the software device on a 1024 x 768 X8R8G8B8 back buffer, drawn the way
// the engine draws: a full-screen picture, blended sprites and additive particles through
// the screen-space batch ring, and text glyphs through the untransformed batch.
//
// Every case runs on 1, 2 and 4 drawing threads. The 2- and 4-thread rows show their best
// time over the best 1-thread time of the same case (vs_1_thread). EngineFrame draws the
// same frame through the engine's surfaces and batches; its rows show its best time over the
// best WholeFrame time on as many threads, less one (engine_over_device: 0.05 is 5% slower).
// AlphaSprites1000OneCallEach draws the sprites of AlphaSprites1000 with a call of its own
// each, as the engine draws pictures one at a time; its rows show its best time over the best
// batched time on as many threads (vs_one_batch): the fixed cost of a call.
#include "support/ZD3DTestHost.h"

#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Seams9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/d3d9/VertexBuffer9.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/batch/ZBatchD3D9.h"
#include "engine/graphic/ZGraphicD3D9.h"

namespace {

using namespace Platform::D3D9;

struct TlVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

struct LVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};

constexpr int kWidth = 1024, kHeight = 768;

struct Quad {
    float x, y, w, h;
    float u1, v1, u2, v2;
    uint32_t color;
};

struct Picture {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<uint32_t> argb;
};

// What one frame draws, the same for the device and the engine.
struct Scene {
    Picture background, sprite, particle, font;
    std::vector<Quad> sprites, particles, glyphs;

    Scene() {
        std::mt19937 rng(7);
        background = picture(1024, 1024, rng, false);
        sprite = picture(64, 64, rng, true);
        particle = picture(16, 16, rng, true);
        font = picture(256, 256, rng, true);
        std::uniform_real_distribution<float> px(-32, kWidth - 32), py(-32, kHeight - 32);
        std::uniform_int_distribution<uint32_t> byte(0, 255);
        for (int i = 0; i < 1000; ++i)
            sprites.push_back({px(rng), py(rng), 64, 64, 0, 0, 1, 1,
                               0x80000000u | byte(rng) << 16 | byte(rng) << 8 | byte(rng)});
        for (int i = 0; i < 2000; ++i)
            particles.push_back({px(rng), py(rng), 16, 16, 0, 0, 1, 1, 0xC0000000u | byte(rng) << 8 | 0xFF});
        for (int i = 0; i < 400; ++i) {
            int glyph = static_cast<int>(byte(rng));
            float u = static_cast<float>(glyph % 16) * 16.0f / 256.0f,
                  v = static_cast<float>(glyph / 16) * 16.0f / 256.0f;
            glyphs.push_back({static_cast<float>(20 + (i % 50) * 19), static_cast<float>(40 + (i / 50) * 22),
                              12, 16, u, v, u + 12.0f / 256.0f, v + 1.0f / 16.0f, 0xFFFFFFFFu});
        }
    }

    static const Scene& get() {
        static const Scene scene;
        return scene;
    }

private:
    static Picture picture(int w, int h, std::mt19937& rng, bool alpha) {
        Picture p{w, h, alpha, std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h))};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t a = alpha ? static_cast<uint32_t>((x * 255 / w + y * 255 / h) / 2) : 255;
                p.argb[static_cast<size_t>(y * w + x)] = a << 24 | (rng() & 0xFFFFFFu);
            }
        return p;
    }
};

// The frame through the device's own calls.
class Frame {
public:
    Frame() {
        d3d_ = createDirect3D9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.Windowed = 1;
        pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        d3d_->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device_);
        device_->SetRenderState(D3DRS_LIGHTING, 0);
        device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device_->SetRenderState(D3DRS_ZENABLE, 0);
        device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);

        const Scene& scene = Scene::get();
        background_ = texture(scene.background);
        sprite_ = texture(scene.sprite);
        particle_ = texture(scene.particle);
        font_ = texture(scene.font);
        device_->CreateVertexBuffer(500 * sizeof(TlVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0x144,
                                    D3DPOOL_DEFAULT, &ringTl_, nullptr);
        device_->CreateVertexBuffer(1200 * sizeof(LVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0x142,
                                    D3DPOOL_DEFAULT, &ringL_, nullptr);
    }
    ~Frame() {
        ringTl_->Release();
        ringL_->Release();
        background_->Release();
        sprite_->Release();
        particle_->Release();
        font_->Release();
        device_->Release();
        d3d_->Release();
    }

    void setThreads(int threads) { device_->setRasterThreads(threads); }
    void begin() {
        device_->BeginScene();
        ringTlStart_ = ringLStart_ = 0;
    }
    void end() { device_->EndScene(); }

    void background() {
        setOrthoView();
        bind(background_, false, D3DTEXF_POINT, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        float l = -0.5f, t = 0.5f, r = l + kWidth, b = t - kHeight;
        LVertex v[4] = {{l, t, 0, 0xFFFFFFFFu, 0, 0},
                        {r, t, 0, 0xFFFFFFFFu, kWidth / 1024.0f, 0},
                        {l, b, 0, 0xFFFFFFFFu, 0, kHeight / 1024.0f},
                        {r, b, 0, 0xFFFFFFFFu, kWidth / 1024.0f, kHeight / 1024.0f}};
        device_->SetFVF(0x142);
        device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(LVertex));
    }
    void sprites() {
        bind(sprite_, true, D3DTEXF_POINT, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        drawScreenQuads(Scene::get().sprites);
    }
    void spritesOneCallEach() {
        bind(sprite_, true, D3DTEXF_POINT, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        device_->SetFVF(0x144);
        for (const Quad& q : Scene::get().sprites) {
            TlVertex c[6];
            quadVertices(q, c);
            device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, c, sizeof(TlVertex));
        }
    }
    void particles() {
        bind(particle_, true, D3DTEXF_LINEAR, D3DBLEND_SRCALPHA, D3DBLEND_ONE);
        drawScreenQuads(Scene::get().particles);
    }
    void text() {
        setOrthoView();
        bind(font_, true, D3DTEXF_POINT, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        const size_t capacity = 1200;
        std::vector<LVertex> batch;
        auto flush = [&] {
            if (batch.empty())
                return;
            if (ringLStart_ + batch.size() > capacity)
                ringLStart_ = 0;
            void* p = nullptr;
            ringL_->Lock(0, 0, &p, ringLStart_ == 0 ? D3DLOCK_DISCARD : D3DLOCK_NOOVERWRITE);
            std::memcpy(static_cast<LVertex*>(p) + ringLStart_, batch.data(), batch.size() * sizeof(LVertex));
            ringL_->Unlock();
            device_->SetFVF(0x142);
            device_->SetStreamSource(0, ringL_, 0, sizeof(LVertex));
            device_->DrawPrimitive(D3DPT_TRIANGLELIST, static_cast<uint32_t>(ringLStart_),
                                   static_cast<uint32_t>(batch.size() / 3));
            ringLStart_ = (ringLStart_ + batch.size()) % capacity;
            batch.clear();
        };
        for (const Quad& q : Scene::get().glyphs) {
            if (batch.size() + 6 > capacity)
                flush();
            float l = q.x - 0.5f, t = 0.5f - q.y, r = l + q.w, b = t - q.h;
            LVertex c[6] = {{l, t, 0, q.color, q.u1, q.v1}, {r, t, 0, q.color, q.u2, q.v1},
                            {l, b, 0, q.color, q.u1, q.v2}, {r, t, 0, q.color, q.u2, q.v1},
                            {r, b, 0, q.color, q.u2, q.v2}, {l, b, 0, q.color, q.u1, q.v2}};
            batch.insert(batch.end(), c, c + 6);
        }
        flush();
    }
    void clear() { device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0); }

private:
    Texture9* texture(const Picture& picture) {
        Texture9* tex = nullptr;
        device_->CreateTexture(static_cast<uint32_t>(picture.width), static_cast<uint32_t>(picture.height), 1,
                               0, picture.alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &tex,
                               nullptr);
        D3DLOCKED_RECT lr;
        tex->LockRect(0, &lr, nullptr, 0);
        for (int y = 0; y < picture.height; ++y)
            std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch,
                        picture.argb.data() + static_cast<size_t>(y * picture.width),
                        static_cast<size_t>(picture.width) * 4);
        tex->UnlockRect(0);
        return tex;
    }
    void setOrthoView() {
        D3DMATRIX proj, view, world;
        proj.m[0] = 2.0f / kWidth;
        proj.m[5] = 2.0f / kHeight;
        proj.m[10] = proj.m[15] = 1;
        view.m[0] = view.m[5] = view.m[10] = view.m[15] = 1;
        view.m[12] = -kWidth / 2.0f;
        view.m[13] = kHeight / 2.0f;
        world.m[0] = world.m[5] = world.m[10] = world.m[15] = 1;
        device_->SetTransform(D3DTS_PROJECTION, &proj);
        device_->SetTransform(D3DTS_VIEW, &view);
        device_->SetTransform(D3DTS_WORLD, &world);
    }
    void bind(Texture9* tex, bool blend, uint32_t filter, uint32_t src, uint32_t dst) {
        device_->SetTexture(0, tex);
        device_->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        device_->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        device_->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device_->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        device_->SetRenderState(D3DRS_ALPHABLENDENABLE, blend ? 1 : 0);
        device_->SetRenderState(D3DRS_SRCBLEND, src);
        device_->SetRenderState(D3DRS_DESTBLEND, dst);
    }
    static void quadVertices(const Quad& q, TlVertex (&c)[6]) {
        float l = q.x - 0.5f, t = q.y - 0.5f, r = l + q.w, b = t + q.h;
        c[0] = {l, t, 0, 1, q.color, q.u1, q.v1};
        c[1] = {r, t, 0, 1, q.color, q.u2, q.v1};
        c[2] = {l, b, 0, 1, q.color, q.u1, q.v2};
        c[3] = {r, t, 0, 1, q.color, q.u2, q.v1};
        c[4] = {r, b, 0, 1, q.color, q.u2, q.v2};
        c[5] = {l, b, 0, 1, q.color, q.u1, q.v2};
    }
    // The drawing context's ring of 500 screen-space vertices.
    void drawScreenQuads(const std::vector<Quad>& quads) {
        const size_t capacity = 500;
        std::vector<TlVertex> batch;
        auto flush = [&] {
            if (batch.empty())
                return;
            if (ringTlStart_ + batch.size() > capacity)
                ringTlStart_ = 0;
            void* p = nullptr;
            ringTl_->Lock(0, 0, &p, ringTlStart_ == 0 ? D3DLOCK_DISCARD : D3DLOCK_NOOVERWRITE);
            std::memcpy(static_cast<TlVertex*>(p) + ringTlStart_, batch.data(),
                        batch.size() * sizeof(TlVertex));
            ringTl_->Unlock();
            device_->SetFVF(0x144);
            device_->SetStreamSource(0, ringTl_, 0, sizeof(TlVertex));
            device_->DrawPrimitive(D3DPT_TRIANGLELIST, static_cast<uint32_t>(ringTlStart_),
                                   static_cast<uint32_t>(batch.size() / 3));
            ringTlStart_ = (ringTlStart_ + batch.size()) % capacity;
            batch.clear();
        };
        for (const Quad& q : quads) {
            if (batch.size() + 6 > capacity - 2)
                flush();
            TlVertex c[6];
            quadVertices(q, c);
            batch.insert(batch.end(), c, c + 6);
        }
        flush();
    }

    Direct3D9* d3d_ = nullptr;
    Device9* device_ = nullptr;
    Texture9 *background_ = nullptr, *sprite_ = nullptr, *particle_ = nullptr, *font_ = nullptr;
    VertexBuffer9 *ringTl_ = nullptr, *ringL_ = nullptr;
    size_t ringTlStart_ = 0, ringLStart_ = 0;
};

// The same frame through the engine: the window's clear, the background picture drawn as a
// surface, the sprites and particles through a screen-space batch of 500 vertices with the
// colour set on the picture for each quad, and the glyphs through a 200-quad text batch.
class EngineFrame {
public:
    EngineFrame() : host_(kWidth, kHeight) {
        const Scene& scene = Scene::get();
        picture(background_, scene.background);
        picture(sprite_, scene.sprite);
        picture(particle_, scene.particle);
        picture(font_, scene.font);
        particle_.setBlendMode(0); // additive
        particle_.setTextureQuality(true);
        screen_.allocateBuffer(500, ZBatch::kDynamicTransformed);
        text_.allocate(200);
    }

    void setThreads(int threads) { host_.mDevice->setRasterThreads(threads); }
    void draw() {
        const Scene& scene = Scene::get();
        host_.clear(0xFF000000u);
        background_.blitRect(0, 0, kWidth, kHeight, 0, 0, false, false);
        quads(sprite_, scene.sprites);
        quads(particle_, scene.particles);
        text_.beginBatch(&font_);
        for (const Quad& q : scene.glyphs)
            text_.blitRect(q.u1 * 256, q.v1 * 256, q.u2 * 256, q.v2 * 256, q.x, q.y, false, false);
        text_.endBatch();
        host_.flip();
    }

private:
    static float channel(uint32_t color, int shift) {
        return static_cast<float>((color >> shift) & 255) / 255.0f;
    }
    void picture(ZGraphicD3D9& graphic, const Picture& p) {
        std::vector<uint32_t> engine(p.argb.size());
        for (size_t i = 0; i < p.argb.size(); ++i)
            engine[i] = ZD3D9TestHost::toEngine(p.argb[i]);
        graphic.makePictureFromArray(engine.data(), p.width, p.height, true, p.alpha, false, nullptr);
    }
    void quads(ZGraphicD3D9& graphic, const std::vector<Quad>& list) {
        screen_.beginBatch(&graphic);
        for (const Quad& q : list) {
            graphic.setBlitColor(channel(q.color, 16), channel(q.color, 8), channel(q.color, 0),
                                 channel(q.color, 24));
            screen_.blitRect(0, 0, q.w, q.h, q.x, q.y, false, false);
        }
        screen_.endBatch();
    }

    ZD3D9TestHost host_;
    ZGraphicD3D9 background_, sprite_, particle_, font_;
    ZBatchD3D9 screen_, text_;
};

// The best time per frame seen for each case and thread count, for the ratios.
std::map<std::string, double>& bestTimes() {
    static std::map<std::string, double> times;
    return times;
}

std::string key(const char* name, int threads) {
    return std::string(name) + "/" + std::to_string(threads);
}

// Times the loop and keeps the best frame time of the case; reports that best time against
// the best 1-thread time of the same case and, for the engine, against the device's own
// best frame on as many threads. Best against best: a busy machine only ever slows a run
// down, so the best runs are the ones that compare. The library's first one-frame run, which
// only sizes the loop, does not count.
template <typename Body> void timeFrames(benchmark::State& state, const char* name, Body body) {
    const int threads = static_cast<int>(state.range(0));
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        body();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetItemsProcessed(state.iterations());
    if (state.iterations() < 2)
        return;
    const double perFrame = seconds / static_cast<double>(state.iterations());
    std::map<std::string, double>& best = bestTimes();
    auto [it, added] = best.emplace(key(name, threads), perFrame);
    if (!added)
        it->second = std::min(it->second, perFrame);
    auto single = best.find(key(name, 1));
    if (threads > 1 && single != best.end())
        state.counters["vs_1_thread"] = it->second / single->second;
    auto batched = best.find(key("AlphaSprites1000", threads));
    if (std::string(name) == "AlphaSprites1000OneCallEach" && batched != best.end())
        state.counters["vs_one_batch"] = it->second / batched->second;
    auto device = best.find(key("WholeFrame", threads));
    if (std::string(name) == "EngineFrame" && device != best.end())
        state.counters["engine_over_device"] = it->second / device->second - 1.0;
}

// Frames drawn before timing. The first converts textures and grows the queues once. With
// more than one thread the rasteriser also learns whether the workers help: it tries
// drawing alone now and then, ever more rarely (8, 16, 32, ... frames apart), as a running
// game does within its first second. After these frames the next try is 64 frames away, so
// the timed frames cost what a settled game's frames cost.
int untimedFrames(int threads) {
    return threads > 1 ? 60 : 1;
}

template <typename Draw> void runFrame(benchmark::State& state, const char* name, Draw draw) {
    Frame frame;
    const int threads = static_cast<int>(state.range(0));
    frame.setThreads(threads);
    auto one = [&] {
        frame.begin();
        draw(frame);
        frame.end();
    };
    for (int i = untimedFrames(threads); i > 0; --i)
        one();
    timeFrames(state, name, one);
}

void ClearTarget(benchmark::State& s) {
    runFrame(s, "ClearTarget", [](Frame& f) { f.clear(); });
}
void FullScreenOpaqueQuad(benchmark::State& s) {
    runFrame(s, "FullScreenOpaqueQuad", [](Frame& f) { f.background(); });
}
void AlphaSprites1000(benchmark::State& s) {
    runFrame(s, "AlphaSprites1000", [](Frame& f) { f.sprites(); });
}
void AlphaSprites1000OneCallEach(benchmark::State& s) {
    runFrame(s, "AlphaSprites1000OneCallEach", [](Frame& f) { f.spritesOneCallEach(); });
}
void AdditiveParticles2000(benchmark::State& s) {
    runFrame(s, "AdditiveParticles2000", [](Frame& f) { f.particles(); });
}
void TextGlyphs400(benchmark::State& s) {
    runFrame(s, "TextGlyphs400", [](Frame& f) { f.text(); });
}
void WholeFrame(benchmark::State& s) {
    runFrame(s, "WholeFrame", [](Frame& f) {
        f.clear();
        f.background();
        f.sprites();
        f.particles();
        f.text();
    });
}
void EngineFrameCase(benchmark::State& s) {
    EngineFrame frame;
    const int threads = static_cast<int>(s.range(0));
    frame.setThreads(threads);
    for (int i = untimedFrames(threads); i > 0; --i) // as for the device's own frame
        frame.draw();
    timeFrames(s, "EngineFrame", [&] { frame.draw(); });
}

#define FRAME_CASE(fn)                                                                                       \
    BENCHMARK(fn)                                                                                            \
        ->Arg(1)                                                                                             \
        ->Arg(2)                                                                                             \
        ->Arg(4)                                                                                             \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()                                                                                      \
        ->MeasureProcessCPUTime()
FRAME_CASE(ClearTarget);
FRAME_CASE(FullScreenOpaqueQuad);
FRAME_CASE(AlphaSprites1000);
FRAME_CASE(AlphaSprites1000OneCallEach);
FRAME_CASE(AdditiveParticles2000);
FRAME_CASE(TextGlyphs400);
FRAME_CASE(WholeFrame);
BENCHMARK(EngineFrameCase)
    ->Name("EngineFrame")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace
