/*
 * Puts a Direct3D 8 device in front of a Direct3D 9 core device, which does the work. A typical
 * call is recorded under its Direct3D 8 name, has its arguments translated where the versions
 * differ, and goes on to the core with recording switched off. Textures, buffers and surfaces
 * travel as wrappers around core objects: wrapped on the way out, unwrapped through core() on the
 * way in. Pixel shaders are numbers to the caller, so the device keeps the table from handle to
 * core shader and remembers which handle is current.
 */
#include "platform/d3d8/Device8.h"

#include "platform/d3d8/CoreAccess8.h"
#include "platform/d3d8/Direct3D8.h"
#include "platform/d3d8/Surface8.h"
#include "platform/d3d8/Texture8.h"
#include "platform/d3d8/VertexBuffer8.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/PixelShader9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/d3d9/VertexBuffer9.h"

namespace Platform::D3D8 {

namespace D9 = Platform::D3D9;

namespace {

// The recorder takes integers only, so an object is recorded as the address of its Direct3D 8
// wrapper. That tells objects apart within a run, but the numbers can differ from run to run.
uintptr_t id(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

// The core's sampler state for a Direct3D 8 filter or address stage state; 0 for the stage
// states both versions keep on the stage.
uint32_t samplerStateFor(uint32_t stageState) {
    switch (stageState) {
    case D3DTSS_ADDRESSU:
        return D9::D3DSAMP_ADDRESSU;
    case D3DTSS_ADDRESSV:
        return D9::D3DSAMP_ADDRESSV;
    case D3DTSS_MAGFILTER:
        return D9::D3DSAMP_MAGFILTER;
    case D3DTSS_MINFILTER:
        return D9::D3DSAMP_MINFILTER;
    case D3DTSS_MIPFILTER:
        return D9::D3DSAMP_MIPFILTER;
    // Callers test the result as a condition, so 0 has to mean "not a sampler state"; Direct3D 9
    // numbers its sampler states from 1.
    default:
        return 0;
    }
}

} // namespace

// No reference is added to core here, yet the destructor releases one: the device takes over the
// reference its maker held.
Device8::Device8(D9::Device9* core, const D3DPRESENT_PARAMETERS& params) : core_(core), params_(params) {}

// Callers hold shaders only as numbers, so the references in the table are the device's to give
// back, including those of shaders nobody deleted. The core is released last because the shaders
// were created by it.
Device8::~Device8() {
    for (auto& entry : shaders_)
        entry.second->Release();
    shaders_.clear();
    core_->Release();
}

HRESULT Device8::TestCooperativeLevel() {
    // The record comes before QuietCore, here and in the other recorded calls: the guard switches
    // the same recorder off, so in the opposite order the Direct3D 8 call itself would be lost.
    // The guard lasts until the return, after the core's call has finished.
    record8("TestCooperativeLevel");
    QuietCore quiet;
    return core_->TestCooperativeLevel();
}

uint32_t Device8::GetAvailableTextureMem() const {
    return core_->GetAvailableTextureMem();
}

HRESULT Device8::GetDeviceCaps(D3DCAPS8* caps) const {
    return core_->GetDeviceCaps(caps);
}

HRESULT Device8::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* params) const {
    return core_->GetCreationParameters(params);
}

HRESULT Device8::Reset(D3DPRESENT_PARAMETERS* params) {
    record8("Reset");
    // Bad parameters are turned away before the core is touched, so the device stays as it was.
    if (!params || !validPresentParameters(*params))
        return D3DERR_INVALIDCALL;
    QuietCore quiet;
    // The two versions lay the parameters out differently, so the core works on a converted copy.
    // It gets that copy by pointer and may change it, which is why a successful reset converts it
    // back into the caller's structure.
    D9::D3DPRESENT_PARAMETERS core = toCore(*params);
    const HRESULT result = core_->Reset(&core);
    if (failed(result))
        return result;
    fromCore(core, *params);
    // Reached only after success, so params_ keeps describing the last settings the core accepted.
    params_ = *params;
    return D3D_OK;
}

HRESULT Device8::Present(const RECT* source, const RECT* dest, void* window, const void* dirtyRegion) {
    record8("Present");
    QuietCore quiet;
    return core_->Present(source, dest, window, dirtyRegion);
}

HRESULT Device8::BeginScene() {
    record8("BeginScene");
    QuietCore quiet;
    return core_->BeginScene();
}

HRESULT Device8::EndScene() {
    record8("EndScene");
    QuietCore quiet;
    return core_->EndScene();
}

HRESULT Device8::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, uint32_t color, float z,
                       uint32_t stencil) {
    // The depth, the stencil value and the rectangles' coordinates are not recorded; two clears
    // that differ only in those look the same in the recorder.
    record8("Clear", {count, flags, color});
    QuietCore quiet;
    return core_->Clear(count, rects, flags, color, z, stencil);
}

HRESULT Device8::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                               uint32_t format, uint32_t pool, Texture8** texture) {
    record8("CreateTexture", {width, height, levels, usage, format, pool});
    // Without a place for the result nothing is created. Otherwise the result is set to null
    // first, so that every later failure leaves the caller with null and not with an old pointer.
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    QuietCore quiet;
    D9::Texture9* core = nullptr;
    const HRESULT result = core_->CreateTexture(width, height, levels, usage, format, pool, &core, nullptr);
    // A core that reports success but gives no object counts as a failure too; its success code
    // must not reach the caller together with a null texture.
    if (failed(result) || !core)
        return failed(result) ? result : D3DERR_INVALIDCALL;
    *texture = new Texture8(core);
    return D3D_OK;
}

HRESULT Device8::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                                    VertexBuffer8** buffer) {
    record8("CreateVertexBuffer", {length, usage, fvf, pool});
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    QuietCore quiet;
    D9::VertexBuffer9* core = nullptr;
    const HRESULT result = core_->CreateVertexBuffer(length, usage, fvf, pool, &core, nullptr);
    // The same rule as in CreateTexture: the core's own error is passed on, and success without a
    // buffer becomes D3DERR_INVALIDCALL.
    if (failed(result) || !core)
        return failed(result) ? result : D3DERR_INVALIDCALL;
    *buffer = new VertexBuffer8(core);
    return D3D_OK;
}

HRESULT Device8::CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format,
                                           uint32_t multiSample, Surface8** surface) {
    record8("CreateDepthStencilSurface", {width, height, format});
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    QuietCore quiet;
    D9::Surface9* core = nullptr;
    // Direct3D 9 asks for two things this call has no parameter for: the multisample quality,
    // given as 0, and whether the contents may be discarded, given as 1.
    const HRESULT result =
        core_->CreateDepthStencilSurface(width, height, format, multiSample, 0, 1, &core, nullptr);
    if (failed(result) || !core)
        return failed(result) ? result : D3DERR_INVALIDCALL;
    *surface = new Surface8(core);
    return D3D_OK;
}

HRESULT Device8::CreatePixelShader(const uint32_t* function, uint32_t* handle) {
    record8("CreatePixelShader");
    if (!handle)
        return D3DERR_INVALIDCALL;
    *handle = 0;
    QuietCore quiet;
    D9::PixelShader9* shader = nullptr;
    const HRESULT result = core_->CreatePixelShader(function, &shader);
    if (failed(result) || !shader)
        return failed(result) ? result : D3DERR_INVALIDCALL;
    // The counter goes up with each shader made and deletion does not turn it back. After handles
    // 5 and 6, deleting 5 makes the next shader 7, so a stale 5 finds nothing in the table instead
    // of another shader.
    const uint32_t made = nextShaderHandle_++;
    shaders_[made] = shader;
    *handle = made;
    return D3D_OK;
}

HRESULT Device8::DeletePixelShader(uint32_t handle) {
    record8("DeletePixelShader", {handle});
    auto found = shaders_.find(handle);
    if (found == shaders_.end())
        return D3DERR_INVALIDCALL;
    // A shader still in use is unbound before its reference goes, so the core does not go on
    // drawing with it and GetPixelShader does not report a handle that is no longer in the table.
    if (currentShader_ == handle) {
        QuietCore quiet;
        core_->SetPixelShader(nullptr);
        currentShader_ = 0;
    }
    found->second->Release();
    shaders_.erase(found);
    return D3D_OK;
}

HRESULT Device8::GetBackBuffer(uint32_t index, uint32_t type, Surface8** surface) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    // The leading 0 in the core's call is the swap chain, which Direct3D 8 does not number. Each
    // successful call makes a new wrapper, so two calls for the same buffer give different
    // Surface8 pointers; compare what lies underneath, not the wrappers.
    D9::Surface9* core = nullptr;
    const HRESULT result = core_->GetBackBuffer(0, index, type, &core);
    if (failed(result) || !core)
        return failed(result) ? result : D3DERR_INVALIDCALL;
    *surface = new Surface8(core);
    return D3D_OK;
}

HRESULT Device8::SetRenderTarget(Surface8* renderTarget, Surface8* depthStencil) {
    record8("SetRenderTarget", {id(renderTarget), id(depthStencil)});
    QuietCore quiet;
    // A null target keeps the one in use; the depth buffer is always the one given, so a
    // target set without one is drawn without depth.
    if (renderTarget) {
        // The target goes first: if the core refuses it, the depth buffer in use is left alone.
        const HRESULT result = core_->SetRenderTarget(0, renderTarget->core());
        if (failed(result))
            return result;
    }
    return core_->SetDepthStencilSurface(depthStencil ? depthStencil->core() : nullptr);
}

HRESULT Device8::GetRenderTarget(Surface8** surface) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    D9::Surface9* core = nullptr;
    const HRESULT result = core_->GetRenderTarget(0, &core);
    // Success without a surface means that nothing is bound, which is reported as D3DERR_NOTFOUND
    // rather than as an invalid call.
    if (failed(result) || !core)
        return failed(result) ? result : D3DERR_NOTFOUND;
    *surface = new Surface8(core);
    return D3D_OK;
}

HRESULT Device8::GetDepthStencilSurface(Surface8** surface) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    D9::Surface9* core = nullptr;
    const HRESULT result = core_->GetDepthStencilSurface(&core);
    // This is the usual answer after SetRenderTarget was given no depth buffer: D3DERR_NOTFOUND,
    // with surface left null.
    if (failed(result) || !core)
        return failed(result) ? result : D3DERR_NOTFOUND;
    *surface = new Surface8(core);
    return D3D_OK;
}

HRESULT Device8::SetViewport(const D3DVIEWPORT8* viewport) {
    // Recording reads the viewport's fields, so a null one goes unrecorded; it is still passed on,
    // and the core decides the result.
    if (viewport)
        record8("SetViewport", {viewport->X, viewport->Y, viewport->Width, viewport->Height});
    QuietCore quiet;
    return core_->SetViewport(viewport);
}

HRESULT Device8::GetViewport(D3DVIEWPORT8* viewport) const {
    return core_->GetViewport(viewport);
}

HRESULT Device8::SetTransform(uint32_t type, const D3DMATRIX* matrix) {
    record8("SetTransform", {type});
    QuietCore quiet;
    return core_->SetTransform(type, matrix);
}

HRESULT Device8::GetTransform(uint32_t type, D3DMATRIX* matrix) const {
    return core_->GetTransform(type, matrix);
}

HRESULT Device8::SetRenderState(uint32_t state, uint32_t value) {
    record8("SetRenderState", {state, value});
    QuietCore quiet;
    return core_->SetRenderState(state, value);
}

HRESULT Device8::GetRenderState(uint32_t state, uint32_t* value) const {
    return core_->GetRenderState(state, value);
}

HRESULT Device8::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
    record8("SetTextureStageState", {stage, type, value});
    QuietCore quiet;
    // The record above keeps the Direct3D 8 number, while the core may get another call
    // altogether: D3DTSS_MAGFILTER (16) on stage 0 becomes SetSamplerState for sampler 0 with
    // D3DSAMP_MAGFILTER. The value is passed unchanged.
    if (const uint32_t sampler = samplerStateFor(type))
        return core_->SetSamplerState(stage, sampler, value);
    return core_->SetTextureStageState(stage, type, value);
}

HRESULT Device8::GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) const {
    // Reading has to use the same mapping as SetTextureStageState, or a filter or address mode
    // would be looked up where it was not stored.
    if (const uint32_t sampler = samplerStateFor(type))
        return core_->GetSamplerState(stage, sampler, value);
    return core_->GetTextureStageState(stage, type, value);
}

HRESULT Device8::SetTexture(uint32_t stage, Texture8* texture) {
    record8("SetTexture", {stage, id(texture)});
    QuietCore quiet;
    return core_->SetTexture(stage, texture ? texture->core() : nullptr);
}

HRESULT Device8::SetMaterial(const D3DMATERIAL8* material) {
    return core_->SetMaterial(material);
}

HRESULT Device8::GetMaterial(D3DMATERIAL8* material) const {
    return core_->GetMaterial(material);
}

HRESULT Device8::SetLight(uint32_t index, const D3DLIGHT8* light) {
    record8("SetLight", {index});
    QuietCore quiet;
    return core_->SetLight(index, light);
}

HRESULT Device8::GetLight(uint32_t index, D3DLIGHT8* light) const {
    return core_->GetLight(index, light);
}

HRESULT Device8::LightEnable(uint32_t index, int32_t enable) {
    // The recorded flag is reduced to 0 or 1, so enabling with 5 and with 1 leave the same record;
    // the core gets the value as given.
    record8("LightEnable", {index, static_cast<uint64_t>(enable != 0)});
    QuietCore quiet;
    return core_->LightEnable(index, enable);
}

HRESULT Device8::GetLightEnable(uint32_t index, int32_t* enable) const {
    return core_->GetLightEnable(index, enable);
}

HRESULT Device8::SetPixelShader(uint32_t handle) {
    record8("SetPixelShader", {handle});
    D9::PixelShader9* shader = nullptr;
    // Handle 0 selects no shader and needs no table entry. An unknown handle is refused before the
    // core is called, so the current shader stays bound.
    if (handle != 0) {
        auto found = shaders_.find(handle);
        if (found == shaders_.end())
            return D3DERR_INVALIDCALL;
        shader = found->second;
    }
    QuietCore quiet;
    const HRESULT result = core_->SetPixelShader(shader);
    // Only a shader the core accepted becomes the current one; DeletePixelShader relies on this to
    // know whether it must unbind.
    if (succeeded(result))
        currentShader_ = handle;
    return result;
}

// Answered from currentShader_, since the core knows shader objects and not the handles given out
// here.
HRESULT Device8::GetPixelShader(uint32_t* handle) const {
    if (!handle)
        return D3DERR_INVALIDCALL;
    *handle = currentShader_;
    return D3D_OK;
}

HRESULT Device8::SetVertexShader(uint32_t handle) {
    record8("SetVertexShader", {handle});
    QuietCore quiet;
    // The fixed-function pipeline takes its vertex format as the shader handle.
    return core_->SetFVF(handle);
}

// The counterpart of SetVertexShader: the handle returned is the vertex format the core has set.
HRESULT Device8::GetVertexShader(uint32_t* handle) const {
    return core_->GetFVF(handle);
}

HRESULT Device8::SetStreamSource(uint32_t stream, VertexBuffer8* buffer, uint32_t stride) {
    record8("SetStreamSource", {stream, id(buffer), stride});
    QuietCore quiet;
    // The 0 is the byte offset into the buffer, a Direct3D 9 parameter that the Direct3D 8 call
    // lacks. A null buffer is passed on as null.
    return core_->SetStreamSource(stream, buffer ? buffer->core() : nullptr, 0, stride);
}

HRESULT Device8::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) {
    record8("DrawPrimitive", {type, startVertex, primitiveCount});
    QuietCore quiet;
    return core_->DrawPrimitive(type, startVertex, primitiveCount);
}

HRESULT Device8::DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* data, uint32_t stride) {
    // The address of the vertex data is not recorded, only its shape: type, count and stride.
    record8("DrawPrimitiveUP", {type, primitiveCount, stride});
    QuietCore quiet;
    return core_->DrawPrimitiveUP(type, primitiveCount, data, stride);
}

void Device8::setPresentTarget(D9::PresentTarget target) {
    core_->setPresentTarget(std::move(target));
}

void Device8::setAreaPresentTarget(D9::AreaPresentTarget target) {
    core_->setAreaPresentTarget(std::move(target));
}

void Device8::setRasterThreads(int threads) {
    core_->setRasterThreads(threads);
}

void Device8::simulateDeviceLoss(int lostPolls) {
    core_->simulateDeviceLoss(lostPolls);
}

bool Device8::isLost() const {
    return core_->isLost();
}

uint64_t Device8::presentCount() const {
    return core_->presentCount();
}

D9::Surface9* Device8::backBuffer() const {
    return core_->backBuffer();
}

// The core's getter adds a reference, which is given back at once. The caller gets a borrowed
// pointer that it must not release and should not keep past a change of depth buffer, such as a
// SetRenderTarget; null means none is bound or the core failed.
D9::Surface9* Device8::boundDepthStencil() const {
    D9::Surface9* depth = nullptr;
    if (failed(core_->GetDepthStencilSurface(&depth)) || !depth)
        return nullptr;
    depth->Release(); // the device keeps it bound
    return depth;
}

} // namespace Platform::D3D8
