#pragma once
// The state the surfaces of one Direct3D back end share with each other and with its
// batches: the host window and its device, the device states cached so that each is sent only
// on change, the saved back buffer, the render-target stack and the 4:3 correction the batches
// apply. Each back end has its own.
#include <cstdint>

#include "engine/batch/ZBatchGeometry.h"
#include "engine/graphic/ZD3DHost.h"
#include "engine/graphic/ZDeviceRef.h"
#include "platform/d3d9/D3DValues.h"

template <typename Api> class ZGraphicDirect3D;

template <typename Api> struct ZD3DSurfaceState {
    static constexpr int kTargetStackDepth = 4;

    ZD3DHost<Api>* host = nullptr;
    typename Api::Device* device = nullptr;

    // Stage 0 and its texel divisors.
    typename Api::Texture* boundTexture = nullptr;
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
    Platform::D3D::D3DMATRIX identity;

    ZDeviceRef<typename Api::Surface> savedBackBuffer;
    ZDeviceRef<typename Api::Surface> savedDepth;
    ZGraphicDirect3D<Api>* targetStack[kTargetStackDepth] = {};

    ZBatchGeometry::Correction correction;

    // Forgets the cached states (after the device changed or the target was switched).
    void forgetStates();

    static ZD3DSurfaceState& instance();
};
