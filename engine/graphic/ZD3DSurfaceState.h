#pragma once
// The state the Direct3D 9 surfaces share with each other and with the batches: the host
// window and its device, the device states cached so that each is sent only on change, the
// saved back buffer, the render-target stack and the 4:3 correction the batches apply.
#include <cstdint>

#include "engine/batch/ZBatchGeometry.h"
#include "platform/d3d9/D3D9Types.h"

namespace Platform::D3D9 {
class Device9;
class Texture9;
class Surface9;
} // namespace Platform::D3D9

class ZD3D9Host;
class ZGraphicD3D9;

struct ZD3D9SurfaceState {
    static constexpr int kTargetStackDepth = 4;

    ZD3D9Host* host = nullptr;
    Platform::D3D9::Device9* device = nullptr;

    // Stage 0 and its texel divisors.
    Platform::D3D9::Texture9* boundTexture = nullptr;
    float divisorX = 1;
    float divisorY = 1;
    // Cached device states; -1 unknown.
    int32_t filter = -1;
    int32_t sourceBlend = -1;
    int32_t destinationBlend = -1;
    int32_t wrap = -1;
    bool blending = false;
    // A draw left a world transform other than the identity on the device.
    bool worldChanged = false;
    Platform::D3D9::D3DMATRIX identity;

    Platform::D3D9::Surface9* savedBackBuffer = nullptr;
    Platform::D3D9::Surface9* savedDepth = nullptr;
    ZGraphicD3D9* targetStack[kTargetStackDepth] = {};

    ZBatchGeometry::Correction correction;

    // Forgets the cached states (after the device changed or the target was switched).
    void forgetStates();

    static ZD3D9SurfaceState& instance();
};
