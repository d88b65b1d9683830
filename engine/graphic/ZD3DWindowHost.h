#pragma once
// The Direct3D 9 window as the host of the surfaces and batches.
#include "engine/graphic/ZD3D9Host.h"

class ZWindowD3D9;

class ZD3D9WindowHost : public ZD3D9Host {
public:
    // The one host the surfaces and batches share, pointed at the live window.
    static ZD3D9WindowHost& shared();
    // Fills the window's device hooks with the surfaces', batches' and pointer's operations, so
    // that the window reaches them at creation, at every frame and around device resets.
    static bool installHooks();
    void setWindow(ZWindowD3D9* window) { mWindow = window; }
    ZWindowD3D9* window() const { return mWindow; }

    Platform::D3D9::Device9* device() override;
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
    ZWindowD3D9* mWindow = nullptr;
};
