// Frame cost of the software device on a 1024 x 768 X8R8G8B8 back buffer, drawn the way
// the engine draws: a full-screen picture, blended sprites and additive particles through
// the screen-space batch ring, and text glyphs through the untransformed batch.
#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Seams9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/d3d9/VertexBuffer9.h"
#include "platform/raster/RasterFormat.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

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

        std::mt19937 rng(7);
        background_ = texture(1024, 1024, rng, false);
        sprite_ = texture(64, 64, rng, true);
        particle_ = texture(16, 16, rng, true);
        font_ = texture(256, 256, rng, true);
        device_->CreateVertexBuffer(500 * sizeof(TlVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0x144,
                                    D3DPOOL_DEFAULT, &ringTl_, nullptr);
        device_->CreateVertexBuffer(1200 * sizeof(LVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0x142,
                                    D3DPOOL_DEFAULT, &ringL_, nullptr);

        std::uniform_real_distribution<float> px(-32, kWidth - 32), py(-32, kHeight - 32);
        std::uniform_int_distribution<uint32_t> byte(0, 255);
        for (int i = 0; i < 1000; ++i)
            sprites_.push_back({px(rng), py(rng), 64, 64, 0, 0, 1, 1,
                                0x80000000u | byte(rng) << 16 | byte(rng) << 8 | byte(rng)});
        for (int i = 0; i < 2000; ++i)
            particles_.push_back({px(rng), py(rng), 16, 16, 0, 0, 1, 1, 0xC0000000u | byte(rng) << 8 | 0xFF});
        for (int i = 0; i < 400; ++i) {
            int glyph = static_cast<int>(byte(rng));
            float u = static_cast<float>(glyph % 16) * 16.0f / 256.0f,
                  v = static_cast<float>(glyph / 16) * 16.0f / 256.0f;
            glyphs_.push_back({static_cast<float>(20 + (i % 50) * 19), static_cast<float>(40 + (i / 50) * 22),
                               12, 16, u, v, u + 12.0f / 256.0f, v + 1.0f / 16.0f, 0xFFFFFFFFu});
        }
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
        drawScreenQuads(sprites_);
    }
    void particles() {
        bind(particle_, true, D3DTEXF_LINEAR, D3DBLEND_SRCALPHA, D3DBLEND_ONE);
        drawScreenQuads(particles_);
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
        for (const Quad& q : glyphs_) {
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
    Texture9* texture(uint32_t w, uint32_t h, std::mt19937& rng, bool alpha) {
        Texture9* tex = nullptr;
        device_->CreateTexture(w, h, 1, 0, alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &tex,
                               nullptr);
        D3DLOCKED_RECT lr;
        tex->LockRect(0, &lr, nullptr, 0);
        for (uint32_t y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch);
            for (uint32_t x = 0; x < w; ++x) {
                uint32_t a = alpha ? (x * 255 / w + y * 255 / h) / 2 : 255;
                row[x] = a << 24 | (rng() & 0xFFFFFFu);
            }
        }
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
            float l = q.x - 0.5f, t = q.y - 0.5f, r = l + q.w, b = t + q.h;
            TlVertex c[6] = {{l, t, 0, 1, q.color, q.u1, q.v1}, {r, t, 0, 1, q.color, q.u2, q.v1},
                             {l, b, 0, 1, q.color, q.u1, q.v2}, {r, t, 0, 1, q.color, q.u2, q.v1},
                             {r, b, 0, 1, q.color, q.u2, q.v2}, {l, b, 0, 1, q.color, q.u1, q.v2}};
            batch.insert(batch.end(), c, c + 6);
        }
        flush();
    }

    Direct3D9* d3d_ = nullptr;
    Device9* device_ = nullptr;
    Texture9 *background_ = nullptr, *sprite_ = nullptr, *particle_ = nullptr, *font_ = nullptr;
    VertexBuffer9 *ringTl_ = nullptr, *ringL_ = nullptr;
    size_t ringTlStart_ = 0, ringLStart_ = 0;
    std::vector<Quad> sprites_, particles_, glyphs_;
};

template <typename Body> void runFrame(benchmark::State& state, Body body) {
    Frame frame;
    frame.setThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        frame.begin();
        body(frame);
        frame.end();
    }
    state.SetItemsProcessed(state.iterations());
}

void FullScreenOpaqueQuad(benchmark::State& s) {
    runFrame(s, [](Frame& f) { f.background(); });
}
void AlphaSprites1000(benchmark::State& s) {
    runFrame(s, [](Frame& f) { f.sprites(); });
}
void AdditiveParticles2000(benchmark::State& s) {
    runFrame(s, [](Frame& f) { f.particles(); });
}
void TextGlyphs400(benchmark::State& s) {
    runFrame(s, [](Frame& f) { f.text(); });
}
// The whole frame starts with a clear of the back buffer, which none of the parts above do.
void ClearTarget(benchmark::State& s) {
    runFrame(s, [](Frame& f) { f.clear(); });
}
void WholeFrame(benchmark::State& s) {
    runFrame(s, [](Frame& f) {
        f.clear();
        f.background();
        f.sprites();
        f.particles();
        f.text();
    });
}

BENCHMARK(FullScreenOpaqueQuad)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AlphaSprites1000)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AdditiveParticles2000)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TextGlyphs400)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ClearTarget)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WholeFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
