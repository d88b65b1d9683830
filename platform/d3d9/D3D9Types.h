/*
 * Supplies the constants and plain records that belong to Direct3D 9 alone, and pulls the shared
 * ones into the same namespace. The records carry default values, so a freshly declared one is
 * fully initialised.
 */
#pragma once
// Numbers and records of the software Direct3D 9 device: the subset the engine calls, with
// the numeric values its code and diagnostics rely on. What Direct3D 8 shares is in
// D3DValues.h and visible here as well.
#include <cstdint>

#include "platform/d3d9/D3DValues.h"

namespace Platform::D3D9 {

using namespace Platform::D3D;

// The Direct3D 8 front has a different value under the same name, so code there must qualify this
// one.
constexpr uint32_t D3D_SDK_VERSION = 32;
constexpr uint32_t kRenderStateCount = 256;
constexpr uint32_t kStageStateCount = 33;

// Sampler states.
constexpr uint32_t D3DSAMP_ADDRESSU = 1;
constexpr uint32_t D3DSAMP_ADDRESSV = 2;
constexpr uint32_t D3DSAMP_ADDRESSW = 3;
constexpr uint32_t D3DSAMP_MAGFILTER = 5;
constexpr uint32_t D3DSAMP_MINFILTER = 6;
constexpr uint32_t D3DSAMP_MIPFILTER = 7;
// One more than the highest Direct3D 9 sampler state number, 13, so an array of this length can be
// indexed by the state itself.
constexpr uint32_t kSamplerStateCount = 14;

// Queries.
constexpr uint32_t D3DQUERYTYPE_EVENT = 8;
constexpr uint32_t D3DISSUE_END = 1;
constexpr uint32_t D3DGETDATA_FLUSH = 1;

struct D3DADAPTER_IDENTIFIER9 {
    char Driver[512] = {};
    char Description[512] = {};
    char DeviceName[32] = {};
    int64_t DriverVersion = 0;
    uint32_t VendorId = 0, DeviceId = 0, SubSysId = 0, Revision = 0;
    uint8_t DeviceIdentifier[16] = {};
    uint32_t WHQLLevel = 0;
};

// The capability fields the engine reads.
struct D3DCAPS9 {
    // This is a subset with its own layout, so it cannot be copied as raw memory to or from the
    // system's D3DCAPS9.
    uint32_t DeviceType = D3DDEVTYPE_HAL;
    uint32_t AdapterOrdinal = 0;
    uint32_t DevCaps = 0;
    uint32_t TextureCaps = 0;
    uint32_t MaxTextureWidth = 0, MaxTextureHeight = 0;
    uint32_t MaxActiveLights = 0;
    uint32_t VertexProcessingCaps = 0;
    uint32_t MaxSimultaneousTextures = 0;
    uint32_t MaxPrimitiveCount = 0;
    uint32_t MaxStreams = 0;
    uint32_t PresentationIntervals = 0;
};

struct D3DPRESENT_PARAMETERS {
    uint32_t BackBufferWidth = 0, BackBufferHeight = 0, BackBufferFormat = 0, BackBufferCount = 0;
    uint32_t MultiSampleType = 0, MultiSampleQuality = 0, SwapEffect = 0;
    void* hDeviceWindow = nullptr;
    int32_t Windowed = 0;
    int32_t EnableAutoDepthStencil = 0;
    uint32_t AutoDepthStencilFormat = 0;
    uint32_t Flags = 0;
    uint32_t FullScreen_RefreshRateInHz = 0;
    uint32_t PresentationInterval = 0;
};

// The defaults span the whole depth range but an empty area, so width and height must be set.
struct D3DVIEWPORT9 {
    uint32_t X = 0, Y = 0, Width = 0, Height = 0;
    float MinZ = 0, MaxZ = 1;
};

// The colours run diffuse, specular, ambient here but diffuse, ambient, specular in D3DMATERIAL9.
// Initialising by position must follow each order.
struct D3DLIGHT9 {
    uint32_t Type = D3DLIGHT_DIRECTIONAL;
    D3DCOLORVALUE Diffuse, Specular, Ambient;
    D3DVECTOR Position, Direction;
    float Range = 0, Falloff = 0, Attenuation0 = 0, Attenuation1 = 0, Attenuation2 = 0, Theta = 0, Phi = 0;
};

struct D3DMATERIAL9 {
    D3DCOLORVALUE Diffuse, Ambient, Specular, Emissive;
    float Power = 0;
};

// Has no byte size, unlike the Direct3D 8 record, which is why describe computes one.
struct D3DSURFACE_DESC {
    uint32_t Format = 0, Type = 0, Usage = 0, Pool = 0, MultiSampleType = 0, MultiSampleQuality = 0;
    uint32_t Width = 0, Height = 0;
};

} // namespace Platform::D3D9
