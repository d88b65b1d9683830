#pragma once
// Direct3D 9 as the shared Direct3D code of the window, the surfaces and the batches sees it:
// its types, its library and entry point, its diagnostic name, and the calls whose shape
// differs between the Direct3D versions.
#include <cstdint>

#include "platform/d3d9/D3D9Types.h"

namespace Platform::D3D9 {
class Direct3D9;
class Device9;
class Texture9;
class Surface9;
class VertexBuffer9;
} // namespace Platform::D3D9

class ZWindowD3D9;
template <typename Api> class ZWindowDirect3D;
class ZGraphicD3D9;
class ZPixelShader;
class ZBatchD3D9;

struct ZD3D9Api {
    using Direct3D = Platform::D3D9::Direct3D9;
    using Device = Platform::D3D9::Device9;
    using Texture = Platform::D3D9::Texture9;
    using Surface = Platform::D3D9::Surface9;
    using VertexBuffer = Platform::D3D9::VertexBuffer9;
    using PresentParameters = Platform::D3D9::D3DPRESENT_PARAMETERS;
    using Caps = Platform::D3D9::D3DCAPS9;
    using AdapterIdentifier = Platform::D3D9::D3DADAPTER_IDENTIFIER9;
    using Viewport = Platform::D3D9::D3DVIEWPORT9;
    using Light = Platform::D3D9::D3DLIGHT9;
    using Material = Platform::D3D9::D3DMATERIAL9;
    using SurfaceDesc = Platform::D3D9::D3DSURFACE_DESC;
    using Window = ZWindowD3D9;
    using Graphic = ZGraphicD3D9;
    using Batch = ZBatchD3D9;

    // Diagnostics begin with the name and ": ".
    static constexpr const char* kName = "D3D9";
    static constexpr const char* kInterfaceName = "Direct3D9";
    static constexpr const char16_t* kLibrary = u"d3d9.dll";
    static constexpr const char* kLibraryName = "d3d9.dll";
    static constexpr const char* kCreateEntry = "Direct3DCreate9";
    static constexpr uint32_t kSdkVersion = Platform::D3D9::D3D_SDK_VERSION;
    // Lock flags of the texture writes (clearing a new texture, converting pixels).
    static constexpr uint32_t kTextureLockFlags = 0;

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
    // Texture filtering (magnification, minification and, with mip, the mip levels) and the
    // address mode of u and v on one stage.
    static void setFilter(Device* device, uint32_t stage, uint32_t filter, bool mip);
    static void setAddress(Device* device, uint32_t stage, uint32_t mode);
    static void setVertexFormat(Device* device, uint32_t fvf);
    static void setStream(Device* device, VertexBuffer* buffer, uint32_t stride);
    // Draws into the target; the depth surface is bound only when there is one.
    static void setTarget(Device* device, Surface* target, Surface* depth);
    // Presentation fields that depend on the mode and the frame-rate setting: swap effect,
    // flags and the presentation interval.
    static void setPresentation(PresentParameters& params, bool fullScreen, int maxFrameRate);
    static uint32_t presentationInterval(const PresentParameters& params);
    // The device objects of the pixel-shader list: released before a reset and at teardown,
    // made again after a reset; a shader without one sets nothing, null sets none.
    static void releasePixelShaders(Device* device);
    static void restorePixelShaders(Device* device);
    static void setPixelShader(Device* device, ZPixelShader* shader);
    // A frame of the current render target begins (see ZWindow::beginRegionFrame).
    static void beginRegionFrame(Device* device);
    // The live window of this back end (read by the pixel shaders and the surfaces).
    static ZWindowDirect3D<ZD3D9Api>*& liveWindow();
};
