/*
 * Passes what the drawing code asks of its Direct3D window on to the live window, and gives the
 * window the drawing code's functions in return. Surfaces and batches reach the window through the
 * shared host, while the window reaches them through the hook table that installHooks fills. The
 * host does not own the window and may have none: queries then answer zero, false, null or a
 * default correction, the device counts as lost, and actions do nothing.
 */
#include "engine/graphic/ZD3DWindowHost.h"

#include "engine/batch/ZBatchD3D.h"
#include "engine/batch/ZBatchD3D9.h"
#include "engine/graphic/ZD3D8Api.h"
#include "engine/graphic/ZD3D9Api.h"
#include "engine/graphic/ZGraphicD3D.h"
#include "engine/graphic/ZGraphicD3D9.h"
#include "engine/input/ZInput.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZD3DDeviceHooks.h"
#include "engine/window/ZWindowD3D.h"
#include "engine/window/ZWindowD3D9.h"

namespace {

// Position of the format in the window's own table, or -1 when it is not there. The window's
// support queries take that position and not the format, so the callers test for -1 first.
template <typename Api> int formatIndex(uint32_t format) {
    for (int i = 0; i < ZWindowDirect3D<Api>::kFormatCount; ++i) {
        if (ZWindowDirect3D<Api>::kFormats[i] == format)
            return i;
    }
    return -1;
}

// The window's start-up check: can a 256 x 256 render target be made?
int testRenderTarget() {
    // Three answers: -1 when no surface could be created, 0 when the target could not be made, 1
    // when it could. The surface belongs to this function, which deletes it before answering.
    ZGraphic* surface = ZSystem::createGraphic();
    if (!surface)
        return -1;
    const bool made = surface->makeRenderTarget(256, 256, true, true, false);
    delete surface;
    return made ? 1 : 0;
}

} // namespace

// Only stores function addresses, so it needs neither a window nor a device, and calling it again
// writes the same values. The render-target test and the pointer hook are the same for both back
// ends; the others come from the Api's surface and batch classes.
template <typename Api> bool ZD3DWindowHost<Api>::installHooks() {
    using Graphic = typename Api::Graphic;
    using Batch = typename Api::Batch;
    ZD3DDeviceHooks<Api>& hooks = ZD3DDeviceHooks<Api>::instance();
    hooks.attachDevice = &Graphic::attachDevice;
    hooks.releaseDeviceObjects = &Graphic::releaseDeviceObjects;
    hooks.restoreRenderTargets = &Graphic::restoreRenderTargets;
    hooks.closeOpenRenderTarget = &Graphic::closeOpenRenderTarget;
    hooks.unbindRenderTargets = &Graphic::unbindRenderTargets;
    hooks.drawFadeRect = &Graphic::drawFadeRect;
    hooks.testRenderTarget = &testRenderTarget;
    hooks.setBatchDevice = &Batch::setBatchDevice;
    hooks.releaseBatchBuffers = &Batch::releaseBatchBuffers;
    hooks.restoreBatchBuffers = &Batch::restoreBatchBuffers;
    hooks.resetBatchFrames = &Batch::resetBatchFrames;
    hooks.drawPointer = &ZInput::drawPointer;
    return true;
}

template <typename Api> ZD3DWindowHost<Api>& ZD3DWindowHost<Api>::shared() {
    static ZD3DWindowHost* host = new ZD3DWindowHost;
    return *host;
}

template <typename Api> typename Api::Device* ZD3DWindowHost<Api>::device() {
    return mWindow ? mWindow->getDevice() : nullptr;
}

// Without a window the device counts as lost, so a caller that tests this first does not go on to
// use the null from device().
template <typename Api> bool ZD3DWindowHost<Api>::isDeviceLost() {
    return !mWindow || mWindow->isDeviceLost();
}

template <typename Api> void ZD3DWindowHost<Api>::setDeviceLost() {
    // The window raises its own flag when its next flip finds the device lost; until then every
    // draw keeps testing the device and draws nothing.
}

template <typename Api> void ZD3DWindowHost<Api>::waitForDevice() {
    if (mWindow)
        mWindow->flipBackBuffer(true);
}

// False for a format absent from the window's table, even if the device itself could handle it.
template <typename Api> bool ZD3DWindowHost<Api>::textureFormatSupported(uint32_t format) {
    const int index = formatIndex<Api>(format);
    return mWindow && index >= 0 && mWindow->isTextureFormatSupported(index);
}

template <typename Api> bool ZD3DWindowHost<Api>::renderTargetFormatSupported(uint32_t format) {
    const int index = formatIndex<Api>(format);
    return mWindow && index >= 0 && mWindow->isRenderTargetFormatSupported(index);
}

template <typename Api> bool ZD3DWindowHost<Api>::nonSquareTextures() {
    return mWindow && mWindow->supportsNonSquareTextures();
}

template <typename Api> bool ZD3DWindowHost<Api>::depthBufferWanted() {
    return mWindow && mWindow->presentParameters().EnableAutoDepthStencil != 0;
}

template <typename Api> ZBatchGeometry::Correction ZD3DWindowHost<Api>::pictureCorrection() {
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

template <typename Api> int ZD3DWindowHost<Api>::gameWidth() {
    return mWindow ? mWindow->getGameWidth() : 0;
}

template <typename Api> int ZD3DWindowHost<Api>::gameHeight() {
    return mWindow ? mWindow->getGameHeight() : 0;
}

template <typename Api> int ZD3DWindowHost<Api>::offsetX() {
    return mWindow ? mWindow->getOffsetX() : 0;
}

template <typename Api> int ZD3DWindowHost<Api>::offsetY() {
    return mWindow ? mWindow->getOffsetY() : 0;
}

template <typename Api> int ZD3DWindowHost<Api>::actualWidth() {
    return mWindow ? mWindow->getActualWidth() : 0;
}

template <typename Api> int ZD3DWindowHost<Api>::actualHeight() {
    return mWindow ? mWindow->getActualHeight() : 0;
}

template <typename Api>
void ZD3DWindowHost<Api>::setDrawArea(int viewWidth, int viewHeight, int viewTextureWidth,
                                      int viewTextureHeight, bool intoTarget) {
    // The window takes the flag first and the sizes after it, unlike this method.
    if (mWindow)
        mWindow->setDrawingIntoTarget(intoTarget, viewWidth, viewHeight, viewTextureWidth, viewTextureHeight);
}

template <typename Api> uint32_t ZD3DWindowHost<Api>::clearColor() {
    return mWindow ? mWindow->getClearColor() : 0;
}

template <typename Api> void ZD3DWindowHost<Api>::setClearColorPacked(uint32_t argb) {
    if (!mWindow)
        return;
    // Channels given at the middle of their step, so that the window's truncation gives them back.
    auto channel = [argb](int shift) {
        // 128 becomes 128.5 / 255; times 255 and truncated, that is 128 again. A plain 128 / 255
        // could round to just under 128 and come back as 127.
        return (static_cast<float>((argb >> shift) & 0xFFu) + 0.5f) / 255.0f;
    };
    // The packed colour is 0xAARRGGBB, while the window takes red, green, blue, alpha: hence
    // shifts 16, 8, 0, 24.
    mWindow->setClearColor(channel(16), channel(8), channel(0), channel(24));
}

template <typename Api>
void ZD3DWindowHost<Api>::setWorldView(float x, float y, float angle, float zoom, bool clear) {
    if (mWindow)
        mWindow->setWorldView(x, y, angle, zoom, clear);
}

template <typename Api> bool ZD3DWindowHost<Api>::backBufferAsImage(int width, int height, ZImage& image) {
    return mWindow && mWindow->getBackBufferAsImage(width, height, image);
}

// The members are defined here and not in the header, so each back end needs its instantiation
// here to link.
template class ZD3DWindowHost<ZD3D9Api>;
template class ZD3DWindowHost<ZD3D8Api>;
