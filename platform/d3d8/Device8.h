#pragma once
// The Direct3D 8 front of the software device: the Direct3D 8 calls the engine makes, carried
// out by the same core device (and rasteriser) as Direct3D 9. What differs is the shape of the
// calls: render target and depth set in one call, vertex formats set as vertex shaders,
// filter and address modes as texture-stage states, pixel shaders as numeric handles, no
// queries, and a back buffer that can be locked when asked for at creation.
#include <cstdint>
#include <map>

#include "platform/d3d8/D3D8Types.h"
#include "platform/d3d9/PresentTarget.h"
#include "platform/d3d9/Unknown9.h"

namespace Platform::D3D9 {
class Device9;
class PixelShader9;
class Surface9;
} // namespace Platform::D3D9

namespace Platform::D3D8 {

class Surface8;
class Texture8;
class VertexBuffer8;

class Device8 : public Platform::D3D9::Unknown9 {
public:
    // Takes over one reference on the core device.
    Device8(Platform::D3D9::Device9* core, const D3DPRESENT_PARAMETERS& params);
    ~Device8() override;

    // State of the device.
    HRESULT TestCooperativeLevel();
    uint32_t GetAvailableTextureMem() const;
    HRESULT GetDeviceCaps(D3DCAPS8* caps) const;
    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* params) const;
    HRESULT Reset(D3DPRESENT_PARAMETERS* params);
    HRESULT Present(const RECT* source, const RECT* dest, void* window, const void* dirtyRegion);
    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, uint32_t color, float z,
                  uint32_t stencil);

    // Resources.
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                          uint32_t pool, Texture8** texture);
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                               VertexBuffer8** buffer);
    HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample,
                                      Surface8** surface);
    HRESULT CreatePixelShader(const uint32_t* function, uint32_t* handle);
    HRESULT DeletePixelShader(uint32_t handle);
    HRESULT GetBackBuffer(uint32_t index, uint32_t type, Surface8** surface);

    // Targets.
    HRESULT SetRenderTarget(Surface8* renderTarget, Surface8* depthStencil);
    HRESULT GetRenderTarget(Surface8** surface);
    HRESULT GetDepthStencilSurface(Surface8** surface);
    HRESULT SetViewport(const D3DVIEWPORT8* viewport);
    HRESULT GetViewport(D3DVIEWPORT8* viewport) const;

    // Fixed-function state.
    HRESULT SetTransform(uint32_t type, const D3DMATRIX* matrix);
    HRESULT GetTransform(uint32_t type, D3DMATRIX* matrix) const;
    HRESULT SetRenderState(uint32_t state, uint32_t value);
    HRESULT GetRenderState(uint32_t state, uint32_t* value) const;
    HRESULT SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);
    HRESULT GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) const;
    HRESULT SetTexture(uint32_t stage, Texture8* texture);
    HRESULT SetMaterial(const D3DMATERIAL8* material);
    HRESULT GetMaterial(D3DMATERIAL8* material) const;
    HRESULT SetLight(uint32_t index, const D3DLIGHT8* light);
    HRESULT GetLight(uint32_t index, D3DLIGHT8* light) const;
    HRESULT LightEnable(uint32_t index, int32_t enable);
    HRESULT GetLightEnable(uint32_t index, int32_t* enable) const;
    HRESULT SetPixelShader(uint32_t handle);
    HRESULT GetPixelShader(uint32_t* handle) const;

    // Drawing.
    HRESULT SetVertexShader(uint32_t handle);
    HRESULT GetVertexShader(uint32_t* handle) const;
    HRESULT SetStreamSource(uint32_t stream, VertexBuffer8* buffer, uint32_t stride);
    HRESULT DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount);
    HRESULT DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* data, uint32_t stride);

    // Platform side: presentation and test seams, as on the core device.
    void setPresentTarget(Platform::D3D9::PresentTarget target);
    void setAreaPresentTarget(Platform::D3D9::AreaPresentTarget target);
    const D3DPRESENT_PARAMETERS& presentParameters() const { return params_; }
    void setRasterThreads(int threads);
    void simulateDeviceLoss(int lostPolls = 1);
    bool isLost() const;
    uint64_t presentCount() const;
    // The core device and its back buffer, for reading pixels back in tests.
    Platform::D3D9::Device9* core() const { return core_; }
    Platform::D3D9::Surface9* backBuffer() const;
    // The core surface bound as depth buffer, or null.
    Platform::D3D9::Surface9* boundDepthStencil() const;
    int pixelShaderCount() const { return static_cast<int>(shaders_.size()); }

private:
    Platform::D3D9::Device9* core_;
    D3DPRESENT_PARAMETERS params_;
    std::map<uint32_t, Platform::D3D9::PixelShader9*> shaders_;
    uint32_t nextShaderHandle_ = 1;
    uint32_t currentShader_ = 0;
};

} // namespace Platform::D3D8
