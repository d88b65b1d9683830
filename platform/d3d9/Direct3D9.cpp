/*
 * Answers adapter queries and format checks from the settings held in the shared Seams9 instance,
 * and turns a checked set of present parameters into a Device9. Only adapter 0 is accepted, and
 * the calls that take a device type accept only the HAL one. Checks of the adapter, device type
 * and pointers come before the simulated failures, so a bad argument gives INVALIDCALL even when a
 * failure is switched on. Calls that are recorded are recorded before any check, so rejected ones
 * show up too.
 */
#include "platform/d3d9/Direct3D9.h"

#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Seams9.h"
#include "platform/raster/RasterFormat.h"

#include <cstring>

namespace Platform::D3D9 {

namespace {

// Cuts the text to size - 1 bytes and ends it with a zero: a 4-byte field stores "Device" as
// "Dev". size must be at least 1, since size - 1 would wrap around for 0.
void copyText(char* out, size_t size, const std::string& text) {
    size_t n = std::min(size - 1, text.size());
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

} // namespace

Direct3D9* createDirect3D9(uint32_t sdkVersion) {
    Seams9::instance().recorder.record("Direct3DCreate9", {sdkVersion});
    return sdkVersion == D3D_SDK_VERSION ? new Direct3D9() : nullptr;
}

HRESULT Direct3D9::GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) const {
    if (adapter != 0 || !mode)
        return D3DERR_INVALIDCALL;
    *mode = Seams9::instance().displayMode;
    return D3D_OK;
}

HRESULT Direct3D9::GetAdapterIdentifier(uint32_t adapter, uint32_t, D3DADAPTER_IDENTIFIER9* id) const {
    const Seams9& seams = Seams9::instance();
    if (adapter != 0 || !id)
        return D3DERR_INVALIDCALL;
    if (seams.failAdapterIdentifier)
        return D3DERR_NOTAVAILABLE;
    *id = D3DADAPTER_IDENTIFIER9();
    copyText(id->Description, sizeof id->Description, seams.adapterDescription);
    copyText(id->Driver, sizeof id->Driver, seams.adapterDriver);
    copyText(id->DeviceName, sizeof id->DeviceName, "\\\\.\\DISPLAY1");
    id->VendorId = seams.vendorId;
    id->DeviceId = seams.deviceId;
    id->SubSysId = seams.subSysId;
    return D3D_OK;
}

HRESULT Direct3D9::GetDeviceCaps(uint32_t adapter, uint32_t deviceType, D3DCAPS9* caps) const {
    const Seams9& seams = Seams9::instance();
    if (adapter != 0 || deviceType != D3DDEVTYPE_HAL || !caps)
        return D3DERR_INVALIDCALL;
    if (seams.failDeviceCaps)
        return D3DERR_NOTAVAILABLE;
    *caps = seams.caps;
    return D3D_OK;
}

HRESULT Direct3D9::CheckDeviceFormat(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat,
                                     uint32_t usage, uint32_t resourceType, uint32_t checkFormat) const {
    Seams9& seams = Seams9::instance();
    seams.recorder.record("CheckDeviceFormat", {adapterFormat, usage, resourceType, checkFormat});
    if (adapter != 0 || deviceType != D3DDEVTYPE_HAL)
        return D3DERR_INVALIDCALL;
    if (!seams.supports(FormatUse::Display, adapterFormat))
        return D3DERR_NOTAVAILABLE;
    // The usage bits win over the resource type, and depth-stencil wins over render target: a
    // surface asked for with D3DUSAGE_RENDERTARGET is checked as a render target, not as a display
    // format.
    FormatUse use = FormatUse::Texture;
    if (usage & D3DUSAGE_DEPTHSTENCIL)
        use = FormatUse::DepthStencil;
    else if (usage & D3DUSAGE_RENDERTARGET)
        use = FormatUse::RenderTarget;
    else if (resourceType == D3DRTYPE_SURFACE)
        use = FormatUse::Display;
    return seams.supports(use, checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D9::CheckDepthStencilMatch(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat,
                                          uint32_t renderTargetFormat, uint32_t depthStencilFormat) const {
    const Seams9& seams = Seams9::instance();
    if (adapter != 0 || deviceType != D3DDEVTYPE_HAL)
        return D3DERR_INVALIDCALL;
    // Each format is judged on its own. The render target only has to be a colour format by the
    // rasteriser's test; it is not looked up in the seams.
    if (!seams.supports(FormatUse::Display, adapterFormat) || !Raster::isColorFormat(renderTargetFormat) ||
        !seams.supports(FormatUse::DepthStencil, depthStencilFormat))
        return D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

HRESULT Direct3D9::CreateDevice(uint32_t adapter, uint32_t deviceType, void* focusWindow,
                                uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* params, Device9** device) {
    Seams9& seams = Seams9::instance();
    seams.recorder.record("CreateDevice", {behaviorFlags});
    // Only a null device pointer returns before the output is cleared; every later failure leaves
    // *device null.
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (adapter != 0 || deviceType != D3DDEVTYPE_HAL || !params)
        return D3DERR_INVALIDCALL;
    // A countdown: at 2, the next two calls that get this far fail and the third goes on. Calls
    // turned away above do not use it up.
    if (seams.failCreateDevice > 0) {
        --seams.failCreateDevice;
        return D3DERR_NOTAVAILABLE;
    }
    if ((behaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING) && seams.failHardwareProcessing)
        return D3DERR_INVALIDCALL;
    // Work on a copy, so a rejected request leaves the caller's parameters unchanged. The
    // completed values are written back just before the device is created.
    D3DPRESENT_PARAMETERS p = *params;
    // One zero replaces both sizes: 0 x 600 on a 1024 x 768 display becomes 1024 x 768, not 1024 x
    // 600.
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0) {
        p.BackBufferWidth = seams.displayMode.Width;
        p.BackBufferHeight = seams.displayMode.Height;
    }
    if (p.BackBufferFormat == D3DFMT_UNKNOWN && p.Windowed)
        p.BackBufferFormat = seams.displayMode.Format;
    // Checked after the defaults are filled in, so a size or format taken from the display mode
    // has to pass as well.
    if (p.BackBufferWidth > 16384 || p.BackBufferHeight > 16384 ||
        !seams.supports(FormatUse::Display, p.BackBufferFormat))
        return D3DERR_INVALIDCALL;
    if (p.EnableAutoDepthStencil && !seams.supports(FormatUse::DepthStencil, p.AutoDepthStencilFormat))
        return D3DERR_INVALIDCALL;
    if (p.PresentationInterval != D3DPRESENT_INTERVAL_DEFAULT &&
        p.PresentationInterval != D3DPRESENT_INTERVAL_ONE &&
        p.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE)
        return D3DERR_INVALIDCALL;
    if (p.BackBufferCount == 0)
        p.BackBufferCount = 1;
    D3DDEVICE_CREATION_PARAMETERS creation;
    creation.AdapterOrdinal = adapter;
    creation.DeviceType = deviceType;
    creation.hFocusWindow = focusWindow;
    creation.BehaviorFlags = behaviorFlags;
    *params = p;
    *device = new Device9(creation, p);
    return D3D_OK;
}

} // namespace Platform::D3D9
