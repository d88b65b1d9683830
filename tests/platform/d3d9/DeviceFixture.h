/*
 * Gives each test a ready Direct3D 9 device drawing in software, so that it can draw and then
 * check exact pixels. The constructor creates the device, sets a few render states and opens a
 * scene; the helpers then clear, fill textures or draw quads into the back buffer, which is read
 * back as single pixels or a whole image. The vertex structs and the FVF codes belong together,
 * since the draw helpers pass raw vertex memory with the struct's size as stride. A test that
 * presents ends the scene itself.
 */
#pragma once
// A small software device for pixel tests: a back buffer of the given size and format, a
// frame open, and helpers that draw quads the way the engine does.
#include "support/D3DEngineView.h"

#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/ImageDump9.h"
#include "platform/d3d9/Seams9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/d3d9/VertexBuffer9.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace TestD3D9 {

using namespace Platform::D3D9;

// Screen-space vertex (0x144).
struct TlVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

// Untransformed vertex (0x142).
struct LVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};

// Masked-blit vertex (0x242).
struct L2Vertex {
    float x, y, z;
    uint32_t color;
    float u0, v0, u1, v1;
};

// Each code must describe its struct's fields in FVF order: position, diffuse colour, then the
// texture coordinate pairs. Changing one without the other makes the device misread every vertex.
constexpr uint32_t kFvfTl = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr uint32_t kFvfL = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr uint32_t kFvfL2 = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2;

struct DeviceOptions {
    uint32_t width = 64;
    uint32_t height = 64;
    uint32_t format = D3DFMT_X8R8G8B8;
    bool depth = false;
};

class DeviceFixture {
public:
    explicit DeviceFixture(DeviceOptions o = {}) {
        Seams9::reset();
        d3d = createDirect3D9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = o.width;
        pp.BackBufferHeight = o.height;
        pp.BackBufferFormat = o.format;
        pp.BackBufferCount = 1;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.Windowed = 1;
        pp.EnableAutoDepthStencil = o.depth ? 1 : 0;
        pp.AutoDepthStencilFormat = D3DFMT_D24X8;
        pp.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
        params = pp;
        EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params,
                                    &device),
                  D3D_OK);
        // Direct3D 9 starts with lighting on, which would replace the plain vertex colours of
        // untransformed quads.
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        // Depth testing stays off even when a depth buffer was asked for, so a test of depth turns
        // it on itself.
        device->SetRenderState(D3DRS_ZENABLE, 0);
        // Stage 0 takes alpha from the texture alone by default; modulating lets the vertex
        // colour's alpha count too.
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->BeginScene();
    }
    ~DeviceFixture() {
        device->Release();
        d3d->Release();
        Seams9::reset();
    }

    DumpedImage backBuffer() {
        Surface9* bb = nullptr;
        device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb);
        DumpedImage image = dumpSurface(bb);
        // GetBackBuffer added a reference, given back once the pixels have been dumped.
        bb->Release();
        return image;
    }
    // Back-buffer pixel as 0xAARRGGBB.
    uint32_t pixel(int x, int y) { return device->backBuffer()->image()->pixel(x, y); }

    void clear(uint32_t argb) { device->Clear(0, nullptr, D3DCLEAR_TARGET, argb, 1.0f, 0); }

    // A texture filled from 0xAARRGGBB pixels through a lock, row by row with the pitch.
    Texture9* makeTexture(uint32_t w, uint32_t h, const std::vector<uint32_t>& argb,
                          uint32_t format = D3DFMT_A8R8G8B8, uint32_t levels = 1) {
        // Only level 0 is filled, and argb must hold at least w * h pixels. The caller owns the
        // returned reference and releases it.
        Texture9* tex = nullptr;
        EXPECT_EQ(device->CreateTexture(w, h, levels, 0, format, D3DPOOL_MANAGED, &tex, nullptr), D3D_OK);
        D3DLOCKED_RECT lr;
        EXPECT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
        Platform::Raster::RasterImage* level = tex->level(0);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                Platform::Raster::writeArgb(
                    format, static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + x * level->bytesPerPixel(),
                    argb[y * w + x]);
        tex->UnlockRect(0);
        return tex;
    }

    // Engine-style 2D view: game pixels, y down, origin top-left, through the transforms.
    void setOrthoView(float w, float h) { setEngineOrthoView(device, w, h); }

    // The engine's blit: destination corner shifted by half a pixel, y negated, strip order.
    HRESULT blitL(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float texW, float texH,
                  uint32_t color = 0xFFFFFFFFu) {
        // Direct3D 9 puts pixel centres at whole coordinates, so the half-pixel shift lines texels
        // up with pixels. For dx 10, dy 4 and an 8 x 8 source, left is 9.5, right 17.5, top -3.5
        // and bottom -11.5.
        float left = dx - 0.5f, top = 0.5f - dy;
        float right = left + (sx2 - sx1), bottom = top - (sy2 - sy1);
        LVertex v[4] = {{left, top, 0, color, sx1 / texW, sy1 / texH},
                        {right, top, 0, color, sx2 / texW, sy1 / texH},
                        {left, bottom, 0, color, sx1 / texW, sy2 / texH},
                        {right, bottom, 0, color, sx2 / texW, sy2 / texH}};
        device->SetFVF(kFvfL);
        return device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(LVertex));
    }

    // Screen-space quad with corners exactly at the given positions.
    HRESULT quadTl(float x1, float y1, float x2, float y2, uint32_t color, float u1 = 0, float v1 = 0,
                   float u2 = 1, float v2 = 1) {
        // With rhw 1 the texture is mapped without perspective. Corners at 4 and 12 cover pixels 4
        // to 11, as the right and bottom edges are left out.
        TlVertex v[4] = {{x1, y1, 0, 1, color, u1, v1},
                         {x2, y1, 0, 1, color, u2, v1},
                         {x1, y2, 0, 1, color, u1, v2},
                         {x2, y2, 0, 1, color, u2, v2}};
        device->SetFVF(kFvfTl);
        return device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(TlVertex));
    }

    Direct3D9* d3d = nullptr;
    Device9* device = nullptr;
    D3DPRESENT_PARAMETERS params;
};

} // namespace TestD3D9
