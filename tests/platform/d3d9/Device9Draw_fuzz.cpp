// Arbitrary states and vertex data drawn through the software device: whatever the numbers
// (NaN, infinities, huge coordinates, odd state values), drawing must stay inside the
// target and never misbehave.
#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Texture9.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace Platform::D3D9;

// Takes the input byte by byte and yields zeros once it runs out, so a short or empty input still
// passes through all the state setup.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    uint32_t u32() {
        uint32_t v = 0;
        // Little-endian, and it may stop part-way: with only the bytes 01 02 left the value is
        // 0x0201.
        for (int i = 0; i < 4 && pos < size; ++i)
            v |= static_cast<uint32_t>(data[pos++]) << (8 * i);
        return v;
    }
    uint8_t u8() { return pos < size ? data[pos++] : 0; }
    float f32() {
        uint32_t bits = u32();
        float f;
        // Copies the bits unchanged, so any pattern, NaN and infinities included, can become a
        // coordinate or matrix entry.
        std::memcpy(&f, &bits, 4);
        return f;
    }
};

struct World {
    Direct3D9* d3d = nullptr;
    Device9* device = nullptr;
    Texture9* textures[3] = {};
    World() {
        d3d = createDirect3D9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = 48;
        pp.BackBufferHeight = 40;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.Windowed = 1;
        pp.EnableAutoDepthStencil = 1;
        pp.AutoDepthStencilFormat = D3DFMT_D16;
        pp.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
        device->setRasterThreads(2);
        const uint32_t formats[3] = {D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_A4R4G4B4};
        for (int i = 0; i < 3; ++i) {
            // The sizes come out as 16 x 8, 8 x 12 and 4 x 16, one for each format.
            device->CreateTexture(16 >> i, 8 + 4 * i, 0, 0, formats[i], D3DPOOL_MANAGED, &textures[i],
                                  nullptr);
            D3DLOCKED_RECT lr;
            textures[i]->LockRect(0, &lr, nullptr, 0);
            // Pitch times the height fills every row of level 0, with any padding; the byte
            // differs per texture (0x5A, 0x5B, 0x5C).
            std::memset(lr.pBits, 0x5A + i, static_cast<size_t>(lr.Pitch) * (8 + 4 * i));
            textures[i]->UnlockRect(0);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first call and kept for the life of the process, so device states persist from
    // one input to the next unless set again.
    static World world;
    Device9* d = world.device;
    Reader in{data, size};
    d->BeginScene();
    // A handful of states, each from the input.
    const uint32_t renderStates[] = {D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_ZENABLE,
                                     D3DRS_ZWRITEENABLE,     D3DRS_ZFUNC,    D3DRS_CULLMODE,  D3DRS_LIGHTING};
    // The remainder gives 0 to 13, which for states such as the cull mode reaches beyond the
    // defined values.
    for (uint32_t state : renderStates)
        d->SetRenderState(state, in.u8() % 14);
    for (uint32_t stage = 0; stage < 2; ++stage) {
        for (uint32_t type : {D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2, D3DTSS_ALPHAOP,
                              D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2, D3DTSS_TEXCOORDINDEX})
            d->SetTextureStageState(stage, type, in.u8() % 9);
        for (uint32_t type :
             {D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV, D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER})
            d->SetSamplerState(stage, type, in.u8() % 5);
        // Three of the four values pick a texture; 3 leaves the stage without one.
        uint8_t t = in.u8() % 4;
        d->SetTexture(stage, t < 3 ? world.textures[t] : nullptr);
    }
    D3DVIEWPORT9 vp{in.u8() % 48u, in.u8() % 40u, 1, 1, 0, 1};
    // Must follow X and Y, since the size is limited by what they leave. X is at most 47, so the
    // divisor is never zero; X = 40 allows widths 1 to 8 and the right edge stays within 48.
    vp.Width = 1 + in.u8() % (48 - vp.X);
    vp.Height = 1 + in.u8() % (40 - vp.Y);
    d->SetViewport(&vp);
    if (in.u8() & 1) {
        D3DMATRIX m;
        for (float& f : m.m)
            f = in.f32();
        // The byte choosing the matrix is read after its entries, so this branch takes 65 bytes
        // when m holds 16 floats.
        d->SetTransform(in.u8() & 1 ? D3DTS_PROJECTION : D3DTS_WORLD, &m);
    }
    const uint32_t fvfs[] = {0x142, 0x242, 0x144, 0x112};
    uint32_t fvf = fvfs[in.u8() % 4];
    uint32_t type = 1 + in.u8() % 6;
    d->SetFVF(fvf);
    // Bytes per vertex, in the same order as fvfs; a new format needs an entry in both and a
    // branch in the lookup below.
    const uint32_t strides[] = {24, 32, 28, 32};
    uint32_t stride = strides[fvf == 0x142 ? 0 : fvf == 0x242 ? 1 : fvf == 0x144 ? 2 : 3];
    size_t left = in.size - std::min(in.pos, in.size);
    // A trailing partial vertex is dropped: 100 bytes at stride 24 make 4 vertices. Without a
    // matrix the setup takes 41 bytes, so inputs under 65 bytes draw nothing.
    size_t vertices = left / stride;
    if (vertices > 0) {
        uint32_t primitives = 0;
        switch (type) {
        case D3DPT_POINTLIST:
            primitives = static_cast<uint32_t>(vertices);
            break;
        case D3DPT_LINELIST:
            primitives = static_cast<uint32_t>(vertices / 2);
            break;
        case D3DPT_LINESTRIP:
            // Cannot wrap, because at least one vertex is present here; a single vertex gives 0
            // lines.
            primitives = static_cast<uint32_t>(vertices - 1);
            break;
        case D3DPT_TRIANGLELIST:
            primitives = static_cast<uint32_t>(vertices / 3);
            break;
        default:
            // Triangle strips and fans: 4 vertices give 2 triangles. The check keeps a single
            // vertex from wrapping to a huge count.
            primitives = vertices >= 2 ? static_cast<uint32_t>(vertices - 2) : 0;
            break;
        }
        // Sized to exactly the whole vertices, so a read past the last one leaves the allocation,
        // where a memory checker can see it.
        std::vector<uint8_t> copy(in.data + in.pos, in.data + in.pos + vertices * stride);
        if (primitives > 0)
            d->DrawPrimitiveUP(type, primitives, copy.data(), stride);
    }
    d->EndScene();
    D3DVIEWPORT9 full{0, 0, 48, 40, 0, 1};
    d->SetViewport(&full);
    return 0;
}
