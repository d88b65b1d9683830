#pragma once
// The Direct3D 8 object: adapter queries, format checks and device creation, answered by the
// same software adapter as Direct3D 9.
#include "platform/d3d8/D3D8Types.h"
#include "platform/d3d9/Unknown9.h"

namespace Platform::D3D9 {
class Direct3D9;
}

namespace Platform::D3D8 {

class Device8;

class Direct3D8 : public Platform::D3D9::Unknown9 {
public:
    // Takes over one reference on the core object.
    explicit Direct3D8(Platform::D3D9::Direct3D9* core);
    ~Direct3D8() override;

    uint32_t GetAdapterCount() const { return 1; }
    HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) const;
    HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER8* identifier) const;
    HRESULT GetDeviceCaps(uint32_t adapter, uint32_t deviceType, D3DCAPS8* caps) const;
    HRESULT CheckDeviceFormat(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat, uint32_t usage,
                              uint32_t resourceType, uint32_t checkFormat) const;
    HRESULT CheckDepthStencilMatch(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat,
                                   uint32_t renderTargetFormat, uint32_t depthStencilFormat) const;
    HRESULT CreateDevice(uint32_t adapter, uint32_t deviceType, void* focusWindow, uint32_t behaviorFlags,
                         D3DPRESENT_PARAMETERS* params, Device8** device);

private:
    Platform::D3D9::Direct3D9* core_;
};

// The entry point of d3d8.dll: a Direct3D 8 object for the SDK version this front implements
// (220), or null.
Direct3D8* createDirect3D8(uint32_t sdkVersion);

// The presentation parameters Direct3D 8 accepts: a known swap effect, one back buffer for a
// copying swap, and the default interval in a window.
bool validPresentParameters(const D3DPRESENT_PARAMETERS& params);
// The same parameters for the core device, and the core's completed record back.
Platform::D3D9::D3DPRESENT_PARAMETERS toCore(const D3DPRESENT_PARAMETERS& params);
void fromCore(const Platform::D3D9::D3DPRESENT_PARAMETERS& core, D3DPRESENT_PARAMETERS& params);

} // namespace Platform::D3D8
