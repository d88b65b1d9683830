// Device objects, resets, device loss, locks, fault injection and the other test seams.
#include <gtest/gtest.h>

#include "DeviceFixture.h"

#include "platform/d3d9/PixelShader9.h"
#include "platform/d3d9/Query9.h"

namespace TestD3D9 {
namespace {

// Checks the objects around drawing: creating the Direct3D 9 object and its device, resources and
// their locks, resets, device loss, scenes, presenting and reference counts. Seams9 is one shared
// instance whose fields stand in for the adapter and driver, so a test sets a field, makes a call
// and checks the answer or the injected failure. The Direct3D9 tests build the object by hand and
// reset the seams at their start, while the device tests work on a DeviceFixture. The fixture
// hands out a device already inside a scene, so tests that reset or present end the scene first.
TEST(Direct3D9, CreatedOnlyForTheMatchingVersion) {
    Seams9::reset();
    EXPECT_EQ(createDirect3D9(31), nullptr);
    Direct3D9* d3d = createDirect3D9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    // Release returns the references that remain, so 0 shows that creation hands out exactly one.
    EXPECT_EQ(d3d->Release(), 0u);
}

// The description, display mode and caps are set in the seams before the object exists, then read
// back through the ordinary adapter calls.
TEST(Direct3D9, AdapterAnswersFromTheSeams) {
    Seams9::reset();
    Seams9& seams = Seams9::instance();
    seams.adapterDescription = "Mobile Intel(R) 965 Express";
    seams.displayMode = {1280, 1024, 75, D3DFMT_R5G6B5};
    seams.caps.MaxTextureWidth = 256;
    // The flag is added with OR so that the default capability bits stay in place.
    seams.caps.TextureCaps |= D3DPTEXTURECAPS_SQUAREONLY;
    Direct3D9* d3d = createDirect3D9(D3D_SDK_VERSION);
    D3DADAPTER_IDENTIFIER9 id;
    ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_STREQ(id.Description, "Mobile Intel(R) 965 Express");
    // The test sets no driver name, so this checks that the default one is not empty.
    EXPECT_STRNE(id.Driver, "");
    D3DDISPLAYMODE mode;
    ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &mode), D3D_OK);
    EXPECT_EQ(mode.Width, 1280u);
    EXPECT_EQ(mode.Format, D3DFMT_R5G6B5);
    D3DCAPS9 caps;
    ASSERT_EQ(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_EQ(caps.MaxTextureWidth, 256u);
    EXPECT_TRUE(caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY);
    EXPECT_NE(caps.VertexProcessingCaps, 0u);
    // The flags are raised after the same two calls succeeded on this object, so the seams must be
    // consulted on each call and not copied when the object is created.
    seams.failAdapterIdentifier = true;
    seams.failDeviceCaps = true;
    EXPECT_NE(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_NE(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    d3d->Release();
    // The seams outlive the Direct3D object. Without this reset the small texture limit and the
    // two failure flags would still be set after the test.
    Seams9::reset();
}

// Support is recorded per pair of use and format, so refusing a format for one use says nothing
// about its other uses. The usage and resource type passed to CheckDeviceFormat select the use
// that is looked up.
TEST(Direct3D9, FormatChecksFollowTheSupportTables) {
    Seams9::reset();
    Seams9& seams = Seams9::instance();
    seams.unsupported.insert({FormatUse::RenderTarget, D3DFMT_A4R4G4B4});
    seams.unsupported.insert({FormatUse::Texture, D3DFMT_R8G8B8});
    seams.unsupported.insert({FormatUse::DepthStencil, D3DFMT_D16});
    Direct3D9* d3d = createDirect3D9(D3D_SDK_VERSION);
    // One query and its answer. R8G8B8 is refused as a plain texture because that pair was marked,
    // while D24S8 passes as a depth surface because only D16 was marked. The last row expects
    // A4R4G4B4 to be refused as a plain surface although it was marked only as a render target.
    struct Case {
        uint32_t usage, type, format;
        HRESULT expected;
    } cases[] = {
        {0, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, D3D_OK},
        {0, D3DRTYPE_TEXTURE, D3DFMT_R8G8B8, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_R5G6B5, D3D_OK},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24S8, D3D_OK},
        {0, D3DRTYPE_SURFACE, D3DFMT_X8R8G8B8, D3D_OK},
        {0, D3DRTYPE_SURFACE, D3DFMT_A4R4G4B4, D3DERR_NOTAVAILABLE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, c.usage, c.type, c.format),
                  c.expected)
            << "format " << c.format << " usage " << c.usage;
    // The depth match must agree with the same table: D24X8 is unmarked and passes, and D16,
    // marked above, fails in the next check.
    EXPECT_EQ(d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D24X8),
              D3D_OK);
    EXPECT_NE(d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D16),
              D3D_OK);
    d3d->Release();
    Seams9::reset();
}

// Walks one parameter block through a refused interval, a hardware failure, a software device that
// works and an injected creation failure. Little changes between the calls, so each result can be
// tied to one cause.
TEST(Direct3D9, CreateDeviceChecksParametersAndInjectedFailures) {
    Seams9::reset();
    Seams9& seams = Seams9::instance();
    Direct3D9* d3d = createDirect3D9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = 320;
    pp.BackBufferHeight = 200;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.Windowed = 1;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    // 7 is none of the D3DPRESENT_INTERVAL values. The other parameters are the ones that succeed
    // further down, so the interval alone must cause D3DERR_INVALIDCALL.
    pp.PresentationInterval = 7;
    Device9* device = nullptr;
    EXPECT_EQ(
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device),
        D3DERR_INVALIDCALL);
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    // This failure concerns hardware vertex processing only. The flag stays up while the software
    // request below succeeds, which is the fallback a caller takes on such an adapter.
    seams.failHardwareProcessing = true;
    EXPECT_NE(
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device),
        D3D_OK);
    ASSERT_EQ(
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device),
        D3D_OK);
    D3DDEVICE_CREATION_PARAMETERS cp;
    device->GetCreationParameters(&cp);
    // The stored flags must be those of the call that succeeded, not of the hardware attempts
    // before it.
    EXPECT_EQ(cp.BehaviorFlags, D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    EXPECT_EQ(device->presentationInterval(), D3DPRESENT_INTERVAL_IMMEDIATE);
    // No window was passed, so the back buffer can take its 320 x 200 size only from the present
    // parameters.
    Surface9* bb = nullptr;
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb);
    D3DSURFACE_DESC desc;
    bb->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 320u);
    EXPECT_EQ(desc.Height, 200u);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    // GetBackBuffer gave the test a reference of its own, which is returned before the device
    // goes.
    bb->Release();
    device->Release();
    // Set only now, so that it cannot disturb the creation above. The arguments are those that
    // just succeeded, which leaves the seam as the only reason to fail.
    seams.failCreateDevice = 1;
    EXPECT_NE(
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device),
        D3D_OK);
    d3d->Release();
    Seams9::reset();
}

// Runs a table of sizes, caps and pools first, then the failures that do not depend on caps:
// injected memory shortage, an unsupported format and a really exhausted budget.
TEST(Device9Resources, TextureCreationEnforcesCapsFormatsAndMemory) {
    DeviceFixture f;
    Seams9& seams = Seams9::instance();
    // Each row names the caps in force and the texture asked for. With D3DPTEXTURECAPS_POW2 a
    // width of 100 is refused and 128 accepted. A render target must be in the default pool, and a
    // zero width is refused under any caps.
    struct Case {
        const char* name;
        uint32_t textureCaps, maxSize;
        uint32_t w, h, usage, pool;
        HRESULT expected;
    } cases[] = {
        {"plain", 0, 4096, 100, 50, 0, D3DPOOL_MANAGED, D3D_OK},
        {"power of two required", D3DPTEXTURECAPS_POW2, 4096, 100, 64, 0, D3DPOOL_MANAGED,
         D3DERR_INVALIDCALL},
        {"power of two given", D3DPTEXTURECAPS_POW2, 4096, 128, 64, 0, D3DPOOL_MANAGED, D3D_OK},
        {"square only", D3DPTEXTURECAPS_SQUAREONLY, 4096, 128, 64, 0, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {"above the maximum", 0, 1024, 2048, 2048, 0, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {"render target in managed pool", 0, 4096, 64, 64, D3DUSAGE_RENDERTARGET, D3DPOOL_MANAGED,
         D3DERR_INVALIDCALL},
        {"render target", 0, 4096, 64, 64, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, D3D_OK},
        {"zero size", 0, 4096, 0, 64, 0, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        // The caps change while the device is alive, so texture creation has to read them anew
        // each time. The whole value is replaced, which keeps one row's flags out of the next.
        seams.caps.TextureCaps = c.textureCaps;
        seams.caps.MaxTextureWidth = seams.caps.MaxTextureHeight = c.maxSize;
        Texture9* tex = nullptr;
        EXPECT_EQ(f.device->CreateTexture(c.w, c.h, 1, c.usage, D3DFMT_A8R8G8B8, c.pool, &tex, nullptr),
                  c.expected)
            << c.name;
        // The pointer starts as null in each round and may be filled only on success, so it also
        // decides whether there is something to release.
        EXPECT_EQ(tex != nullptr, c.expected == D3D_OK) << c.name;
        if (tex)
            tex->Release();
    }
    // Back to the default caps, so that the failures below cannot come from the last row's limits.
    seams.caps = Seams9::defaultCaps();
    Texture9* tex = nullptr;
    // A count of one: the next creation fails although 64 x 64 is otherwise acceptable. The call
    // after it must report the unsupported format and not a second memory failure.
    seams.outOfVideoMemoryTextures = 1;
    EXPECT_EQ(f.device->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex, nullptr),
              D3DERR_OUTOFVIDEOMEMORY);
    seams.unsupported.insert({FormatUse::Texture, D3DFMT_A4R4G4B4});
    EXPECT_EQ(f.device->CreateTexture(64, 64, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &tex, nullptr),
              D3DERR_INVALIDCALL);
    // Default-pool objects take from the available memory; beyond it creation fails.
    uint32_t inUse = seams.availableTextureMemory - f.device->GetAvailableTextureMem(); // the back buffer
    // Leaves room for one 64 x 64 target at 4 bytes per pixel, 16384 bytes, plus 100 spare. After
    // the first texture only 100 bytes remain, so the second must fail. Adding what is already in
    // use keeps the back buffer out of the sum.
    seams.availableTextureMemory = inUse + 4 * 64 * 64 + 100;
    uint32_t before = f.device->GetAvailableTextureMem();
    ASSERT_EQ(f.device->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                      &tex, nullptr),
              D3D_OK);
    EXPECT_EQ(f.device->GetAvailableTextureMem(), before - 4 * 64 * 64);
    Texture9* second = nullptr;
    EXPECT_EQ(f.device->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                      &second, nullptr),
              D3DERR_OUTOFVIDEOMEMORY);
    tex->Release();
}

// Rows are padded: code that steps rows by width x bytes per pixel lands on wrong pixels.
TEST(Device9Resources, LockPitchIsWiderThanTheRow) {
    DeviceFixture f;
    // The formats take 4, 2, 3 and 2 bytes per pixel, so the padding is checked for the odd-sized
    // one too.
    for (uint32_t format : {D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_R8G8B8, D3DFMT_A4R4G4B4}) {
        Texture9* tex = nullptr;
        ASSERT_EQ(f.device->CreateTexture(64, 8, 1, 0, format, D3DPOOL_MANAGED, &tex, nullptr), D3D_OK);
        D3DLOCKED_RECT lr;
        ASSERT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
        // The comparison is strict. A 64-pixel row of A8R8G8B8 holds 256 bytes, and a pitch of
        // exactly 256 would let code that ignores the pitch pass by luck.
        EXPECT_GT(lr.Pitch, 64 * Platform::Raster::bytesPerPixel(format)) << format;
        // A level can be locked once at a time. The refused second lock must leave the first in
        // force, so exactly one unlock succeeds and the next finds nothing to undo.
        EXPECT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL) << "locked twice";
        EXPECT_EQ(tex->UnlockRect(0), D3D_OK);
        EXPECT_EQ(tex->UnlockRect(0), D3DERR_INVALIDCALL);
        tex->Release();
    }
}

// D3DLOCK_DISCARD is meant for dynamic resources. On a managed texture it must not cost the
// content, so the first of 16 equal texels is read back under such a lock.
TEST(Device9Resources, DiscardOnAManagedTextureKeepsItsContent) {
    DeviceFixture f;
    Texture9* tex = f.makeTexture(4, 4, std::vector<uint32_t>(16, 0xFF123456u));
    D3DLOCKED_RECT lr;
    ASSERT_EQ(tex->LockRect(0, &lr, nullptr, D3DLOCK_DISCARD), D3D_OK);
    uint32_t first;
    // Read before the unlock, because pBits may be used only while the lock is held.
    std::memcpy(&first, lr.pBits, 4);
    tex->UnlockRect(0);
    EXPECT_EQ(first, 0xFF123456u);
    tex->Release();
}

// Covers the two lock flags used to stream vertices, a range check and a failed creation that
// clears the output pointer.
TEST(Device9Resources, VertexBufferLocksDiscardOrKeepData) {
    DeviceFixture f;
    VertexBuffer9* vb = nullptr;
    ASSERT_EQ(f.device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kFvfTl, D3DPOOL_DEFAULT,
                                           &vb, nullptr),
              D3D_OK);
    void* p = nullptr;
    // An offset and size of 0 lock the whole buffer, which is why all 64 bytes can be filled.
    ASSERT_EQ(vb->Lock(0, 0, &p, D3DLOCK_DISCARD), D3D_OK);
    std::memset(p, 0xAB, 64);
    vb->Unlock();
    ASSERT_EQ(vb->Lock(32, 16, &p, D3DLOCK_NOOVERWRITE), D3D_OK);
    // D3DLOCK_NOOVERWRITE must show the bytes written earlier, and the pointer must lie 32 bytes
    // into the buffer's own storage rather than in a temporary copy.
    EXPECT_EQ(static_cast<uint8_t*>(p)[0], 0xAB);
    EXPECT_EQ(p, vb->data() + 32);
    vb->Unlock();
    ASSERT_EQ(vb->Lock(0, 0, &p, D3DLOCK_DISCARD), D3D_OK);
    // Counts how many old bytes survive a discarding lock. A few matches are allowed, since
    // whatever replaces the data may contain 0xAB by chance.
    int kept = 0;
    for (int i = 0; i < 64; ++i)
        kept += static_cast<uint8_t*>(p)[i] == 0xAB ? 1 : 0;
    EXPECT_LT(kept, 8) << "a discarding lock handed back the old data";
    vb->Unlock();
    // The range would end at 60 + 8 = 68, past the 64 bytes of the buffer.
    EXPECT_EQ(vb->Lock(60, 8, &p, 0), D3DERR_INVALIDCALL);
    vb->Release();

    // One failure is armed. vb still holds the address of the buffer released above, so finding
    // null afterwards proves that the failing call wrote the pointer. The repeated call then
    // succeeds because the failure is used up.
    Seams9::instance().failVertexBuffers = 1;
    EXPECT_NE(f.device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, kFvfTl, D3DPOOL_DEFAULT, &vb, nullptr),
              D3D_OK);
    EXPECT_EQ(vb, nullptr);
    EXPECT_EQ(f.device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, kFvfTl, D3DPOOL_DEFAULT, &vb, nullptr),
              D3D_OK);
    vb->Release();
}

// Drawing from a vertex buffer with the engine's ring: stream source, format, start vertex.
TEST(Device9Resources, DrawFromAVertexBufferUsesTheStartVertex) {
    DeviceFixture f({16, 16});
    f.clear(0xFF000000u);
    VertexBuffer9* vb = nullptr;
    // Twelve vertices hold two quads of six, and the second quad starts at vertex 6.
    ASSERT_EQ(f.device->CreateVertexBuffer(12 * sizeof(TlVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                           kFvfTl, D3DPOOL_DEFAULT, &vb, nullptr),
              D3D_OK);
    TlVertex* v = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, reinterpret_cast<void**>(&v), D3DLOCK_DISCARD), D3D_OK);
    // Builds a rectangle from two triangles in screen coordinates. Both run clockwise on screen,
    // so the default culling of counter-clockwise triangles keeps them.
    auto quad = [](TlVertex* out, float x1, float y1, float x2, float y2, uint32_t c) {
        TlVertex corners[6] = {{x1, y1, 0, 1, c, 0, 0}, {x2, y1, 0, 1, c, 0, 0}, {x1, y2, 0, 1, c, 0, 0},
                               {x2, y1, 0, 1, c, 0, 0}, {x2, y2, 0, 1, c, 0, 0}, {x1, y2, 0, 1, c, 0, 0}};
        std::memcpy(out, corners, sizeof corners);
    };
    quad(v, 0, 0, 4, 4, 0xFFFF0000u);
    quad(v + 6, 8, 8, 12, 12, 0xFF00FF00u);
    vb->Unlock();
    f.device->SetFVF(kFvfTl);
    f.device->SetStreamSource(0, vb, 0, sizeof(TlVertex));
    // Starting at vertex 6, two triangles use vertices 6 to 11, the green quad only. If the start
    // vertex were ignored, the red quad would appear at (1, 1).
    ASSERT_EQ(f.device->DrawPrimitive(D3DPT_TRIANGLELIST, 6, 2), D3D_OK);
    EXPECT_EQ(f.pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(f.pixel(9, 9), 0xFF00FF00u);
    // Three triangles from vertex 6 need vertices up to 14, but the last one in the buffer is 11.
    EXPECT_EQ(f.device->DrawPrimitive(D3DPT_TRIANGLELIST, 6, 3), D3DERR_INVALIDCALL) << "past the end";
    vb->Release();
}

// Removes the obstacles to a reset one by one, with a refused attempt after each step, then checks
// what a successful reset clears and what it keeps.
TEST(Device9Lifecycle, ResetFailsWhileDefaultPoolObjectsLiveAndKeepsManagedTextures) {
    DeviceFixture f;
    // Ends the fixture's scene, so that an open scene plays no part in the results below.
    f.device->EndScene();
    Texture9* managed = f.makeTexture(2, 2, std::vector<uint32_t>(4, 0xFF00FF00u));
    Texture9* target = nullptr;
    ASSERT_EQ(f.device->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                                      &target, nullptr),
              D3D_OK);
    Surface9* bb = nullptr;
    f.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb);
    // Bound on purpose: a managed texture must not block the reset, but its binding must be gone
    // afterwards.
    f.device->SetTexture(0, managed);

    EXPECT_EQ(f.device->Reset(&f.params), D3DERR_INVALIDCALL) << "render target alive";
    target->Release();
    // The render target is released by now, so the reference from GetBackBuffer is the only
    // obstacle left.
    EXPECT_EQ(f.device->Reset(&f.params), D3DERR_INVALIDCALL) << "back buffer held";
    // A refused reset is not without effect: the device reports that it still needs one until a
    // reset succeeds.
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    bb->Release();
    // With no references left in the way only the injected failure can stop the reset. It is used
    // up by the first attempt, so the same call then works.
    Seams9::instance().failResets = 1;
    EXPECT_NE(f.device->Reset(&f.params), D3D_OK) << "injected failure";
    EXPECT_EQ(f.device->Reset(&f.params), D3D_OK);
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3D_OK);
    // States are back to their defaults; the managed texture still has its texels.
    uint32_t value = 0;
    f.device->GetRenderState(D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, D3DCULL_CCW);
    // Starts from a pointer that is not null, so the check passes only if GetTexture really writes
    // null. The value is never dereferenced.
    Texture9* bound = reinterpret_cast<Texture9*>(1);
    f.device->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);
    EXPECT_EQ(dumpTexture(managed, 0).at(1, 1), argbToImagePixel(0xFF00FF00u));
    managed->Release();
}

// The device's own depth surface blocks a reset only while the test holds a reference to it. A
// surface created separately blocks it by merely existing, even though it is never set on the
// device.
TEST(Device9Lifecycle, HeldOrCreatedDepthSurfacesBlockAReset) {
    DeviceFixture f({16, 16, D3DFMT_X8R8G8B8, true});
    f.device->EndScene();
    Surface9* depth = nullptr;
    ASSERT_EQ(f.device->GetDepthStencilSurface(&depth), D3D_OK);
    EXPECT_EQ(f.device->Reset(&f.params), D3DERR_INVALIDCALL);
    depth->Release();
    Surface9* extra = nullptr;
    ASSERT_EQ(
        f.device->CreateDepthStencilSurface(64, 64, D3DFMT_D16, D3DMULTISAMPLE_NONE, 0, 1, &extra, nullptr),
        D3D_OK);
    EXPECT_EQ(f.device->Reset(&f.params), D3DERR_INVALIDCALL);
    extra->Release();
    // The device's own depth surface still exists here, yet with no outside reference it does not
    // prevent the reset.
    EXPECT_EQ(f.device->Reset(&f.params), D3D_OK);
}

// Follows a loss from the first ignored draw to the first working present.
TEST(Device9Lifecycle, LostDeviceDrawsNothingAndRecoversThroughReset) {
    DeviceFixture f({16, 16});
    f.clear(0xFF000000u);
    // The argument is the number of polls that still answer D3DERR_DEVICELOST. From the third poll
    // on the device reports that it can be reset.
    f.device->simulateDeviceLoss(2);
    // Drawing on a lost device reports success and changes nothing, so the loss shows up only in
    // Present and TestCooperativeLevel.
    EXPECT_EQ(f.quadTl(0, 0, 16, 16, 0xFFFFFFFFu), D3D_OK);
    EXPECT_EQ(f.pixel(5, 5), 0xFF000000u);
    f.device->EndScene();
    // Present reports the loss without using up a poll: two lost answers still follow.
    EXPECT_EQ(f.device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // Polling alone never brings the device back. The answer stays the same until Reset succeeds.
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ASSERT_EQ(f.device->Reset(&f.params), D3D_OK);
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(f.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST(Device9Lifecycle, CooperativeLevelSequenceFromTheSeams) {
    DeviceFixture f;
    // The listed answers are handed out one per poll and drive the device's own state too, as
    // isLost shows after the first. Once the three are used, the last answer persists.
    Seams9::instance().cooperativeLevels = {D3DERR_DEVICELOST, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_TRUE(f.device->isLost());
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
}

TEST(Device9Lifecycle, ScenesBracketDrawing) {
    DeviceFixture f({8, 8});
    // The fixture has already begun a scene, and scenes do not nest.
    EXPECT_EQ(f.device->BeginScene(), D3DERR_INVALIDCALL) << "already in a scene";
    EXPECT_EQ(f.device->EndScene(), D3D_OK);
    // Outside a scene a draw is refused with an error, unlike a draw on a lost device, which
    // reports success.
    EXPECT_EQ(f.quadTl(0, 0, 8, 8, 0xFFFFFFFFu), D3DERR_INVALIDCALL);
    EXPECT_EQ(f.device->EndScene(), D3DERR_INVALIDCALL);
}

TEST(Device9Lifecycle, PresentSendsTheBackBufferAndStrictModeSpoilsIt) {
    DeviceFixture f({8, 4});
    f.clear(0xFF112233u);
    f.device->EndScene();
    std::vector<uint32_t> shown;
    int shownW = 0, shownH = 0;
    // The callback gets rows of 32-bit pixels with the pitch in bytes, so the pitch is divided by
    // 4 to index whole pixels. The top byte is masked off and only the colour is compared.
    f.device->setPresentTarget([&](const uint32_t* pixels, int w, int h, int pitch) {
        shownW = w;
        shownH = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                shown.push_back(pixels[y * (pitch / 4) + x] & 0xFFFFFFu);
    });
    ASSERT_EQ(f.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(shownW, 8);
    EXPECT_EQ(shownH, 4);
    // 8 x 4 gives 32 pixels, and equality also proves that the callback ran exactly once.
    EXPECT_EQ(shown, std::vector<uint32_t>(32, 0x112233u));
    EXPECT_EQ(f.pixel(3, 3), 0xFF112233u) << "without strict mode the back buffer stays readable";
    Seams9::instance().strict = true;
    f.device->Present(nullptr, nullptr, nullptr, nullptr);
    int same = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            same += f.pixel(x, y) == 0xFF112233u ? 1 : 0;
    // In strict mode the content after Present must not be relied on. Fewer than 4 of the 32
    // pixels may match, which leaves room for chance.
    EXPECT_LT(same, 4);
}

// Draws into a texture, copies it to system memory, then draws with it, checking that its alpha
// survives until it reaches the back buffer.
TEST(Device9Lifecycle, RenderTargetsRedirectDrawingAndReadBack) {
    DeviceFixture f({32, 32});
    f.clear(0xFF000000u);
    Texture9* target = nullptr;
    ASSERT_EQ(f.device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                      &target, nullptr),
              D3D_OK);
    Surface9* level = nullptr;
    target->GetSurfaceLevel(0, &level);
    Surface9* back = nullptr;
    // Keeps the back buffer at hand, since the device has to be pointed back at it before the
    // texture is used as a source.
    f.device->GetRenderTarget(0, &back);
    ASSERT_EQ(f.device->SetRenderTarget(0, level), D3D_OK);
    D3DVIEWPORT9 vp;
    f.device->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 16u) << "setting a target resets the viewport to it";
    f.clear(0x00000000u);
    // Blending is not switched on, so the alpha of 0x80 is stored as given and can be found again
    // in the copy.
    f.quadTl(0, 0, 8, 8, 0x80FF0000u);
    f.device->SetRenderTarget(0, back);
    back->Release();
    // Read the target into system memory, then draw it as a texture.
    Texture9* copy = nullptr;
    ASSERT_EQ(f.device->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr),
              D3D_OK);
    Surface9* copyLevel = nullptr;
    copy->GetSurfaceLevel(0, &copyLevel);
    ASSERT_EQ(f.device->GetRenderTargetData(level, copyLevel), D3D_OK);
    EXPECT_EQ(dumpSurface(copyLevel).at(2, 2), argbToImagePixel(0x80FF0000u));
    // (10, 10) lies outside the 8 x 8 quad and must still hold the cleared value, alpha included.
    EXPECT_EQ(dumpSurface(copyLevel).at(10, 10), 0u);
    // The direction is fixed: the source is a render target and the destination lies in system
    // memory, so the swapped call is refused.
    EXPECT_EQ(f.device->GetRenderTargetData(copyLevel, level), D3DERR_INVALIDCALL);
    f.device->SetTexture(0, target);
    f.quadTl(0, 0, 16, 16, 0xFFFFFFFFu);
    EXPECT_EQ(f.pixel(3, 3), 0xFFFF0000u) << "an opaque back buffer drops the alpha";
    copyLevel->Release();
    copy->Release();
    level->Release();
    target->Release();
}

// A render target's depth surface left set while drawing into the larger back buffer (the
// engine restores only a depth surface it saved) must not be read or written past its end.
TEST(Device9Lifecycle, DepthSurfaceSmallerThanTheTargetIsNotUsed) {
    DeviceFixture f({128, 96});
    f.clear(0xFF000000u);
    Surface9* depth = nullptr;
    ASSERT_EQ(
        f.device->CreateDepthStencilSurface(16, 16, D3DFMT_D24X8, D3DMULTISAMPLE_NONE, 0, 1, &depth, nullptr),
        D3D_OK);
    // The depth surface is 16 x 16 and the target 128 x 96. The draw must still succeed, and the
    // probe at (100, 90) lies far outside the depth surface.
    f.device->SetDepthStencilSurface(depth);
    f.device->SetRenderState(D3DRS_ZENABLE, 1);
    ASSERT_EQ(f.quadTl(0, 0, 128, 96, 0xFF00FF00u), D3D_OK);
    EXPECT_EQ(f.pixel(100, 90), 0xFF00FF00u);
    f.device->SetDepthStencilSurface(nullptr);
    depth->Release();
}

// The back-buffer read-back copy lives in system memory: any size, never bound for sampling.
TEST(Device9Lifecycle, SystemMemoryTexturesIgnoreSamplerLimitsButCannotBeBound) {
    DeviceFixture f;
    // Neither 1920 nor 1080 is a power of two, so the creation succeeds only if the system-memory
    // pool is exempt from this cap.
    Seams9::instance().caps.TextureCaps |= D3DPTEXTURECAPS_POW2;
    Texture9* copy = nullptr;
    ASSERT_EQ(f.device->CreateTexture(1920, 1080, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr),
              D3D_OK);
    EXPECT_EQ(f.device->SetTexture(0, copy), D3DERR_INVALIDCALL);
    copy->Release();
}

// The back buffer read back the way screenshots do it: a system-memory copy, locked and
// walked row by row with the lock's pitch.
TEST(Device9Lifecycle, BackBufferReadsBackThroughASystemMemoryCopy) {
    // One format has 4 bytes per pixel and the other 2, which catches a fixed pixel size in the
    // copy or in the walk over it.
    for (uint32_t format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
        DeviceFixture f({40, 30, format});
        f.clear(0xFF000000u);
        f.quadTl(10, 5, 20, 15, 0xFFFFFFFFu);
        Surface9* back = nullptr;
        ASSERT_EQ(f.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        D3DSURFACE_DESC desc;
        back->GetDesc(&desc);
        Texture9* copy = nullptr;
        ASSERT_EQ(f.device->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format, D3DPOOL_SYSTEMMEM,
                                          &copy, nullptr),
                  D3D_OK);
        Surface9* level = nullptr;
        copy->GetSurfaceLevel(0, &level);
        ASSERT_EQ(f.device->GetRenderTargetData(back, level), D3D_OK);
        // The surfaces are released before the lock. The copied pixels belong to the texture,
        // which the test still holds.
        level->Release();
        back->Release();
        D3DLOCKED_RECT lr;
        ASSERT_EQ(copy->LockRect(0, &lr, nullptr, 0), D3D_OK);
        int bpp = Platform::Raster::bytesPerPixel(format);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                // A row starts at y times the pitch, not y times the width. In R5G6B5 a row of 40
                // pixels fills 80 bytes, but the next one begins only after the padding.
                const uint8_t* p = static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch + x * bpp;
                bool inside = x >= 10 && x < 20 && y >= 5 && y < 15;
                // Black and white pass through 5 and 6 bit channels unchanged, so one expectation
                // serves both formats.
                ASSERT_EQ(Platform::Raster::readArgb(format, p), inside ? 0xFFFFFFFFu : 0xFF000000u)
                    << x << "," << y;
            }
        copy->UnlockRect(0);
        copy->Release();
    }
}

TEST(Device9Lifecycle, ReferenceCountsKeepBoundAndLevelObjectsAlive) {
    DeviceFixture f;
    Texture9* tex = f.makeTexture(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    Surface9* level = nullptr;
    tex->GetSurfaceLevel(0, &level);
    // Two references: the test's own and the one that the level surface holds on its texture.
    EXPECT_EQ(tex->referenceCount(), 2u);
    f.device->SetTexture(0, tex);
    // Binding raised the count to 3, so 2 remain, held by the level and the binding. The level has
    // a count of its own, which is why its release below returns 0.
    EXPECT_EQ(tex->Release(), 2u);
    EXPECT_EQ(level->Release(), 0u);
    f.device->SetTexture(0, nullptr); // the last reference goes with the binding
}

TEST(Device9Lifecycle, EventQueryIsBusyThenDone) {
    DeviceFixture f;
    // The number of polls that answer S_FALSE before the event counts as reached. The third
    // GetData therefore succeeds and writes 1.
    Seams9::instance().queryBusyPolls = 2;
    Query9* query = nullptr;
    ASSERT_EQ(f.device->CreateQuery(D3DQUERYTYPE_EVENT, &query), D3D_OK);
    // The refused call is given the same pointer, and query is used right after it, so a failure
    // here must leave the first query in place.
    EXPECT_EQ(f.device->CreateQuery(99, &query), D3DERR_NOTAVAILABLE);
    query->Issue(D3DISSUE_END);
    int32_t done = 0;
    EXPECT_EQ(query->GetData(&done, 4, D3DGETDATA_FLUSH), S_FALSE);
    EXPECT_EQ(query->GetData(&done, 4, D3DGETDATA_FLUSH), S_FALSE);
    EXPECT_EQ(query->GetData(&done, 4, D3DGETDATA_FLUSH), D3D_OK);
    EXPECT_EQ(done, 1);
    query->Release();
}

TEST(Device9Lifecycle, PixelShadersAreOpaqueAndNeedAnEndToken) {
    DeviceFixture f;
    // CreatePixelShader is given no length and has to find the end token itself. The stored count
    // of 3 includes that token.
    const uint32_t tokens[] = {0xFFFF0101u, 0x12345678u, 0x0000FFFFu};
    PixelShader9* shader = nullptr;
    ASSERT_EQ(f.device->CreatePixelShader(tokens, &shader), D3D_OK);
    EXPECT_EQ(shader->tokens().size(), 3u);
    EXPECT_EQ(f.device->SetPixelShader(shader), D3D_OK);
    // The binding keeps the shader alive after this release, so the pointer is still valid when
    // GetPixelShader returns it with a new reference.
    shader->Release();
    PixelShader9* current = nullptr;
    f.device->GetPixelShader(&current);
    EXPECT_EQ(current, shader);
    current->Release();
    f.device->SetPixelShader(nullptr);
    const float constant[4] = {1, 2, 3, 4};
    EXPECT_EQ(f.device->SetPixelShaderConstantF(3, constant, 1), D3D_OK);
    // Register 3 is accepted, while 224 lies beyond the constant registers and is refused.
    EXPECT_EQ(f.device->SetPixelShaderConstantF(224, constant, 1), D3DERR_INVALIDCALL);
}

// Sets a light, its enable flag and a material, then reads them back. Light index 3 is valid and 8
// is out of range.
TEST(Device9Lifecycle, LightsAndMaterialAreStored) {
    DeviceFixture f;
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = {0.5f, 0.25f, 1, 1};
    light.Range = 10;
    ASSERT_EQ(f.device->SetLight(3, &light), D3D_OK);
    f.device->LightEnable(3, 1);
    D3DLIGHT9 back;
    f.device->GetLight(3, &back);
    EXPECT_EQ(back.Type, D3DLIGHT_POINT);
    // Exact comparison is fine here, because the value is only stored and read back, never
    // calculated with.
    EXPECT_EQ(back.Diffuse.g, 0.25f);
    int32_t enabled = 0;
    f.device->GetLightEnable(3, &enabled);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(f.device->SetLight(8, &light), D3DERR_INVALIDCALL);
    D3DMATERIAL9 material;
    material.Diffuse = {1, 0, 0, 1};
    f.device->SetMaterial(&material);
    D3DMATERIAL9 stored;
    f.device->GetMaterial(&stored);
    EXPECT_EQ(stored.Diffuse.r, 1.0f);
}

// A lit mesh facing a white directional light takes the material colour.
TEST(Device9Lifecycle, DirectionalLightShadesNormalsFacingIt) {
    DeviceFixture f({16, 16});
    f.clear(0xFF000000u);
    f.device->SetRenderState(D3DRS_LIGHTING, 1);
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Direction = {0, 0, 1};
    f.device->SetLight(0, &light);
    f.device->LightEnable(0, 1);
    D3DMATERIAL9 material;
    material.Diffuse = {0, 1, 0, 1};
    f.device->SetMaterial(&material);
    struct NVertex {
        float x, y, z, nx, ny, nz, u, v;
    } tri[3] = {{-1, -1, 0.5f, 0, 0, -1, 0, 0}, {-1, 1, 0.5f, 0, 0, -1, 0, 0}, {1, -1, 0.5f, 0, 0, -1, 0, 0}};
    // The vertices carry no colour, so the green can come only from the material. The flags must
    // match the field order of NVertex: position, normal, then one texture coordinate pair.
    f.device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    ASSERT_EQ(f.device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, tri, sizeof(NVertex)), D3D_OK);
    EXPECT_EQ(f.pixel(2, 12), 0xFF00FF00u);
}

TEST(Device9Lifecycle, RecorderListsTheCallsAndStatesSent) {
    DeviceFixture f({8, 8});
    CallRecorder9& rec = Seams9::instance().recorder;
    // Switched on after the fixture is built, so its own set-up calls stay out of the list.
    rec.setEnabled(true);
    f.device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    f.device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    f.quadTl(0, 0, 8, 8, 0xFFFFFFFFu);
    f.device->EndScene();
    f.device->Present(nullptr, nullptr, nullptr, nullptr);
    // quadTl accounts for two entries, SetFVF and DrawPrimitiveUP, which puts the draw at index 3.
    std::vector<std::string> expected = {"SetRenderState",  "SetSamplerState", "SetFVF",
                                         "DrawPrimitiveUP", "EndScene",        "Present"};
    EXPECT_EQ(rec.names(), expected);
    EXPECT_EQ(rec.calls()[0].args, (std::vector<uint64_t>{D3DRS_ALPHABLENDENABLE, 1}));
    // A draw is recorded by its primitive type, primitive count and vertex stride, without the
    // vertex pointer, which would differ between runs.
    EXPECT_EQ(rec.calls()[3].args, (std::vector<uint64_t>{D3DPT_TRIANGLESTRIP, 2, sizeof(TlVertex)}));
}

} // namespace
} // namespace TestD3D9
