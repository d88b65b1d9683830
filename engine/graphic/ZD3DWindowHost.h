#pragma once
// A Direct3D window as the host of its back end's surfaces and batches.
#include "engine/graphic/ZD3DHost.h"

template <typename Api> class ZD3DWindowHost : public ZD3DHost<Api> {
public:
    using Window = typename Api::Window;

    // The one host the surfaces and batches of this back end share, pointed at the live window.
    static ZD3DWindowHost& shared();
    // Fills the back end's device hooks with the surfaces', batches' and pointer's operations,
    // so that the window reaches them at creation, at every frame and around device resets.
    static bool installHooks();
    void setWindow(Window* window) { mWindow = window; }
    Window* window() const { return mWindow; }

    typename Api::Device* device() override;
    bool isDeviceLost() override;
    void setDeviceLost() override;
    void waitForDevice() override;
    bool textureFormatSupported(uint32_t format) override;
    bool renderTargetFormatSupported(uint32_t format) override;
    bool nonSquareTextures() override;
    bool depthBufferWanted() override;
    ZBatchGeometry::Correction pictureCorrection() override;
    int gameWidth() override;
    int gameHeight() override;
    int offsetX() override;
    int offsetY() override;
    int actualWidth() override;
    int actualHeight() override;
    void setDrawArea(int viewWidth, int viewHeight, int viewTextureWidth, int viewTextureHeight,
                     bool intoTarget) override;
    uint32_t clearColor() override;
    void setClearColorPacked(uint32_t argb) override;
    void setWorldView(float x, float y, float angle, float zoom, bool clear) override;
    bool backBufferAsImage(int width, int height, ZImage& image) override;

private:
    Window* mWindow = nullptr;
};
