/*
 * Carries the calls of the shared Direct3D code to a Direct3D 8 device, mostly one device call
 * each with the arguments that interface wants. It keeps no state of its own: the objects to work
 * on come in as arguments, and results go back as return values or through out parameters.
 * Presentation settings are worked out here from the full-screen flag and the frame-rate limit,
 * and pixel shaders are set by numeric handle.
 */
#include "engine/graphic/ZD3D8Api.h"

#include "engine/window/ZPixelShader.h"
#include "engine/window/ZWindowD3D.h"
#include "platform/d3d8/Device8.h"
#include "platform/d3d8/VertexBuffer8.h"
#include "platform/d3d9/Device9.h"

using namespace Platform::D3D8;

HRESULT ZD3D8Api::createTexture(Device* device, uint32_t width, uint32_t height, uint32_t levels,
                                uint32_t usage, uint32_t format, uint32_t pool, Texture** texture) {
    return device->CreateTexture(width, height, levels, usage, format, pool, texture);
}

HRESULT ZD3D8Api::createDepthSurface(Device* device, uint32_t width, uint32_t height, uint32_t format,
                                     Surface** surface) {
    return device->CreateDepthStencilSurface(width, height, format, D3DMULTISAMPLE_NONE, surface);
}

HRESULT ZD3D8Api::createVertexBuffer(Device* device, uint32_t length, uint32_t usage, uint32_t fvf,
                                     uint32_t pool, VertexBuffer** buffer) {
    return device->CreateVertexBuffer(length, usage, fvf, pool, buffer);
}

HRESULT ZD3D8Api::getBackBuffer(Device* device, Surface** surface) {
    return device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, surface);
}

HRESULT ZD3D8Api::lockBuffer(VertexBuffer* buffer, uint32_t flags, void** data) {
    // Direct3D 8 hands the locked memory back as a byte pointer, so a local takes it and is then
    // copied out. Offset 0 and size 0 lock the whole buffer.
    uint8_t* bytes = nullptr;
    const HRESULT result = buffer->Lock(0, 0, &bytes, flags);
    *data = bytes;
    return result;
}

void ZD3D8Api::setFilter(Device* device, uint32_t stage, uint32_t filter, bool mip) {
    device->SetTextureStageState(stage, D3DTSS_MAGFILTER, filter);
    device->SetTextureStageState(stage, D3DTSS_MINFILTER, filter);
    if (mip)
        device->SetTextureStageState(stage, D3DTSS_MIPFILTER, filter);
}

void ZD3D8Api::setAddress(Device* device, uint32_t stage, uint32_t mode) {
    device->SetTextureStageState(stage, D3DTSS_ADDRESSU, mode);
    device->SetTextureStageState(stage, D3DTSS_ADDRESSV, mode);
}

void ZD3D8Api::setVertexFormat(Device* device, uint32_t fvf) {
    // In Direct3D 8 a vertex format code is set through SetVertexShader; there is no separate FVF
    // call.
    device->SetVertexShader(fvf);
}

void ZD3D8Api::setStream(Device* device, VertexBuffer* buffer, uint32_t stride) {
    device->SetStreamSource(0, buffer, stride);
}

void ZD3D8Api::beginRegionFrame(Device* device) {
    device->core()->beginRegionFrame();
}

void ZD3D8Api::setTarget(Device* device, Surface* target, Surface* depth) {
    device->SetRenderTarget(target, depth);
}

void ZD3D8Api::setPresentation(PresentParameters& params, bool fullScreen, int maxFrameRate) {
    // Full screen with the retrace wait copies, so the back buffer stays as it was drawn;
    // otherwise it is discarded at each Present.
    params.SwapEffect = fullScreen && maxFrameRate >= 0 ? D3DSWAPEFFECT_COPY : D3DSWAPEFFECT_DISCARD;
    params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    // Direct3D 8 accepts only the default interval in a window, so maxFrameRate counts only in
    // full screen: -1 presents at once, 0 or more waits for one retrace.
    if (!fullScreen)
        params.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    else
        params.FullScreen_PresentationInterval =
            maxFrameRate < 0 ? D3DPRESENT_INTERVAL_IMMEDIATE : D3DPRESENT_INTERVAL_ONE;
}

uint32_t ZD3D8Api::presentationInterval(const PresentParameters& params) {
    return params.FullScreen_PresentationInterval;
}

void ZD3D8Api::releasePixelShaders(Device* device) {
    ZPixelShader::releaseHandles(device);
}

void ZD3D8Api::restorePixelShaders(Device* device) {
    ZPixelShader::restoreHandles(device);
}

void ZD3D8Api::setPixelShader(Device* device, ZPixelShader* shader) {
    // A shader whose handle is still 0 leaves the device's current pixel shader in place; null
    // goes back to the fixed pipeline.
    if (shader == nullptr)
        device->SetPixelShader(0);
    else if (shader->deviceHandle() != 0)
        device->SetPixelShader(shader->deviceHandle());
}

// The reference lets callers replace the global window pointer as well as read it.
ZWindowDirect3D<ZD3D8Api>*& ZD3D8Api::liveWindow() {
    return gWindowD3D8;
}
