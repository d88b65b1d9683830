/*
 * Puts the Direct3D 8 entry object in front of the core Direct3D 9 one. createDirect3D8 makes the
 * core object and wraps it, the query methods forward to it, and CreateDevice is the one call that
 * translates data in both directions. There the caller's parameters are checked by Direct3D 8
 * rules, converted with toCore, given to the core, and the back buffer fields are copied back with
 * fromCore before the Device8 is built. Ownership follows the wrapping: the wrapper holds one core
 * reference and gives it up in its destructor.
 */
#include "platform/d3d8/Direct3D8.h"

#include "platform/d3d8/CoreAccess8.h"
#include "platform/d3d8/Device8.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Direct3D9.h"

namespace Platform::D3D8 {

// The call is recorded before the version check, so a refused version is recorded too.
Direct3D8* createDirect3D8(uint32_t sdkVersion) {
    record8("Direct3DCreate8", {sdkVersion});
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    QuietCore quiet;
    // The core has its own SDK version number, so it must be qualified here; the unqualified name
    // above is the Direct3D 8 one. The new wrapper takes over the core reference, so it is not
    // released here.
    Platform::D3D9::Direct3D9* core = Platform::D3D9::createDirect3D9(Platform::D3D9::D3D_SDK_VERSION);
    return core ? new Direct3D8(core) : nullptr;
}

bool validPresentParameters(const D3DPRESENT_PARAMETERS& params) {
    // An effect left at 0 fails here, because the numbering starts at 1. The 4 is the copy with
    // the retrace wait that toCore mentions.
    if (params.SwapEffect < D3DSWAPEFFECT_DISCARD || params.SwapEffect > 4)
        return false;
    // Applies to effects 3 and 4. A count of 0 or 1 passes and 2 is refused, while discard and
    // flip have no limit here.
    if (params.SwapEffect >= D3DSWAPEFFECT_COPY && params.BackBufferCount > 1)
        return false;
    // A windowed device with D3DPRESENT_INTERVAL_ONE is refused, though the same value passes in
    // full screen.
    if (params.Windowed)
        return params.FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_DEFAULT;
    return params.FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_DEFAULT ||
           params.FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_ONE ||
           params.FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE;
}

// Sets every field of the core record, so nothing depends on its defaults. A field added to that
// record needs a line here as well.
Platform::D3D9::D3DPRESENT_PARAMETERS toCore(const D3DPRESENT_PARAMETERS& params) {
    Platform::D3D9::D3DPRESENT_PARAMETERS core;
    core.BackBufferWidth = params.BackBufferWidth;
    core.BackBufferHeight = params.BackBufferHeight;
    core.BackBufferFormat = params.BackBufferFormat;
    core.BackBufferCount = params.BackBufferCount;
    core.MultiSampleType = params.MultiSampleType;
    // Direct3D 8 has no quality level beside the sample type, so the core gets the lowest.
    core.MultiSampleQuality = 0;
    // The core knows discarding and keeping swaps; a copy with the retrace wait keeps as well.
    core.SwapEffect = params.SwapEffect == D3DSWAPEFFECT_DISCARD ? D3DSWAPEFFECT_DISCARD : D3DSWAPEFFECT_COPY;
    core.hDeviceWindow = params.hDeviceWindow;
    core.Windowed = params.Windowed;
    core.EnableAutoDepthStencil = params.EnableAutoDepthStencil;
    core.AutoDepthStencilFormat = params.AutoDepthStencilFormat;
    core.Flags = params.Flags;
    core.FullScreen_RefreshRateInHz = params.FullScreen_RefreshRateInHz;
    // The Direct3D 8 interval field is named for full screen, but it is passed on in a window too,
    // where validPresentParameters has already limited it to the default.
    core.PresentationInterval = params.FullScreen_PresentationInterval;
    return core;
}

// Only the size, format and count of the back buffer go back. The caller's swap effect must stay
// as given, since toCore may have changed it: flip (2) goes in as copy (3).
void fromCore(const Platform::D3D9::D3DPRESENT_PARAMETERS& core, D3DPRESENT_PARAMETERS& params) {
    params.BackBufferWidth = core.BackBufferWidth;
    params.BackBufferHeight = core.BackBufferHeight;
    params.BackBufferFormat = core.BackBufferFormat;
    params.BackBufferCount = core.BackBufferCount;
}

Direct3D8::Direct3D8(Platform::D3D9::Direct3D9* core) : core_(core) {}

Direct3D8::~Direct3D8() {
    if (core_)
        core_->Release();
}

HRESULT Direct3D8::GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) const {
    return core_->GetAdapterDisplayMode(adapter, mode);
}

// The record is passed on without conversion, which compiles only while the Direct3D 8 type is the
// core's own type or derives from it. The same holds for the capabilities below.
HRESULT Direct3D8::GetAdapterIdentifier(uint32_t adapter, uint32_t flags,
                                        D3DADAPTER_IDENTIFIER8* identifier) const {
    return core_->GetAdapterIdentifier(adapter, flags, identifier);
}

HRESULT Direct3D8::GetDeviceCaps(uint32_t adapter, uint32_t deviceType, D3DCAPS8* caps) const {
    return core_->GetDeviceCaps(adapter, deviceType, caps);
}

HRESULT Direct3D8::CheckDeviceFormat(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat,
                                     uint32_t usage, uint32_t resourceType, uint32_t checkFormat) const {
    // Adapter and device type are left out of the record; tests see just the formats, usage and
    // resource type.
    record8("CheckDeviceFormat", {adapterFormat, usage, resourceType, checkFormat});
    QuietCore quiet;
    return core_->CheckDeviceFormat(adapter, deviceType, adapterFormat, usage, resourceType, checkFormat);
}

HRESULT Direct3D8::CheckDepthStencilMatch(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat,
                                          uint32_t renderTargetFormat, uint32_t depthStencilFormat) const {
    return core_->CheckDepthStencilMatch(adapter, deviceType, adapterFormat, renderTargetFormat,
                                         depthStencilFormat);
}

HRESULT Direct3D8::CreateDevice(uint32_t adapter, uint32_t deviceType, void* focusWindow,
                                uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* params, Device8** device) {
    // Recorded ahead of the argument checks, so attempts that fail are seen as well.
    record8("CreateDevice", {behaviorFlags});
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    // By now the output pointer is null, so a caller that ignores the error code finds no stale
    // device.
    if (!params || !validPresentParameters(*params))
        return D3DERR_INVALIDCALL;
    QuietCore quiet;
    // The core works on this local copy, so the caller's parameters stay unchanged when creation
    // fails.
    Platform::D3D9::D3DPRESENT_PARAMETERS core = toCore(*params);
    Platform::D3D9::Device9* coreDevice = nullptr;
    const HRESULT result =
        core_->CreateDevice(adapter, deviceType, focusWindow, behaviorFlags, &core, &coreDevice);
    // A core success without a device is reported as an invalid call, so D3D_OK guarantees a
    // device.
    if (failed(result) || !coreDevice)
        return failed(result) ? result : D3DERR_INVALIDCALL;
    // Must come before the Device8 is built, because the wrapper is handed these parameters and
    // should see the core's values.
    fromCore(core, *params);
    *device = new Device8(coreDevice, *params);
    return D3D_OK;
}

} // namespace Platform::D3D8
