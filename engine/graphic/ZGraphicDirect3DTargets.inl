// Direct3D 9 render targets: creation with an optional depth buffer, switching the device's
// target in and out (nested up to four deep), clear requests, loss on device reset, and the
// copy of the back buffer into a surface.
#include <cstring>

#include "engine/graphic/ZD3D9Host.h"
#include "engine/graphic/ZD3D9SurfaceState.h"
#include "engine/graphic/ZGraphicD3D9.h"
#include "engine/image/ZImage.h"
#include "engine/system/DebugTrace.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"

using namespace Platform::D3D9;

namespace {

constexpr uint32_t kDepthFormats[] = {D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8,
                                      D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D24X4S4};

ZD3D9SurfaceState& state() {
    return ZD3D9SurfaceState::instance();
}

void resetSharedStates() {
    ZD3D9SurfaceState& s = state();
    s.forgetStates();
    if (!s.device)
        return;
    s.device->SetTexture(0, nullptr);
    s.device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    s.device->SetTransform(D3DTS_WORLD, &s.identity);
}

void pushTarget(ZGraphicD3D9* target) {
    ZGraphicD3D9** stack = state().targetStack;
    for (int i = ZD3D9SurfaceState::kTargetStackDepth - 1; i > 0; --i)
        stack[i] = stack[i - 1];
    stack[0] = target;
}

void popTarget() {
    ZGraphicD3D9** stack = state().targetStack;
    for (int i = 0; i < ZD3D9SurfaceState::kTargetStackDepth - 1; ++i)
        stack[i] = stack[i + 1];
    stack[ZD3D9SurfaceState::kTargetStackDepth - 1] = nullptr;
}

} // namespace

bool ZGraphicD3D9::makeRenderTarget(int width, int height, bool trueColor, bool alpha, bool wantDepth) {
    if (state().host) {
        ZD3D9Host* host = state().host;
        while (host->isDeviceLost() || (host->device() && host->device()->TestCooperativeLevel() != D3D_OK)) {
            DebugTrace("D3D9: device lost, waiting for reset");
            host->waitForDevice();
        }
    }
    return createRenderTarget(width, height, trueColor, alpha, wantDepth);
}

bool ZGraphicD3D9::createRenderTarget(int width, int height, bool trueColor, bool alpha, bool wantDepth) {
    freePicture();
    mTrueColor = trueColor;
    mAlpha = alpha;
    mWantDepth = wantDepth;
    ZD3D9SurfaceState& s = state();
    if (!s.device || !s.host || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return false;
    int textureWidth = 0;
    int textureHeight = 0;
    ZTextureLayout::paddedSize(width, height, s.host->nonSquareTextures(), textureWidth, textureHeight);
    if (!createTexture(0, textureWidth, textureHeight, true, 1))
        return false;
    mTextureCount = 1;
    HRESULT result = mTextures[0]->GetSurfaceLevel(0, &mTargetSurface);
    if (failed(result) || !mTargetSurface) {
        // A target without a surface could never be drawn into: report it instead.
        DebugTrace("D3D9: GetSurfaceLevel returned 0x%X for a render target, ERROR",
                   static_cast<unsigned>(result));
        mTargetSurface = nullptr;
        freePicture();
        return false;
    }
    if (wantDepth && s.host->depthBufferWanted()) {
        result = D3DERR_NOTAVAILABLE;
        for (uint32_t format : kDepthFormats) {
            result = s.device->CreateDepthStencilSurface(static_cast<uint32_t>(textureWidth),
                                                         static_cast<uint32_t>(textureHeight), format,
                                                         D3DMULTISAMPLE_NONE, 0, 1, &mDepthSurface, nullptr);
            if (result == D3D_OK)
                break;
            mDepthSurface = nullptr;
        }
        if (result != D3D_OK) {
            DebugTrace(
                "D3D9: CreateDepthStencilSurface returned 0x%X while creating render target depth buffer, "
                "ERROR",
                static_cast<unsigned>(result));
            freePicture();
            return false;
        }
    }
    mTileCount = 0;
    mIsRenderTarget = true;
    mClearRequested = true;
    mWidth = static_cast<float>(width);
    mHeight = static_cast<float>(height);
    mTextureWidths[0] = static_cast<float>(textureWidth);
    mTextureHeights[0] = static_cast<float>(textureHeight);
    return true;
}

void ZGraphicD3D9::requestTargetClear() {
    mClearRequested = true;
}

bool ZGraphicD3D9::wasRenderTargetLost() {
    if (!mIsRenderTarget)
        return false;
    bool lost = mContentLost;
    mContentLost = false;
    return lost;
}

void ZGraphicD3D9::beginRenderToTarget() {
    ZD3D9SurfaceState& s = state();
    if (!mIsRenderTarget || !s.device || !s.host)
        return;
    pushTarget(this);
    s.device->EndScene();
    if (mTargetSurface)
        s.device->SetRenderTarget(0, mTargetSurface);
    if (mDepthSurface)
        s.device->SetDepthStencilSurface(mDepthSurface);
    D3DVIEWPORT9 viewport;
    viewport.X = 0;
    viewport.Y = 0;
    viewport.Width = static_cast<uint32_t>(mWidth);
    viewport.Height = static_cast<uint32_t>(mHeight);
    viewport.MinZ = 0;
    viewport.MaxZ = 1;
    s.device->SetViewport(&viewport);
    s.device->BeginScene();
    s.correction = ZBatchGeometry::Correction{};
    s.host->setDrawArea(static_cast<int>(mWidth), static_cast<int>(mHeight),
                        static_cast<int>(mTextureWidths[0]), static_cast<int>(mTextureHeights[0]), true);
    // A requested clear fills the target with transparent black.
    const uint32_t clearColor = s.host->clearColor();
    s.host->setClearColorPacked(0);
    s.host->setWorldView(0, 0, 0, 1, mClearRequested);
    s.host->setClearColorPacked(clearColor);
    mClearRequested = false;
    resetSharedStates();
}

void ZGraphicD3D9::endRenderToTarget() {
    ZD3D9SurfaceState& s = state();
    if (!mIsRenderTarget)
        return;
    if (s.device && s.host)
        switchToBackBuffer();
    // Closing always pops the target on top; an enclosing one resumes.
    popTarget();
    if (ZGraphicD3D9* enclosing = s.targetStack[0]) {
        popTarget();
        enclosing->beginRenderToTarget();
    }
}

void ZGraphicD3D9::switchToBackBuffer() {
    ZD3D9SurfaceState& s = state();
    s.device->EndScene();
    if (s.savedBackBuffer)
        s.device->SetRenderTarget(0, s.savedBackBuffer);
    if (s.savedDepth)
        s.device->SetDepthStencilSurface(s.savedDepth);
    D3DVIEWPORT9 viewport;
    viewport.X = static_cast<uint32_t>(s.host->offsetX());
    viewport.Y = static_cast<uint32_t>(s.host->offsetY());
    viewport.Width = static_cast<uint32_t>(s.host->actualWidth());
    viewport.Height = static_cast<uint32_t>(s.host->actualHeight());
    viewport.MinZ = 0;
    viewport.MaxZ = 1;
    s.device->SetViewport(&viewport);
    s.device->BeginScene();
    resetSharedStates();
    s.correction = s.host->pictureCorrection();
    s.host->setDrawArea(s.host->gameWidth(), s.host->gameHeight(), s.host->gameWidth(), s.host->gameHeight(),
                        false);
    s.host->setWorldView(0, 0, 0, 1, false);
}

void ZGraphicD3D9::closeOpenRenderTarget() {
    ZD3D9SurfaceState& s = state();
    while (ZGraphicD3D9* open = s.targetStack[0]) {
        DebugTrace("D3D9: missing endRenderToTarget");
        if (open->mIsRenderTarget)
            open->endRenderToTarget();
        else
            popTarget();
    }
    resetSharedStates();
}

bool ZGraphicD3D9::grabBackBuffer(int, bool tiled, const ZTileRow* table) {
    ZD3D9SurfaceState& s = state();
    if (!s.host)
        return false;
    const int width = s.host->gameWidth();
    const int height = s.host->gameHeight();
    ZImage image;
    if (!s.host->backBufferAsImage(width, height, image) || !image.getPixels() || image.getWidth() != width ||
        image.getHeight() != height)
        return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    mPixelCopy = std::make_unique<uint32_t[]>(count);
    std::memcpy(mPixelCopy.get(), image.getPixels(), count * sizeof(uint32_t));
    mWidth = static_cast<float>(width);
    mHeight = static_cast<float>(height);
    mTrueColor = true;
    mAlpha = false;
    return uploadPixels(mPixelCopy.get(), nullptr, 0, width, height, tiled, table);
}
