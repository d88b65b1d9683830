// The Direct3D 8 front of the software device: its entry point, the presentation rules it
// enforces, the calls whose shape differs from Direct3D 9 (render target with depth, filter and
// address stage states, vertex formats as shaders, pixel-shader handles), the lockable back
// buffer and the copying swap, and the core's device loss seen through it.
#include "platform/d3d8/D3D8Types.h"
#include "platform/d3d8/Device8.h"
#include "platform/d3d8/Direct3D8.h"
#include "platform/d3d8/Surface8.h"
#include "platform/d3d8/Texture8.h"
#include "platform/d3d8/VertexBuffer8.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Seams9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace Platform::D3D8;
using Platform::D3D9::Seams9;

// A vertex already in screen space. The members must stay in this order, without gaps, because the
// device reads them by the format code below: four floats of position, a 32-bit colour, then one
// pair of texture coordinates, 28 bytes in all.
struct TlVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
constexpr uint32_t kFvfTl = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A set of parameters the device accepts, from which the tests change single fields. The interval
// has to stay at the default while windowed, since any other is refused there. The automatic depth
// surface is what the render target test later finds bound.
D3DPRESENT_PARAMETERS windowedParams(uint32_t width = 32, uint32_t height = 32) {
    D3DPRESENT_PARAMETERS p;
    p.BackBufferWidth = width;
    p.BackBufferHeight = height;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.BackBufferCount = 1;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.Windowed = 1;
    p.EnableAutoDepthStencil = 1;
    p.AutoDepthStencilFormat = D3DFMT_D16;
    p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    p.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    return p;
}

// Holds the entry object and at most one device at a time. A test that makes several devices
// releases each one itself and sets the pointer back to null, or TearDown would release it a
// second time.
class Device8Test : public ::testing::Test {
protected:
    // The seams are shared by the whole process, so they are reset before the entry object is made
    // and again after everything is released. Strict mode or a recorder switched on by one test
    // thus does not reach the next.
    void SetUp() override {
        Seams9::reset();
        d3d = createDirect3D8(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
    }
    void TearDown() override {
        if (device)
            device->Release();
        d3d->Release();
        Seams9::reset();
    }
    // Takes the parameters by value, so whatever CreateDevice writes into them stays in the copy
    // and the caller can pass its own set on to Reset unchanged.
    HRESULT create(D3DPRESENT_PARAMETERS params) {
        return d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params,
                                 &device);
    }
    // The back buffer's X8 format gives the top byte no meaning, so it is forced to 0xFF and
    // expected colours can be written as opaque ones.
    uint32_t pixel(int x, int y) { return device->backBuffer()->image()->pixel(x, y) | 0xFF000000u; }
    // A screen-space quad of one colour.
    HRESULT quad(float x1, float y1, float x2, float y2, uint32_t color) {
        // Strip order is top left, top right, bottom left, bottom right, so two triangles share
        // the middle pair. With rhw at 1 the coordinates are pixels and no transform applies.
        const TlVertex v[4] = {{x1, y1, 0, 1, color, 0, 0},
                               {x2, y1, 0, 1, color, 1, 0},
                               {x1, y2, 0, 1, color, 0, 1},
                               {x2, y2, 0, 1, color, 1, 1}};
        device->SetVertexShader(kFvfTl);
        return device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(TlVertex));
    }

    Direct3D8* d3d = nullptr;
    Device8* device = nullptr;
};

// Works without the fixture, so it resets the seams and releases the entry object itself.
TEST(Direct3D8Entry, OnlyTheDirect3D8VersionIsMade) {
    Seams9::reset();
    EXPECT_EQ(createDirect3D8(32), nullptr) << "the Direct3D 9 number";
    Direct3D8* d3d = createDirect3D8(220);
    ASSERT_NE(d3d, nullptr);
    D3DADAPTER_IDENTIFIER8 id;
    ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_STREQ(id.Description, "Software Rasteriser");
    d3d->Release();
}

// Each case starts from the accepted windowed set and changes just the fields it names, so a
// refusal can be traced to them. Interval one shows the rule best: it is refused in a window and
// accepted full screen.
TEST_F(Device8Test, PresentationRulesOfDirect3D8) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*change)(D3DPRESENT_PARAMETERS&);
        bool accepted;
    } cases[] = {
        {"windowed with the default interval", [](D3DPRESENT_PARAMETERS&) {}, true},
        {"windowed with interval one",
         [](D3DPRESENT_PARAMETERS& p) { p.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_ONE; },
         false},
        {"full screen, copying, interval one",
         [](D3DPRESENT_PARAMETERS& p) {
             p.Windowed = 0;
             p.SwapEffect = D3DSWAPEFFECT_COPY;
             p.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_ONE;
         },
         true},
        {"full screen, immediate",
         [](D3DPRESENT_PARAMETERS& p) {
             p.Windowed = 0;
             p.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
         },
         true},
        {"full screen, unknown interval",
         [](D3DPRESENT_PARAMETERS& p) {
             p.Windowed = 0;
             p.FullScreen_PresentationInterval = 7;
         },
         false},
        {"copying two back buffers",
         [](D3DPRESENT_PARAMETERS& p) {
             p.SwapEffect = D3DSWAPEFFECT_COPY;
             p.BackBufferCount = 2;
         },
         false},
        {"no swap effect", [](D3DPRESENT_PARAMETERS& p) { p.SwapEffect = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DPRESENT_PARAMETERS p = windowedParams();
        c.change(p);
        EXPECT_EQ(create(p) == D3D_OK, c.accepted);
        if (device) {
            // The same rules hold for a reset.
            D3DPRESENT_PARAMETERS bad = p;
            // 9 is no swap effect. The good parameters are passed straight afterwards, which shows
            // that a refused reset leaves the device able to take a proper one.
            bad.SwapEffect = 9;
            EXPECT_EQ(device->Reset(&bad), D3DERR_INVALIDCALL);
            EXPECT_EQ(device->Reset(&p), D3D_OK);
            device->Release();
            device = nullptr;
        }
    }
}

// The same steps run with and without the lockable flag. Clearing, fetching the surface and
// describing it work either way; the lock alone depends on the flag.
TEST_F(Device8Test, LockableBackBufferReadsWhatWasDrawn) {
    for (bool lockable : {true, false}) {
        SCOPED_TRACE(lockable ? "lockable" : "not lockable");
        D3DPRESENT_PARAMETERS p = windowedParams();
        p.Flags = lockable ? D3DPRESENTFLAG_LOCKABLE_BACKBUFFER : 0;
        ASSERT_EQ(create(p), D3D_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699u, 1.0f, 0);
        Surface8* back = nullptr;
        ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        D3DSURFACE_DESC desc;
        ASSERT_EQ(back->GetDesc(&desc), D3D_OK);
        // The Direct3D 8 description carries a size in bytes: 32 by 32 pixels of 4 bytes are 4096.
        EXPECT_EQ(desc.Size, 32u * 32u * 4u);
        D3DLOCKED_RECT locked;
        const RECT corner{0, 0, 8, 8};
        const HRESULT result = back->LockRect(&locked, &corner, D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE);
        EXPECT_EQ(result == D3D_OK, lockable);
        if (result == D3D_OK) {
            uint32_t first = 0;
            // The locked pointer addresses the top left pixel of the rectangle asked for. Its
            // unused top byte is masked before the comparison, as in pixel().
            std::memcpy(&first, locked.pBits, 4);
            EXPECT_EQ(first | 0xFF000000u, 0xFF336699u);
            EXPECT_EQ(back->UnlockRect(), D3D_OK);
        }
        // The surface is given back before the device, so that no reference to the back buffer
        // outlives its device.
        back->Release();
        device->Release();
        device = nullptr;
    }
}

TEST_F(Device8Test, CopyingSwapKeepsTheBackBufferADiscardingOneSpoilsIt) {
    // Set before either device is made, and cleared again by the reset in TearDown.
    Seams9::instance().strict = true;
    for (uint32_t swap : {D3DSWAPEFFECT_COPY, D3DSWAPEFFECT_DISCARD}) {
        D3DPRESENT_PARAMETERS p = windowedParams(8, 8);
        p.SwapEffect = swap;
        ASSERT_EQ(create(p), D3D_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF112233u, 1.0f, 0);
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        // Counts the pixels that still show the clear colour after the swap. Copying must keep all
        // 8 * 8 = 64; after a discard fewer than 8 may match, a bound that tolerates a few chance
        // hits but not a surviving picture.
        int kept = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                kept += pixel(x, y) == 0xFF112233u ? 1 : 0;
        if (swap == D3DSWAPEFFECT_COPY)
            EXPECT_EQ(kept, 64);
        else
            EXPECT_LT(kept, 8);
        device->Release();
        device = nullptr;
    }
}

// Direct3D 8 sets target and depth surface in one call, so a null depth means no depth at all
// rather than no change. The test walks through four pairs: target alone, target with its own
// depth, the saved back buffer pair, and null for both.
TEST_F(Device8Test, RenderTargetAndDepthAreSetTogether) {
    ASSERT_EQ(create(windowedParams()), D3D_OK);
    // The core's own surface is remembered here, because the checks compare core objects and not
    // their Direct3D 8 wrappers.
    Platform::D3D9::Surface9* backBufferDepth = device->boundDepthStencil();
    ASSERT_NE(backBufferDepth, nullptr);
    Texture8* target = nullptr;
    ASSERT_EQ(
        device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target),
        D3D_OK);
    Surface8* level = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &level), D3D_OK);
    Surface8* depth = nullptr;
    ASSERT_EQ(device->CreateDepthStencilSurface(16, 16, D3DFMT_D16, D3DMULTISAMPLE_NONE, &depth), D3D_OK);
    Surface8* back = nullptr;
    Surface8* backDepth = nullptr;
    // The pair in use is fetched before anything is changed, since going back to the window later
    // needs both surfaces.
    ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    ASSERT_EQ(device->GetDepthStencilSurface(&backDepth), D3D_OK);

    // A target without a depth surface is drawn without one.
    ASSERT_EQ(device->SetRenderTarget(level, nullptr), D3D_OK);
    EXPECT_EQ(device->boundDepthStencil(), nullptr);
    D3DVIEWPORT8 viewport;
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 16u) << "the viewport covers the new target";
    device->BeginScene();
    EXPECT_EQ(quad(0, 0, 16, 16, 0xFFFF0000u), D3D_OK);
    device->EndScene();
    // This target has a real alpha channel, so the pixel is compared whole, without the mask
    // pixel() applies.
    EXPECT_EQ(target->core()->level(0)->pixel(8, 8), 0xFFFF0000u);
    // With its own depth surface; then the back buffer with the saved one.
    ASSERT_EQ(device->SetRenderTarget(level, depth), D3D_OK);
    EXPECT_EQ(device->boundDepthStencil(), depth->core());
    ASSERT_EQ(device->SetRenderTarget(back, backDepth), D3D_OK);
    EXPECT_EQ(device->boundDepthStencil(), backBufferDepth);
    // A null target keeps the one in use.
    ASSERT_EQ(device->SetRenderTarget(nullptr, nullptr), D3D_OK);
    // The null depth still takes effect although the target stays. The viewport's width of 32
    // shows that the target kept is the back buffer and not the texture of 16.
    EXPECT_EQ(device->boundDepthStencil(), nullptr);
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 32u);

    // Creating or fetching each of these handed the test a reference. They are returned here,
    // before TearDown releases the device.
    for (Platform::D3D9::Unknown9* o :
         std::vector<Platform::D3D9::Unknown9*>{level, target, depth, back, backDepth})
        o->Release();
}

// Direct3D 8 keeps filters and addressing among the stage states, while the core has them as
// sampler states. Each value is set by its old name, read from the core by its new one, then read
// back by the old one to check both directions of the mapping.
TEST_F(Device8Test, FilterAndAddressStageStatesAreTheCoresSamplerStates) {
    ASSERT_EQ(create(windowedParams()), D3D_OK);
    // Switched on after the device exists, so calls made during creation are not in the record.
    Seams9::instance().recorder.setEnabled(true);
    struct Case {
        uint32_t stageState;
        uint32_t samplerState;
        uint32_t value;
    } cases[] = {{D3DTSS_MAGFILTER, Platform::D3D9::D3DSAMP_MAGFILTER, D3DTEXF_LINEAR},
                 {D3DTSS_MINFILTER, Platform::D3D9::D3DSAMP_MINFILTER, D3DTEXF_LINEAR},
                 {D3DTSS_MIPFILTER, Platform::D3D9::D3DSAMP_MIPFILTER, D3DTEXF_POINT},
                 {D3DTSS_ADDRESSU, Platform::D3D9::D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR},
                 {D3DTSS_ADDRESSV, Platform::D3D9::D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP}};
    for (const Case& c : cases) {
        // Uses stage 1 rather than 0, so a mapping that lost the stage number would fail.
        ASSERT_EQ(device->SetTextureStageState(1, c.stageState, c.value), D3D_OK);
        uint32_t value = 0;
        device->core()->GetSamplerState(1, c.samplerState, &value);
        EXPECT_EQ(value, c.value) << c.stageState;
        // Zeroed again before the second read. None of the expected values is zero, so a getter
        // that wrote nothing would be noticed.
        value = 0;
        device->GetTextureStageState(1, c.stageState, &value);
        EXPECT_EQ(value, c.value) << c.stageState;
    }
    // The stage states both versions keep on the stage stay there.
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2), D3D_OK);
    uint32_t op = 0;
    device->core()->GetTextureStageState(0, D3DTSS_COLOROP, &op);
    EXPECT_EQ(op, D3DTOP_SELECTARG2);
    // Only the Direct3D 8 calls are recorded.
    for (const auto& call : Seams9::instance().recorder.calls())
        EXPECT_EQ(call.name, "SetTextureStageState");
}

TEST_F(Device8Test, VertexFormatsAsShadersAndBuffersWithAStride) {
    ASSERT_EQ(create(windowedParams()), D3D_OK);
    VertexBuffer8* buffer = nullptr;
    // Room for six vertices of 28 bytes, 168 in all. The dynamic usage is needed for the
    // discarding lock below.
    ASSERT_EQ(device->CreateVertexBuffer(6 * sizeof(TlVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kFvfTl,
                                         D3DPOOL_DEFAULT, &buffer),
              D3D_OK);
    uint8_t* bytes = nullptr;
    // Offset and size of zero lock the whole buffer.
    ASSERT_EQ(buffer->Lock(0, 0, &bytes, D3DLOCK_DISCARD), D3D_OK);
    const TlVertex v[6] = {{4, 4, 0, 1, 0xFF00FF00u, 0, 0},   {12, 4, 0, 1, 0xFF00FF00u, 0, 0},
                           {4, 12, 0, 1, 0xFF00FF00u, 0, 0},  {12, 4, 0, 1, 0xFF00FF00u, 0, 0},
                           {12, 12, 0, 1, 0xFF00FF00u, 0, 0}, {4, 12, 0, 1, 0xFF00FF00u, 0, 0}};
    std::memcpy(bytes, v, sizeof v);
    buffer->Unlock();
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // The clear below touches the colour alone, so depth testing is off to keep the depth
    // surface's contents from deciding what is drawn.
    device->SetRenderState(D3DRS_ZENABLE, 0);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    // Direct3D 8 has no separate call for a vertex format: the format code goes where a shader
    // handle would, and reading the shader gives the same code back.
    ASSERT_EQ(device->SetVertexShader(kFvfTl), D3D_OK);
    uint32_t shader = 0;
    device->GetVertexShader(&shader);
    EXPECT_EQ(shader, kFvfTl);
    ASSERT_EQ(device->SetStreamSource(0, buffer, sizeof(TlVertex)), D3D_OK);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    device->EndScene();
    // The two triangles form a square from 4 to 12. Pixels on its top and left edges are filled
    // and those on the right and bottom edges are not, so 4 and 11 are green and 12 keeps the
    // black of the clear.
    EXPECT_EQ(pixel(4, 4), 0xFF00FF00u);
    EXPECT_EQ(pixel(11, 11), 0xFF00FF00u);
    EXPECT_EQ(pixel(12, 12), 0xFF000000u);
    // Unbinds the buffer first, so the device no longer refers to it when the test gives up its
    // own reference.
    device->SetStreamSource(0, nullptr, 0);
    buffer->Release();
}

// A shader is known by a number, not an object. Zero stands for no shader, so no created shader
// may get it, and binding zero is accepted at the end.
TEST_F(Device8Test, PixelShadersAreHandles) {
    ASSERT_EQ(create(windowedParams()), D3D_OK);
    const uint32_t tokens[] = {0xFFFF0101u, 0x0000FFFFu};
    uint32_t first = 0, second = 0;
    ASSERT_EQ(device->CreatePixelShader(tokens, &first), D3D_OK);
    ASSERT_EQ(device->CreatePixelShader(tokens, &second), D3D_OK);
    EXPECT_NE(first, 0u);
    // The same tokens give two handles, so deleting one cannot take the other away.
    EXPECT_NE(first, second);
    EXPECT_EQ(device->SetPixelShader(second), D3D_OK);
    uint32_t current = 0;
    device->GetPixelShader(&current);
    EXPECT_EQ(current, second);
    EXPECT_EQ(device->SetPixelShader(12345), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DeletePixelShader(12345), D3DERR_INVALIDCALL);
    // Deleting the shader in use unbinds it.
    EXPECT_EQ(device->DeletePixelShader(second), D3D_OK);
    device->GetPixelShader(&current);
    EXPECT_EQ(current, 0u);
    // A deleted handle is refused like one never given out. One shader is left, the first, which
    // the deletion did not touch.
    EXPECT_EQ(device->SetPixelShader(second), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->pixelShaderCount(), 1);
    EXPECT_EQ(device->SetPixelShader(0), D3D_OK);
}

TEST_F(Device8Test, LostDeviceResetsOnlyWithDefaultPoolObjectsGiven) {
    ASSERT_EQ(create(windowedParams()), D3D_OK);
    // With 1 given, the first poll reports the device as lost and the second that it can be reset.
    // The device still counts as lost until a reset succeeds.
    device->simulateDeviceLoss(1);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_TRUE(device->isLost());
    // A back buffer still held counts as a default-pool object in use.
    Surface8* back = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    D3DPRESENT_PARAMETERS p = windowedParams(64, 48);
    // The same parameters are refused here and accepted after the release, so the held reference
    // alone makes the difference. Code that resets a device has to give up its default-pool
    // objects first.
    EXPECT_EQ(device->Reset(&p), D3DERR_INVALIDCALL);
    back->Release();
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    // The new size must reach both the stored parameters and the back buffer itself, which is made
    // anew at 64 by 48.
    EXPECT_EQ(device->presentParameters().BackBufferWidth, 64u);
    EXPECT_EQ(device->backBuffer()->image()->height(), 48);
}

} // namespace
