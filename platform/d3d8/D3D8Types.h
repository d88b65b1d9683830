#pragma once
// Numbers and records of the Direct3D 8 front of the software device: what Direct3D 8 numbers
// or lays out differently from Direct3D 9. The values both versions share are those of
// D3DValues.h, visible here as well.
#include <cstdint>

#include "platform/d3d9/D3D9Types.h"

namespace Platform::D3D8 {

using namespace Platform::D3D;

constexpr uint32_t D3D_SDK_VERSION = 220;

// Filter and address modes are texture-stage states in Direct3D 8 (sampler states in 9).
constexpr uint32_t D3DTSS_ADDRESSU = 13;
constexpr uint32_t D3DTSS_ADDRESSV = 14;
constexpr uint32_t D3DTSS_MAGFILTER = 16;
constexpr uint32_t D3DTSS_MINFILTER = 17;
constexpr uint32_t D3DTSS_MIPFILTER = 18;

// A lock that does not mark the locked area for a later update.
constexpr uint32_t D3DLOCK_NO_DIRTY_UPDATE = 0x8000;

// Direct3D 8 has no swap-chain index and no multisample quality; the presentation interval
// is a full-screen setting (DEFAULT in a window).
struct D3DPRESENT_PARAMETERS {
    uint32_t BackBufferWidth = 0, BackBufferHeight = 0, BackBufferFormat = 0, BackBufferCount = 0;
    uint32_t MultiSampleType = 0, SwapEffect = 0;
    void* hDeviceWindow = nullptr;
    int32_t Windowed = 0;
    int32_t EnableAutoDepthStencil = 0;
    uint32_t AutoDepthStencilFormat = 0;
    uint32_t Flags = 0;
    uint32_t FullScreen_RefreshRateInHz = 0;
    uint32_t FullScreen_PresentationInterval = 0;
};

struct D3DSURFACE_DESC {
    uint32_t Format = 0, Type = 0, Usage = 0, Pool = 0, Size = 0, MultiSampleType = 0;
    uint32_t Width = 0, Height = 0;
};

// Records Direct3D 8 lays out like Direct3D 9 (the capability subset is the one the engine
// reads).
using D3DCAPS8 = Platform::D3D9::D3DCAPS9;
using D3DADAPTER_IDENTIFIER8 = Platform::D3D9::D3DADAPTER_IDENTIFIER9;
using D3DVIEWPORT8 = Platform::D3D9::D3DVIEWPORT9;
using D3DLIGHT8 = Platform::D3D9::D3DLIGHT9;
using D3DMATERIAL8 = Platform::D3D9::D3DMATERIAL9;

} // namespace Platform::D3D8
