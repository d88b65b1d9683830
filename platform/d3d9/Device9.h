#pragma once
// The software Direct3D 9 device: the calls the engine makes, drawing for real into raster
// images through the shared rasteriser core.
#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/PresentTarget.h"
#include "platform/d3d9/Unknown9.h"
#include "platform/raster/Rasterizer.h"
#include "platform/raster/VertexProcessor.h"

#include <memory>
#include <set>
#include <vector>

namespace Platform::D3D9 {

class Direct3D9;
class Resource9;
class Texture9;
class Surface9;
class VertexBuffer9;
class Query9;
class PixelShader9;

class Device9 : public Unknown9 {
public:
    Device9(const D3DDEVICE_CREATION_PARAMETERS& creation, const D3DPRESENT_PARAMETERS& params);
    ~Device9() override;

    // State of the device.
    HRESULT TestCooperativeLevel();
    uint32_t GetAvailableTextureMem() const;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) const;
    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* params) const;
    HRESULT Reset(D3DPRESENT_PARAMETERS* params);
    HRESULT Present(const RECT* source, const RECT* dest, void* window, const void* dirtyRegion);
    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, uint32_t color, float z,
                  uint32_t stencil);

    // Resources.
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                          uint32_t pool, Texture9** texture, void* sharedHandle);
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                               VertexBuffer9** buffer, void* sharedHandle);
    HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample,
                                      uint32_t quality, int32_t discard, Surface9** surface,
                                      void* sharedHandle);
    HRESULT CreateQuery(uint32_t type, Query9** query);
    HRESULT CreatePixelShader(const uint32_t* function, PixelShader9** shader);
    HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, uint32_t type, Surface9** surface);
    HRESULT GetRenderTargetData(Surface9* renderTarget, Surface9* destination);

    // Targets.
    HRESULT SetRenderTarget(uint32_t index, Surface9* surface);
    HRESULT GetRenderTarget(uint32_t index, Surface9** surface);
    HRESULT SetDepthStencilSurface(Surface9* surface);
    HRESULT GetDepthStencilSurface(Surface9** surface);
    HRESULT SetViewport(const D3DVIEWPORT9* viewport);
    HRESULT GetViewport(D3DVIEWPORT9* viewport) const;

    // Fixed-function state.
    HRESULT SetTransform(uint32_t type, const D3DMATRIX* matrix);
    HRESULT GetTransform(uint32_t type, D3DMATRIX* matrix) const;
    HRESULT SetRenderState(uint32_t state, uint32_t value);
    HRESULT GetRenderState(uint32_t state, uint32_t* value) const;
    HRESULT SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);
    HRESULT GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) const;
    HRESULT SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value);
    HRESULT GetSamplerState(uint32_t sampler, uint32_t type, uint32_t* value) const;
    HRESULT SetTexture(uint32_t stage, Texture9* texture);
    HRESULT GetTexture(uint32_t stage, Texture9** texture);
    HRESULT SetMaterial(const D3DMATERIAL9* material);
    HRESULT GetMaterial(D3DMATERIAL9* material) const;
    HRESULT SetLight(uint32_t index, const D3DLIGHT9* light);
    HRESULT GetLight(uint32_t index, D3DLIGHT9* light) const;
    HRESULT LightEnable(uint32_t index, int32_t enable);
    HRESULT GetLightEnable(uint32_t index, int32_t* enable) const;
    HRESULT SetPixelShader(PixelShader9* shader);
    HRESULT GetPixelShader(PixelShader9** shader);
    HRESULT SetPixelShaderConstantF(uint32_t startRegister, const float* data, uint32_t vector4fCount);

    // Drawing.
    HRESULT SetFVF(uint32_t fvf);
    HRESULT GetFVF(uint32_t* fvf) const;
    HRESULT SetStreamSource(uint32_t stream, VertexBuffer9* buffer, uint32_t offset, uint32_t stride);
    HRESULT DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount);
    HRESULT DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* data, uint32_t stride);

    // Platform side: presentation, threads and test seams.
    void setPresentTarget(PresentTarget target) { presentTarget_ = std::move(target); }
    // Taken when no plain present target is set: it is told where the back buffer changed
    // since the last present.
    void setAreaPresentTarget(AreaPresentTarget target) { areaTarget_ = std::move(target); }
    uint32_t presentationInterval() const { return params_.PresentationInterval; }
    const D3DPRESENT_PARAMETERS& presentParameters() const { return params_; }
    void setRasterThreads(int threads) { rasterizer_.setThreadCount(threads); }
    // Draws are queued for the drawing threads: these complete them, all or those that read
    // or write the image, before the image is read or changed by other means.
    void finishDrawing() { rasterizer_.finish(); }
    void finishDrawing(const Raster::RasterImage* image) { rasterizer_.finishUsing(image); }
    // A frame of the current render target begins: its draws are held back and, when it is
    // complete, drawn only where they differ from the last such frame of that target.
    void beginRegionFrame();
    // Makes the device lost: TestCooperativeLevel answers DEVICELOST lostPolls times, then
    // DEVICENOTRESET until a Reset succeeds.
    void simulateDeviceLoss(int lostPolls = 1);
    bool isLost() const { return state_ != State::Ok; }
    Surface9* backBuffer() { return backBuffer_; }
    uint64_t presentCount() const { return presents_; }

    // Used by the resources.
    void registerResource(Resource9* resource);
    void unregisterResource(Resource9* resource);

private:
    enum class State { Ok, Lost, NotReset };

    void createSwapChain();
    void releaseBindings();
    void setDefaultStates();
    bool defaultPoolInUse() const;
    Raster::DrawState drawState();
    Raster::TransformState transformState() const;
    HRESULT draw(uint32_t type, uint32_t primitiveCount, const uint8_t* data, uint32_t stride,
                 size_t available);
    size_t defaultPoolBytes() const;

    D3DDEVICE_CREATION_PARAMETERS creation_;
    D3DPRESENT_PARAMETERS params_;
    State state_ = State::Ok;
    int lostPolls_ = 0;
    bool inScene_ = false;
    uint64_t presents_ = 0;
    uint32_t noiseSeed_ = 0x2545F491u;

    std::set<Resource9*> resources_;
    Surface9* backBuffer_ = nullptr;
    Surface9* autoDepth_ = nullptr;
    Surface9* renderTarget_ = nullptr;
    Surface9* depthStencil_ = nullptr;
    Texture9* textures_[Raster::kMaxStages] = {};
    VertexBuffer9* stream_ = nullptr;
    uint32_t streamOffset_ = 0, streamStride_ = 0;
    PixelShader9* pixelShader_ = nullptr;

    uint32_t renderStates_[kRenderStateCount] = {};
    uint32_t stageStates_[Raster::kMaxStages][kStageStateCount] = {};
    uint32_t samplerStates_[Raster::kMaxStages][kSamplerStateCount] = {};
    D3DMATRIX world_, view_, projection_;
    D3DVIEWPORT9 viewport_;
    D3DMATERIAL9 material_;
    D3DLIGHT9 lights_[Raster::kMaxLights];
    bool lightEnabled_[Raster::kMaxLights] = {};
    std::vector<float> shaderConstants_;
    uint32_t fvf_ = 0;

    Raster::Rasterizer rasterizer_;
    Raster::AssembledPrimitives assembled_;
    PresentTarget presentTarget_;
    AreaPresentTarget areaTarget_;
    // The back buffer as last presented, and where it changed since.
    uint64_t presentedSerial_ = 0, presentedVersion_ = 0;
    std::vector<Raster::Scissor> changedSincePresent_;
    std::vector<PresentRect> presentArea_;
    std::vector<uint32_t> presentScratch_;
};

} // namespace Platform::D3D9
