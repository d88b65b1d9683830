#pragma once
// The game window on Direct3D 8, the fallback when Direct3D 9 does not start (see
// ZWindowDirect3D). It differs from the Direct3D 9 window in this: it is never resizable and
// takes no dropped files; an accelerator table keeps Alt+Enter and F10 from the application,
// and keys pressed with Alt make no events; full screen pillar-boxes or letter-boxes the picture
// with one scale; the depth format is searched again at every mode switch; a windowed window
// with no frame limit is held to the display frequency; after each full-screen Present the back
// buffer is read to wait for the frame; a full-screen window that loses the foreground releases
// its device objects, resets and minimises; the back buffer is read in place; pixel shaders are
// handles and take no constants.
#include "engine/graphic/ZD3D8Api.h"
#include "engine/window/ZWindowDirect3D.h"

class ZWindowD3D final : public ZWindowDirect3D<ZD3D8Api> {
public:
    explicit ZWindowD3D(bool depthBuffer) : ZWindowDirect3D(depthBuffer) {}

    void resizeBackBuffer(int, int) override {}
    void setPixelShaderConstant(unsigned, const float*) override {}

    // The display frequency the frame limiter uses for a windowed window without a limit: the
    // display mode's, recorded whenever the default render states are set (0 before).
    int limiterFrequency() const { return mLimiterFrequency; }

protected:
    bool isFixedWindow() const override { return true; }
    ZPictureLayout correctPicture(int gameWidth, int gameHeight, int desktopWidth, int desktopHeight,
                                  bool fullScreen, bool aspectCorrection) override;
    uint32_t fullScreenFormatUsage() const override;
    bool searchesDepthAtModeSwitch() const override { return true; }
    void traceCreateDeviceFailure(Platform::D3D::HRESULT result) override;
    void defaultRenderStatesSet() override;
    void flushRetrace(bool presented) override;
    void afterFlipMessages() override;
    int limiterRate() const override;
    bool lockBackBufferPixels(Platform::D3D8::Surface8* backBuffer, uint32_t width, uint32_t height,
                              uint32_t format, BackBufferPixels& pixels) override;
    void releaseBackBufferPixels(BackBufferPixels& pixels) override;

private:
    int mLimiterFrequency = 0;
};

// Instantiated once, with the window code.
extern template class ZWindowDirect3D<ZD3D8Api>;

// The live Direct3D 8 window, read by the surfaces, batches and pixel shaders.
extern ZWindowDirect3D<ZD3D8Api>* gWindowD3D8;
