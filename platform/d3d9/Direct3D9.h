#pragma once
// The Direct3D 9 object: adapter queries, format checks and device creation.
#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/Unknown9.h"

namespace Platform::D3D9 {

class Device9;

class Direct3D9 : public Unknown9 {
public:
    uint32_t GetAdapterCount() const { return 1; }
    HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) const;
    HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER9* identifier) const;
    HRESULT GetDeviceCaps(uint32_t adapter, uint32_t deviceType, D3DCAPS9* caps) const;
    HRESULT CheckDeviceFormat(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat, uint32_t usage,
                              uint32_t resourceType, uint32_t checkFormat) const;
    HRESULT CheckDepthStencilMatch(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat,
                                   uint32_t renderTargetFormat, uint32_t depthStencilFormat) const;
    HRESULT CreateDevice(uint32_t adapter, uint32_t deviceType, void* focusWindow, uint32_t behaviorFlags,
                         D3DPRESENT_PARAMETERS* params, Device9** device);
};

// The entry point: a Direct3D object for the SDK version this device implements, or null.
Direct3D9* createDirect3D9(uint32_t sdkVersion);

} // namespace Platform::D3D9
