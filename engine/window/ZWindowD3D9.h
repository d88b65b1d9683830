#pragma once
// The game window on Direct3D 9 (see ZWindowDirect3D): a resizable window when asked, which
// then takes dropped files; a picture stretched over the desktop in full screen; the retrace
// wait through an event query; the back buffer read through a system-memory copy.
#include "engine/graphic/ZD3D9Api.h"
#include "engine/window/ZWindowDirect3D.h"

class ZWindowD3D9 final : public ZWindowDirect3D<ZD3D9Api> {
public:
    explicit ZWindowD3D9(bool depthBuffer) : ZWindowDirect3D(depthBuffer) {}

    void setPixelShaderConstant(unsigned registerIndex, const float values[4]) override;

protected:
    bool isFixedWindow() const override { return false; }
    ZPictureLayout correctPicture(int gameWidth, int gameHeight, int desktopWidth, int desktopHeight,
                                  bool fullScreen, bool aspectCorrection) override;
    uint32_t fullScreenFormatUsage() const override { return 0; }
    bool searchesDepthAtModeSwitch() const override { return false; }
    void traceCreateDeviceFailure(Platform::D3D::HRESULT result) override;
    void defaultRenderStatesSet() override {}
    void flushRetrace(bool presented) override;
    void afterFlipMessages() override {}
    int limiterRate() const override { return maxFrameRate(); }
    bool lockBackBufferPixels(Platform::D3D9::Surface9* backBuffer, uint32_t width, uint32_t height,
                              uint32_t format, BackBufferPixels& pixels) override;
    void releaseBackBufferPixels(BackBufferPixels& pixels) override;
};

// Instantiated once, with the window code.
extern template class ZWindowDirect3D<ZD3D9Api>;

// The live Direct3D 9 window, read by the surfaces, batches and pixel shaders.
extern ZWindowDirect3D<ZD3D9Api>* gWindowD3D9;
