#include "engine/graphic/ZD3D9WindowHost.h"

#include "engine/batch/ZBatchD3D9.h"
#include "engine/graphic/ZGraphicD3D9.h"
#include "engine/input/ZInput.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZD3D9DeviceHooks.h"
#include "engine/window/ZWindowD3D9.h"

namespace {

int formatIndex(uint32_t format) {
    for (int i = 0; i < ZWindowD3D9::kFormatCount; ++i) {
        if (ZWindowD3D9::kFormats[i] == format)
            return i;
    }
    return -1;
}

// The window's start-up check: can a 256 x 256 render target be made?
int testRenderTarget() {
    ZGraphic* surface = ZSystem::createGraphic();
    if (!surface)
        return -1;
    const bool made = surface->makeRenderTarget(256, 256, true, true, false);
    delete surface;
    return made ? 1 : 0;
}

} // namespace

bool ZD3D9WindowHost::installHooks() {
    ZD3D9DeviceHooks& hooks = ZD3D9DeviceHooks::instance();
    hooks.attachDevice = &ZGraphicD3D9::attachDevice;
    hooks.releaseDeviceObjects = &ZGraphicD3D9::releaseDeviceObjects;
    hooks.restoreRenderTargets = &ZGraphicD3D9::restoreRenderTargets;
    hooks.closeOpenRenderTarget = &ZGraphicD3D9::closeOpenRenderTarget;
    hooks.drawFadeRect = &ZGraphicD3D9::drawFadeRect;
    hooks.testRenderTarget = &testRenderTarget;
    hooks.setBatchDevice = &ZBatchD3D9::setBatchDevice;
    hooks.releaseBatchBuffers = &ZBatchD3D9::releaseBatchBuffers;
    hooks.restoreBatchBuffers = &ZBatchD3D9::restoreBatchBuffers;
    hooks.resetBatchFrames = &ZBatchD3D9::resetBatchFrames;
    hooks.drawPointer = &ZInput::drawPointer;
    return true;
}

ZD3D9WindowHost& ZD3D9WindowHost::shared() {
    static ZD3D9WindowHost* host = new ZD3D9WindowHost;
    return *host;
}

void ZGraphicD3D9::attachDevice(ZWindowD3D9* window) {
    ZD3D9WindowHost& host = ZD3D9WindowHost::shared();
    host.setWindow(window);
    attachHost(window ? &host : nullptr);
}

void ZBatchD3D9::setBatchDevice(ZWindowD3D9* window) {
    ZD3D9WindowHost& host = ZD3D9WindowHost::shared();
    host.setWindow(window);
    setBatchHost(window ? &host : nullptr);
}

Platform::D3D9::Device9* ZD3D9WindowHost::device() {
    return mWindow ? mWindow->getDevice() : nullptr;
}

bool ZD3D9WindowHost::isDeviceLost() {
    return !mWindow || mWindow->isDeviceLost();
}

void ZD3D9WindowHost::setDeviceLost() {
    // The window raises its own flag when its next flip finds the device lost; until then every
    // draw keeps testing the device and draws nothing.
}

void ZD3D9WindowHost::waitForDevice() {
    if (mWindow)
        mWindow->flipBackBuffer(true);
}

bool ZD3D9WindowHost::textureFormatSupported(uint32_t format) {
    const int index = formatIndex(format);
    return mWindow && index >= 0 && mWindow->isTextureFormatSupported(index);
}

bool ZD3D9WindowHost::renderTargetFormatSupported(uint32_t format) {
    const int index = formatIndex(format);
    return mWindow && index >= 0 && mWindow->isRenderTargetFormatSupported(index);
}

bool ZD3D9WindowHost::nonSquareTextures() {
    return mWindow && mWindow->supportsNonSquareTextures();
}

bool ZD3D9WindowHost::depthBufferWanted() {
    return mWindow && mWindow->presentParameters().EnableAutoDepthStencil != 0;
}

ZBatchGeometry::Correction ZD3D9WindowHost::pictureCorrection() {
    ZBatchGeometry::Correction c;
    if (!mWindow)
        return c;
    c.on = mWindow->isPictureCorrected();
    c.scaleX = mWindow->getScaleX();
    c.scaleY = mWindow->getScaleY();
    c.offsetX = static_cast<float>(mWindow->getOffsetX());
    c.offsetY = static_cast<float>(mWindow->getOffsetY());
    return c;
}

int ZD3D9WindowHost::gameWidth() {
    return mWindow ? mWindow->getGameWidth() : 0;
}

int ZD3D9WindowHost::gameHeight() {
    return mWindow ? mWindow->getGameHeight() : 0;
}

int ZD3D9WindowHost::offsetX() {
    return mWindow ? mWindow->getOffsetX() : 0;
}

int ZD3D9WindowHost::offsetY() {
    return mWindow ? mWindow->getOffsetY() : 0;
}

int ZD3D9WindowHost::actualWidth() {
    return mWindow ? mWindow->getActualWidth() : 0;
}

int ZD3D9WindowHost::actualHeight() {
    return mWindow ? mWindow->getActualHeight() : 0;
}

void ZD3D9WindowHost::setDrawArea(int viewWidth, int viewHeight, int viewTextureWidth, int viewTextureHeight,
                                  bool intoTarget) {
    if (mWindow)
        mWindow->setDrawingIntoTarget(intoTarget, viewWidth, viewHeight, viewTextureWidth, viewTextureHeight);
}

uint32_t ZD3D9WindowHost::clearColor() {
    return mWindow ? mWindow->getClearColor() : 0;
}

void ZD3D9WindowHost::setClearColorPacked(uint32_t argb) {
    if (!mWindow)
        return;
    // Channels given at the middle of their step, so that the window's truncation gives them back.
    auto channel = [argb](int shift) {
        return (static_cast<float>((argb >> shift) & 0xFFu) + 0.5f) / 255.0f;
    };
    mWindow->setClearColor(channel(16), channel(8), channel(0), channel(24));
}

void ZD3D9WindowHost::setWorldView(float x, float y, float angle, float zoom, bool clear) {
    if (mWindow)
        mWindow->setWorldView(x, y, angle, zoom, clear);
}

bool ZD3D9WindowHost::backBufferAsImage(int width, int height, ZImage& image) {
    return mWindow && mWindow->getBackBufferAsImage(width, height, image);
}
