/*
 * Defines the vocabulary both API versions are built on: result codes with their tests, state
 * numbers, flags and small records with default values. The numbers are those of the public
 * Direct3D interface, so gaps in a sequence are deliberate and values must not be renumbered. Some
 * groups are bit masks to be combined and others are plain enumerations to be compared.
 */
#pragma once
// Numbers and records that Direct3D 9 and Direct3D 8 share: result codes, formats, usages,
// pools, lock flags, render and texture-stage states, blend factors, vertex formats and the
// small records both versions lay out alike. Each version's own header adds what differs.
#include <cstdint>

namespace Platform::D3D {

using HRESULT = int32_t;

// Turns an unsigned code into the signed result type. Error codes have the top bit set and so
// become negative: 0x8876086C turns into -2005530516.
constexpr HRESULT hr(uint32_t v) {
    return static_cast<HRESULT>(v);
}

constexpr HRESULT D3D_OK = 0;
// A success code that is not zero. Test results with succeeded or failed, since comparing with
// D3D_OK would take this for an error.
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = hr(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = hr(0x8007000Eu);
constexpr HRESULT D3DERR_WRONGTEXTUREFORMAT = hr(0x88760818u);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = hr(0x8876017Cu);
constexpr HRESULT D3DERR_WASSTILLDRAWING = hr(0x8876021Cu);
constexpr HRESULT D3DERR_DRIVERINTERNALERROR = hr(0x88760827u);
constexpr HRESULT D3DERR_NOTFOUND = hr(0x88760866u);
constexpr HRESULT D3DERR_MOREDATA = hr(0x88760867u);
constexpr HRESULT D3DERR_DEVICELOST = hr(0x88760868u);
// Follows D3DERR_DEVICELOST in the recovery sequence: lost means the device cannot be restored
// yet, this one means Reset may now be called.
constexpr HRESULT D3DERR_DEVICENOTRESET = hr(0x88760869u);
constexpr HRESULT D3DERR_NOTAVAILABLE = hr(0x8876086Au);
constexpr HRESULT D3DERR_INVALIDDEVICE = hr(0x8876086Bu);
constexpr HRESULT D3DERR_INVALIDCALL = hr(0x8876086Cu);

inline bool succeeded(HRESULT r) {
    return r >= 0;
}
// The exact opposite of succeeded, so zero and positive codes are not failures.
inline bool failed(HRESULT r) {
    return r < 0;
}

constexpr uint32_t D3DADAPTER_DEFAULT = 0;
constexpr uint32_t D3DDEVTYPE_HAL = 1;

// Formats.
constexpr uint32_t D3DFMT_UNKNOWN = 0;
constexpr uint32_t D3DFMT_R8G8B8 = 20;
// Names list the channels from the highest bits down. On a little-endian machine 0xFF336699
// therefore lies in memory as 99 66 33 FF: blue, green, red, alpha.
constexpr uint32_t D3DFMT_A8R8G8B8 = 21;
constexpr uint32_t D3DFMT_X8R8G8B8 = 22;
constexpr uint32_t D3DFMT_R5G6B5 = 23;
constexpr uint32_t D3DFMT_X1R5G5B5 = 24;
constexpr uint32_t D3DFMT_A1R5G5B5 = 25;
constexpr uint32_t D3DFMT_A4R4G4B4 = 26;
constexpr uint32_t D3DFMT_D32 = 71;
constexpr uint32_t D3DFMT_D15S1 = 73;
// 24 bits of depth and 8 of stencil, so stencil values run from 0 to 255; D3DFMT_D24X4S4 leaves
// only 0 to 15.
constexpr uint32_t D3DFMT_D24S8 = 75;
constexpr uint32_t D3DFMT_D24X8 = 77;
constexpr uint32_t D3DFMT_D24X4S4 = 79;
constexpr uint32_t D3DFMT_D16 = 80;

// Resource types, usages, pools, lock flags.
constexpr uint32_t D3DRTYPE_SURFACE = 1;
constexpr uint32_t D3DRTYPE_TEXTURE = 3;
constexpr uint32_t D3DRTYPE_VERTEXBUFFER = 6;
// Usages are bits and combine: write-only and dynamic together give 0x208.
constexpr uint32_t D3DUSAGE_RENDERTARGET = 0x1;
constexpr uint32_t D3DUSAGE_DEPTHSTENCIL = 0x2;
constexpr uint32_t D3DUSAGE_WRITEONLY = 0x8;
constexpr uint32_t D3DUSAGE_DYNAMIC = 0x200;
// Pools are plain numbers, not bits, and this one is 0, so test them by equality.
constexpr uint32_t D3DPOOL_DEFAULT = 0;
constexpr uint32_t D3DPOOL_MANAGED = 1;
constexpr uint32_t D3DPOOL_SYSTEMMEM = 2;
constexpr uint32_t D3DLOCK_READONLY = 0x10;
constexpr uint32_t D3DLOCK_NOSYSLOCK = 0x800;
constexpr uint32_t D3DLOCK_NOOVERWRITE = 0x1000;
// Lock flags are bits as well; 0 asks for an ordinary lock.
constexpr uint32_t D3DLOCK_DISCARD = 0x2000;

// Device creation and presentation.
constexpr uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr uint32_t D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
// The order matters: validPresentParameters refuses values below this one and limits those from
// D3DSWAPEFFECT_COPY upward to one back buffer.
constexpr uint32_t D3DSWAPEFFECT_DISCARD = 1;
constexpr uint32_t D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr uint32_t D3DPRESENT_INTERVAL_ONE = 1;
// The top bit alone, so it must stay unsigned; as a signed number it would be negative.
constexpr uint32_t D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;
constexpr uint32_t D3DBACKBUFFER_TYPE_MONO = 0;
constexpr uint32_t D3DMULTISAMPLE_NONE = 0;
constexpr uint32_t D3DSWAPEFFECT_FLIP = 2;
constexpr uint32_t D3DSWAPEFFECT_COPY = 3;
constexpr uint32_t D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 1;

// Capabilities.
constexpr uint32_t D3DPTEXTURECAPS_POW2 = 0x2;
constexpr uint32_t D3DPTEXTURECAPS_SQUAREONLY = 0x20;
constexpr uint32_t D3DPTEXTURECAPS_MIPMAP = 0x4000;
// Belongs to DevCaps, whereas the texture bits above go in TextureCaps and the light bits below in
// VertexProcessingCaps.
constexpr uint32_t D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;
constexpr uint32_t D3DVTXPCAPS_DIRECTIONALLIGHTS = 0x8;
constexpr uint32_t D3DVTXPCAPS_POSITIONALLIGHTS = 0x10;

// Clear flags.
constexpr uint32_t D3DCLEAR_TARGET = 1;
constexpr uint32_t D3DCLEAR_ZBUFFER = 2;
// The flags combine; clearing colour, depth and stencil together is 7.
constexpr uint32_t D3DCLEAR_STENCIL = 4;

// Render states.
constexpr uint32_t D3DRS_ZENABLE = 7;
constexpr uint32_t D3DRS_FILLMODE = 8;
constexpr uint32_t D3DRS_SHADEMODE = 9;
constexpr uint32_t D3DRS_ZWRITEENABLE = 14;
constexpr uint32_t D3DRS_ALPHATESTENABLE = 15;
constexpr uint32_t D3DRS_SRCBLEND = 19;
constexpr uint32_t D3DRS_DESTBLEND = 20;
constexpr uint32_t D3DRS_CULLMODE = 22;
constexpr uint32_t D3DRS_ZFUNC = 23;
constexpr uint32_t D3DRS_DITHERENABLE = 26;
constexpr uint32_t D3DRS_ALPHABLENDENABLE = 27;
constexpr uint32_t D3DRS_FOGENABLE = 28;
constexpr uint32_t D3DRS_SPECULARENABLE = 29;
constexpr uint32_t D3DRS_TEXTUREFACTOR = 60;
constexpr uint32_t D3DRS_LIGHTING = 137;
constexpr uint32_t D3DRS_AMBIENT = 139;
constexpr uint32_t D3DRS_COLORVERTEX = 141;
constexpr uint32_t D3DRS_NORMALIZENORMALS = 143;
constexpr uint32_t D3DRS_BLENDOP = 171;

constexpr uint32_t D3DZB_FALSE = 0;
constexpr uint32_t D3DZB_TRUE = 1;
constexpr uint32_t D3DCULL_NONE = 1;
// The name tells which winding is dropped, not which is drawn.
constexpr uint32_t D3DCULL_CW = 2;
constexpr uint32_t D3DCULL_CCW = 3;
// Equal depth passes, so a second pass over the same geometry is still drawn.
constexpr uint32_t D3DCMP_LESSEQUAL = 4;

// Factors start at 1, so a zeroed variable is not a valid factor and does not mean this one.
constexpr uint32_t D3DBLEND_ZERO = 1;
constexpr uint32_t D3DBLEND_ONE = 2;
constexpr uint32_t D3DBLEND_SRCCOLOR = 3;
constexpr uint32_t D3DBLEND_INVSRCCOLOR = 4;
constexpr uint32_t D3DBLEND_SRCALPHA = 5;
// Paired with D3DBLEND_SRCALPHA for ordinary transparency: with alpha 0.25, source 200 over target
// 100 gives 50 + 75 = 125.
constexpr uint32_t D3DBLEND_INVSRCALPHA = 6;
constexpr uint32_t D3DBLEND_DESTALPHA = 7;
constexpr uint32_t D3DBLEND_INVDESTALPHA = 8;
constexpr uint32_t D3DBLEND_DESTCOLOR = 9;
constexpr uint32_t D3DBLEND_INVDESTCOLOR = 10;
// The colour factor is the smaller of source alpha and one minus target alpha; the alpha factor is
// 1.
constexpr uint32_t D3DBLEND_SRCALPHASAT = 11;

// Texture stage states and their values.
constexpr uint32_t D3DTSS_COLOROP = 1;
constexpr uint32_t D3DTSS_COLORARG1 = 2;
constexpr uint32_t D3DTSS_COLORARG2 = 3;
constexpr uint32_t D3DTSS_ALPHAOP = 4;
constexpr uint32_t D3DTSS_ALPHAARG1 = 5;
constexpr uint32_t D3DTSS_ALPHAARG2 = 6;
constexpr uint32_t D3DTSS_TEXCOORDINDEX = 11;
// As a colour operation this ends the chain: the stage and those after it have no effect.
constexpr uint32_t D3DTOP_DISABLE = 1;
constexpr uint32_t D3DTOP_SELECTARG1 = 2;
constexpr uint32_t D3DTOP_SELECTARG2 = 3;
constexpr uint32_t D3DTOP_MODULATE = 4;
// Doubles the product, so a diffuse value of 0.5 leaves the texture as it is and brighter ones
// lighten it, up to the clamp at 1.
constexpr uint32_t D3DTOP_MODULATE2X = 5;
constexpr uint32_t D3DTOP_MODULATE4X = 6;
constexpr uint32_t D3DTOP_ADD = 7;
constexpr uint32_t D3DTA_DIFFUSE = 0;
// The result of the previous stage; in stage 0 it is the diffuse colour.
constexpr uint32_t D3DTA_CURRENT = 1;
constexpr uint32_t D3DTA_TEXTURE = 2;
constexpr uint32_t D3DTA_TFACTOR = 3;

// Filter and address values (sampler states under Direct3D 9, stage states under Direct3D 8).
constexpr uint32_t D3DTEXF_NONE = 0;
constexpr uint32_t D3DTEXF_POINT = 1;
constexpr uint32_t D3DTEXF_LINEAR = 2;
constexpr uint32_t D3DTADDRESS_WRAP = 1;
constexpr uint32_t D3DTADDRESS_MIRROR = 2;
constexpr uint32_t D3DTADDRESS_CLAMP = 3;

// Transforms.
constexpr uint32_t D3DTS_VIEW = 2;
constexpr uint32_t D3DTS_PROJECTION = 3;
// Far from the view and projection numbers, so transform types cannot index a small array
// directly.
constexpr uint32_t D3DTS_WORLD = 256;

// Primitives and vertex formats.
constexpr uint32_t D3DPT_POINTLIST = 1;
constexpr uint32_t D3DPT_LINELIST = 2;
constexpr uint32_t D3DPT_LINESTRIP = 3;
// Draw calls count primitives, not vertices. Ten triangles take 30 vertices as a list, but 12 as a
// strip or fan.
constexpr uint32_t D3DPT_TRIANGLELIST = 4;
constexpr uint32_t D3DPT_TRIANGLESTRIP = 5;
constexpr uint32_t D3DPT_TRIANGLEFAN = 6;
constexpr uint32_t D3DFVF_XYZ = 0x002;
// The position is already in screen space with the reciprocal of w, so such vertices skip
// transform and lighting. It replaces D3DFVF_XYZ and is not combined with it.
constexpr uint32_t D3DFVF_XYZRHW = 0x004;
constexpr uint32_t D3DFVF_NORMAL = 0x010;
constexpr uint32_t D3DFVF_DIFFUSE = 0x040;
constexpr uint32_t D3DFVF_SPECULAR = 0x080;
// The texture values are a count held in a bit field, not flags: combining this with D3DFVF_TEX2
// gives 0x300, three coordinate sets. Position, normal and one two-component set make 0x112, with
// a stride of 12 + 12 + 8 = 32 bytes.
constexpr uint32_t D3DFVF_TEX1 = 0x100;
constexpr uint32_t D3DFVF_TEX2 = 0x200;

// Lights.
constexpr uint32_t D3DLIGHT_POINT = 1;
constexpr uint32_t D3DLIGHT_SPOT = 2;
constexpr uint32_t D3DLIGHT_DIRECTIONAL = 3;

struct D3DDISPLAYMODE {
    uint32_t Width = 0, Height = 0, RefreshRate = 0, Format = 0;
};

struct D3DDEVICE_CREATION_PARAMETERS {
    uint32_t AdapterOrdinal = 0, DeviceType = 0;
    void* hFocusWindow = nullptr;
    uint32_t BehaviorFlags = 0;
};

// The default is all zeros, not the identity. By Direct3D convention the rows come one after
// another, with the translation in elements 12 to 14.
struct D3DMATRIX {
    float m[16] = {};
};

struct D3DCOLORVALUE {
    float r = 0, g = 0, b = 0, a = 0;
};

struct D3DVECTOR {
    float x = 0, y = 0, z = 0;
};

// Pitch is the distance in bytes from one row to the next and may exceed the visible width. With a
// pitch of 1024, row 3 starts 3072 bytes after pBits.
struct D3DLOCKED_RECT {
    int32_t Pitch = 0;
    void* pBits = nullptr;
};

struct D3DRECT {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Right and bottom lie just outside the area, so the width is right minus left, as
// Surface8::LockRect records it.
struct RECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct D3DVERTEXBUFFER_DESC {
    uint32_t Format = 0, Type = D3DRTYPE_VERTEXBUFFER, Usage = 0, Pool = 0, Size = 0, FVF = 0;
};

} // namespace Platform::D3D
