#pragma once
// Direct3D 8 as the shared Direct3D code of the window, the surfaces and the batches sees it:
// the same questions as ZD3D9Api, answered with the Direct3D 8 front of the device.
#include <cstdint>

#include "platform/d3d8/D3D8Types.h"

namespace Platform::D3D8 {
class Direct3D8;
class Device8;
class Texture8;
class Surface8;
class VertexBuffer8;
} // namespace Platform::D3D8

class ZWindowD3D;
template <typename Api> class ZWindowDirect3D;
class ZGraphicD3D;
class ZPixelShader;
class ZBatchD3D;

struct ZD3D8Api {
    using Direct3D = Platform::D3D8::Direct3D8;
    using Device = Platform::D3D8::Device8;
    using Texture = Platform::D3D8::Texture8;
    using Surface = Platform::D3D8::Surface8;
    using VertexBuffer = Platform::D3D8::VertexBuffer8;
    using PresentParameters = Platform::D3D8::D3DPRESENT_PARAMETERS;
    using Caps = Platform::D3D8::D3DCAPS8;
    using AdapterIdentifier = Platform::D3D8::D3DADAPTER_IDENTIFIER8;
    using Viewport = Platform::D3D8::D3DVIEWPORT8;
    using Light = Platform::D3D8::D3DLIGHT8;
    using Material = Platform::D3D8::D3DMATERIAL8;
    using SurfaceDesc = Platform::D3D8::D3DSURFACE_DESC;
    using Window = ZWindowD3D;
    using Graphic = ZGraphicD3D;
    using Batch = ZBatchD3D;

    static constexpr const char* kName = "D3D8";
    static constexpr const char* kInterfaceName = "Direct3D8";
    static constexpr const char16_t* kLibrary = u"d3d8.dll";
    static constexpr const char* kLibraryName = "d3d8.dll";
    static constexpr const char* kCreateEntry = "Direct3DCreate8";
    static constexpr uint32_t kSdkVersion = Platform::D3D8::D3D_SDK_VERSION;
    static constexpr uint32_t kTextureLockFlags = Platform::D3D::D3DLOCK_DISCARD;

    using CreateFunction = Direct3D* (*)(uint32_t sdkVersion);

    static Platform::D3D::HRESULT createTexture(Device* device, uint32_t width, uint32_t height,
                                                uint32_t levels, uint32_t usage, uint32_t format,
                                                uint32_t pool, Texture** texture);
    static Platform::D3D::HRESULT createDepthSurface(Device* device, uint32_t width, uint32_t height,
                                                     uint32_t format, Surface** surface);
    static Platform::D3D::HRESULT createVertexBuffer(Device* device, uint32_t length, uint32_t usage,
                                                     uint32_t fvf, uint32_t pool, VertexBuffer** buffer);
    static Platform::D3D::HRESULT getBackBuffer(Device* device, Surface** surface);
    static Platform::D3D::HRESULT lockBuffer(VertexBuffer* buffer, uint32_t flags, void** data);
    static void setFilter(Device* device, uint32_t stage, uint32_t filter, bool mip);
    static void setAddress(Device* device, uint32_t stage, uint32_t mode);
    static void setVertexFormat(Device* device, uint32_t fvf);
    static void setStream(Device* device, VertexBuffer* buffer, uint32_t stride);
    // Draws into the target with exactly this depth surface (none when null).
    static void setTarget(Device* device, Surface* target, Surface* depth);
    static void setPresentation(PresentParameters& params, bool fullScreen, int maxFrameRate);
    static uint32_t presentationInterval(const PresentParameters& params);
    // The device objects of the pixel-shader list: released before a reset and at teardown,
    // made again after a reset; a shader without one sets nothing, null sets none.
    static void releasePixelShaders(Device* device);
    static void restorePixelShaders(Device* device);
    static void setPixelShader(Device* device, ZPixelShader* shader);
    // A frame of the current render target begins (see ZWindow::beginRegionFrame).
    static void beginRegionFrame(Device* device);
    static ZWindowDirect3D<ZD3D8Api>*& liveWindow();
};
