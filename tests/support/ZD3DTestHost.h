/*
 * Creates a software-processed device and serves it to the surface and batch code through the
 * ZD3DHost interface. The constructor builds the device, sets its states, opens a scene and only
 * then attaches itself to Graphic and Batch; the destructor undoes this while the device still
 * exists. Between them a scene stays open, and flip closes it, recovers a lost device if it can,
 * and opens the next. Public fields let a test refuse formats, fail a read-back or count resets.
 */
#pragma once
// A stand-in for a Direct3D window in the surface and batch tests: a software device with a
// back buffer of the game size, the window's default render states, the 2D view of the game
// screen (or of the open render target), and the window's device-reset protocol. One for each
// Direct3D version (ZD3D9TestHost, ZD3D8TestHost).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>

#include "support/D3DEngineView.h"

#include "engine/batch/ZBatchDirect3D.h"
#include "engine/graphic/ZD3D8Api.h"
#include "engine/graphic/ZD3D9Api.h"
#include "engine/graphic/ZD3DHost.h"
#include "engine/graphic/ZGraphicDirect3D.h"
#include "engine/image/ZImage.h"
#include "engine/window/ZWindowDirect3D.h"
#include "platform/d3d8/Device8.h"
#include "platform/d3d8/Direct3D8.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Seams9.h"
#include "platform/d3d9/Surface9.h"

namespace testsupport {

// A device of each version, made the way the windows make theirs.
inline Platform::D3D9::Direct3D9* createDirect3D(ZD3D9Api) {
    // The argument only picks the overload, so the template can call createDirect3D(Api{}) for
    // either version.
    return Platform::D3D9::createDirect3D9(Platform::D3D9::D3D_SDK_VERSION);
}
inline Platform::D3D8::Direct3D8* createDirect3D(ZD3D8Api) {
    return Platform::D3D8::createDirect3D8(Platform::D3D8::D3D_SDK_VERSION);
}
inline void setInterval(Platform::D3D9::D3DPRESENT_PARAMETERS& params) {
    params.PresentationInterval = Platform::D3D::D3DPRESENT_INTERVAL_ONE;
}
inline void setInterval(Platform::D3D8::D3DPRESENT_PARAMETERS& params) {
    // The interval field has another name in this version, which is why the constructor leaves it
    // to an overload chosen by the parameter type.
    params.FullScreen_PresentationInterval = Platform::D3D::D3DPRESENT_INTERVAL_DEFAULT;
    params.Flags = Platform::D3D::D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
}

} // namespace testsupport

// Graphic and Batch are attached through static calls, so keep one live host per Api: a second
// would replace the first, and its destructor would detach both.
template <typename Api> class ZD3DTestHost : public ZD3DHost<Api> {
public:
    using Graphic = ZGraphicDirect3D<Api>;
    using Batch = ZBatchDirect3D<Api>;

    explicit ZD3DTestHost(int width = 200, int height = 150, bool depth = false)
        : mGameWidth(width), mGameHeight(height), mDepth(depth) {
        using namespace Platform::D3D;
        Platform::D3D9::Seams9::reset();
        mD3D = testsupport::createDirect3D(Api{});
        mParams.BackBufferWidth = static_cast<uint32_t>(width);
        mParams.BackBufferHeight = static_cast<uint32_t>(height);
        mParams.BackBufferFormat = D3DFMT_X8R8G8B8;
        mParams.BackBufferCount = 1;
        mParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
        mParams.Windowed = 1;
        mParams.EnableAutoDepthStencil = depth ? 1 : 0;
        mParams.AutoDepthStencilFormat = D3DFMT_D24X8;
        testsupport::setInterval(mParams);
        EXPECT_EQ(mD3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                     &mParams, &mDevice),
                  D3D_OK);
        // The view size must be known before setDefaultStates, which builds the projection from
        // it.
        mViewWidth = mViewTextureWidth = width;
        mViewHeight = mViewTextureHeight = height;
        setDefaultStates();
        mDevice->BeginScene();
        Graphic::attachHost(this);
        Batch::setBatchHost(this);
    }

    ~ZD3DTestHost() override {
        // Buffers and device objects go first, while the device they came from is alive and the
        // host is still attached; the device then goes before the Direct3D object that made it.
        Batch::releaseBatchBuffers();
        Graphic::releaseDeviceObjects(true);
        Graphic::attachHost(nullptr);
        Batch::setBatchHost(nullptr);
        mDevice->Release();
        mD3D->Release();
        Platform::D3D9::Seams9::reset();
    }

    typename Api::Device* device() override { return mDevice; }
    bool isDeviceLost() override { return mLost; }
    void setDeviceLost() override { mLost = true; }
    // Makes a single recovery attempt, not a wait: if the device cannot be reset yet, mLost is
    // still true on return.
    void waitForDevice() override { flip(); }
    // Every format is supported unless a test has put it in the refused set.
    bool textureFormatSupported(uint32_t format) override { return !mRefusedTextures.count(format); }
    bool renderTargetFormatSupported(uint32_t format) override { return !mRefusedTargets.count(format); }
    bool nonSquareTextures() override { return mNonSquare; }
    bool depthBufferWanted() override { return mDepth; }
    ZBatchGeometry::Correction pictureCorrection() override { return mCorrection; }
    int gameWidth() override { return mGameWidth; }
    int gameHeight() override { return mGameHeight; }
    int offsetX() override { return 0; }
    int offsetY() override { return 0; }
    int actualWidth() override { return mGameWidth; }
    int actualHeight() override { return mGameHeight; }
    void setDrawArea(int viewWidth, int viewHeight, int viewTextureWidth, int viewTextureHeight,
                     bool intoTarget) override {
        // Only records the values; the device's projection changes at the next setWorldView.
        mViewWidth = viewWidth;
        mViewHeight = viewHeight;
        mViewTextureWidth = viewTextureWidth;
        mViewTextureHeight = viewTextureHeight;
        mIntoTarget = intoTarget;
    }
    uint32_t clearColor() override { return mClearColor; }
    void setClearColorPacked(uint32_t argb) override { mClearColor = argb; }
    void setWorldView(float, float, float, float, bool clear) override {
        // The four view arguments are ignored: the projection follows the recorded view size
        // alone. Clearing touches the colour target, not depth.
        setEngineOrthoView(mDevice, static_cast<float>(mViewWidth), static_cast<float>(mViewHeight));
        if (clear)
            mDevice->Clear(0, nullptr, Platform::D3D::D3DCLEAR_TARGET, mClearColor, 1.0f, 0);
    }
    bool backBufferAsImage(int width, int height, ZImage& image) override {
        if (mFailReadBack)
            return false;
        // Copies from the top left corner of the back buffer, converting each pixel to the engine
        // layout and forcing alpha to opaque.
        auto pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y * width + x)] = toEngine(pixel(x, y)) | 0xFF000000u;
        image.setPixels(width, height, false, std::move(pixels));
        return true;
    }

    // The back buffer, 0xAARRGGBB.
    uint32_t pixel(int x, int y) { return mDevice->backBuffer()->image()->pixel(x, y); }
    void clear(uint32_t argb) {
        // Passes false so that the view is set without a clear to mClearColor; the given colour is
        // used instead.
        setWorldView(0, 0, 0, 1, false);
        mDevice->Clear(0, nullptr, Platform::D3D::D3DCLEAR_TARGET, argb, 1.0f, 0);
    }
    // 0xAARRGGBB to the engine-image layout and back.
    static uint32_t toEngine(uint32_t argb) {
        // Swaps red and blue and keeps alpha and green: 0x80112233 becomes 0x80332211. A second
        // swap restores the value, so toArgb can use the same function.
        return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
    }
    static uint32_t toArgb(uint32_t engine) { return toEngine(engine); }

    // What the window does at the end of a frame and when it finds its device lost: close
    // open targets, restart the batch rings, present, and reset a lost device with the
    // release and restore steps around the reset.
    void flip() {
        using namespace Platform::D3D;
        Graphic::closeOpenRenderTarget();
        mDevice->EndScene();
        Batch::resetBatchFrames();
        HRESULT level = mDevice->TestCooperativeLevel();
        // A device in this state cannot be reset yet, so the loss is only noted and a later flip
        // tries again.
        if (level == D3DERR_DEVICELOST) {
            // Also taken when the device reports no trouble but setDeviceLost was called, so a
            // test can force a reset.
            mLost = true;
        } else if (level == D3DERR_DEVICENOTRESET || mLost) {
            mLost = true;
            // Direct3D refuses to reset a device while default-pool resources are still held, so
            // these releases must come before Reset.
            Batch::releaseBatchBuffers();
            Graphic::releaseDeviceObjects(false);
            // On success the default states return first, since a reset discards them, then the
            // targets and batch buffers. On failure mLost stays true and the next flip repeats the
            // whole step.
            if (mDevice->Reset(&mParams) == D3D_OK) {
                setDefaultStates();
                Graphic::restoreRenderTargets();
                Batch::restoreBatchBuffers();
                Graphic::attachHost(this);
                Batch::setBatchHost(this);
                mLost = false;
                ++mResets;
            }
        }
        // The scene is reopened whether or not the device was recovered, matching the EndScene of
        // the next flip.
        mDevice->BeginScene();
        setWorldView(0, 0, 0, 1, false);
    }

    typename Api::Direct3D* mD3D = nullptr;
    typename Api::Device* mDevice = nullptr;
    // Kept as a member because Reset needs the same parameters that created the device.
    typename Api::PresentParameters mParams;
    int mGameWidth, mGameHeight;
    bool mDepth;
    bool mLost = false;
    bool mNonSquare = true;
    bool mFailReadBack = false;
    // Counts successful resets only.
    int mResets = 0;
    std::set<uint32_t> mRefusedTextures;
    std::set<uint32_t> mRefusedTargets;
    ZBatchGeometry::Correction mCorrection;
    // Last values given to setDrawArea; of these, only mViewWidth and mViewHeight shape the
    // projection.
    int mViewWidth = 0, mViewHeight = 0, mViewTextureWidth = 0, mViewTextureHeight = 0;
    bool mIntoTarget = false;
    uint32_t mClearColor = 0;

private:
    void setDefaultStates() {
        // The window's own defaults, so that the surfaces and batches draw as in the game.
        ZWindowDirect3D<Api>::applyDefaultRenderStates(mDevice);
        setWorldView(0, 0, 0, 1, false);
    }
};

using ZD3D9TestHost = ZD3DTestHost<ZD3D9Api>;
using ZD3D8TestHost = ZD3DTestHost<ZD3D8Api>;
