/*
 * Carries the calls of the shared Direct3D code to a Direct3D 9 device, filling in the extra
 * arguments that interface takes, such as the shared handle, the swap-chain index and the stream
 * offset. Filters and address modes are sampler states here, and pixel shaders are set as objects
 * rather than numeric handles. Releasing and restoring the shaders is passed on to ZPixelShader;
 * the release belongs before a device reset and the restore after it.
 */
#include "engine/graphic/ZD3D9Api.h"

#include "engine/window/ZPixelShader.h"
#include "engine/window/ZWindowD3D9.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/VertexBuffer9.h"

using namespace Platform::D3D9;

HRESULT ZD3D9Api::createTexture(Device* device, uint32_t width, uint32_t height, uint32_t levels,
                                uint32_t usage, uint32_t format, uint32_t pool, Texture** texture) {
    return device->CreateTexture(width, height, levels, usage, format, pool, texture, nullptr);
}

HRESULT ZD3D9Api::createDepthSurface(Device* device, uint32_t width, uint32_t height, uint32_t format,
                                     Surface** surface) {
    // There is no multisampling, so the quality is 0; the 1 turns on discard, so the depth
    // contents are not kept once another depth surface is set.
    return device->CreateDepthStencilSurface(width, height, format, D3DMULTISAMPLE_NONE, 0, 1, surface,
                                             nullptr);
}

HRESULT ZD3D9Api::createVertexBuffer(Device* device, uint32_t length, uint32_t usage, uint32_t fvf,
                                     uint32_t pool, VertexBuffer** buffer) {
    return device->CreateVertexBuffer(length, usage, fvf, pool, buffer, nullptr);
}

HRESULT ZD3D9Api::getBackBuffer(Device* device, Surface** surface) {
    return device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, surface);
}

HRESULT ZD3D9Api::lockBuffer(VertexBuffer* buffer, uint32_t flags, void** data) {
    // Lock already takes a void pointer here, so data goes straight through; offset 0 and size 0
    // lock the whole buffer.
    return buffer->Lock(0, 0, data, flags);
}

void ZD3D9Api::setFilter(Device* device, uint32_t stage, uint32_t filter, bool mip) {
    device->SetSamplerState(stage, D3DSAMP_MAGFILTER, filter);
    device->SetSamplerState(stage, D3DSAMP_MINFILTER, filter);
    // Without mip the stage keeps the mip filter it had.
    if (mip)
        device->SetSamplerState(stage, D3DSAMP_MIPFILTER, filter);
}

void ZD3D9Api::setAddress(Device* device, uint32_t stage, uint32_t mode) {
    device->SetSamplerState(stage, D3DSAMP_ADDRESSU, mode);
    device->SetSamplerState(stage, D3DSAMP_ADDRESSV, mode);
}

void ZD3D9Api::setVertexFormat(Device* device, uint32_t fvf) {
    device->SetFVF(fvf);
}

void ZD3D9Api::setStream(Device* device, VertexBuffer* buffer, uint32_t stride) {
    device->SetStreamSource(0, buffer, 0, stride);
}

void ZD3D9Api::beginRegionFrame(Device* device) {
    device->beginRegionFrame();
}

void ZD3D9Api::setTarget(Device* device, Surface* target, Surface* depth) {
    if (target)
        device->SetRenderTarget(0, target);
    if (depth)
        device->SetDepthStencilSurface(depth);
}

void ZD3D9Api::setPresentation(PresentParameters& params, bool, int maxFrameRate) {
    params.MultiSampleQuality = 0;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Flags = 0;
    // The interval is chosen the same way in a window and in full screen: -1 presents at once, 0
    // or 60 waits for one retrace.
    params.PresentationInterval = maxFrameRate < 0 ? D3DPRESENT_INTERVAL_IMMEDIATE : D3DPRESENT_INTERVAL_ONE;
}

uint32_t ZD3D9Api::presentationInterval(const PresentParameters& params) {
    return params.PresentationInterval;
}

void ZD3D9Api::releasePixelShaders(Device*) {
    ZPixelShader::releaseAll();
}

void ZD3D9Api::restorePixelShaders(Device* device) {
    ZPixelShader::restoreAll(device);
}

void ZD3D9Api::setPixelShader(Device* device, ZPixelShader* shader) {
    // A shader without a device object leaves the current one set; null goes back to the fixed
    // pipeline.
    if (shader == nullptr)
        device->SetPixelShader(nullptr);
    else if (shader->deviceShader() != nullptr)
        device->SetPixelShader(shader->deviceShader());
}

ZWindowDirect3D<ZD3D9Api>*& ZD3D9Api::liveWindow() {
    return gWindowD3D9;
}
