// Direct3D render targets, compiled as part of ZGraphicDirect3D.cpp: creation with an
// optional depth buffer, switching the device's target in and out (nested up to four deep),
// clear requests, loss on device reset, and the copy of the back buffer into a surface.
namespace {

constexpr uint32_t kDepthFormats[] = {D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8,
                                      D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D24X4S4};

template <typename Api> void resetSharedStates() {
    ZD3DSurfaceState<Api>& s = state<Api>();
    s.forgetStates();
    if (!s.device)
        return;
    s.device->SetTexture(0, nullptr);
    s.device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    s.device->SetTransform(D3DTS_WORLD, &s.identity);
}

template <typename Api> void pushTarget(ZGraphicDirect3D<Api>* target) {
    ZGraphicDirect3D<Api>** stack = state<Api>().targetStack;
    for (int i = ZD3DSurfaceState<Api>::kTargetStackDepth - 1; i > 0; --i)
        stack[i] = stack[i - 1];
    stack[0] = target;
}

template <typename Api> void popTarget() {
    ZGraphicDirect3D<Api>** stack = state<Api>().targetStack;
    for (int i = 0; i < ZD3DSurfaceState<Api>::kTargetStackDepth - 1; ++i)
        stack[i] = stack[i + 1];
    stack[ZD3DSurfaceState<Api>::kTargetStackDepth - 1] = nullptr;
}

} // namespace

template <typename Api>
bool ZGraphicDirect3D<Api>::makeRenderTarget(int width, int height, bool trueColor, bool alpha,
                                             bool wantDepth) {
    waitForD3DDevice<Api>();
    return createRenderTarget(width, height, trueColor, alpha, wantDepth);
}

template <typename Api>
bool ZGraphicDirect3D<Api>::createRenderTarget(int width, int height, bool trueColor, bool alpha,
                                               bool wantDepth) {
    freePicture();
    mTrueColor = trueColor;
    mAlpha = alpha;
    mWantDepth = wantDepth;
    ZD3DSurfaceState<Api>& s = state<Api>();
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
        DebugTrace("%s: GetSurfaceLevel returned 0x%X for a render target, ERROR", Api::kName,
                   static_cast<unsigned>(result));
        mTargetSurface = nullptr;
        freePicture();
        return false;
    }
    if (wantDepth && s.host->depthBufferWanted()) {
        result = D3DERR_NOTAVAILABLE;
        for (uint32_t format : kDepthFormats) {
            result = Api::createDepthSurface(s.device, static_cast<uint32_t>(textureWidth),
                                             static_cast<uint32_t>(textureHeight), format, &mDepthSurface);
            if (result == D3D_OK)
                break;
            mDepthSurface = nullptr;
        }
        if (result != D3D_OK) {
            DebugTrace(
                "%s: CreateDepthStencilSurface returned 0x%X while creating render target depth buffer, "
                "ERROR",
                Api::kName, static_cast<unsigned>(result));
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

template <typename Api> void ZGraphicDirect3D<Api>::requestTargetClear() {
    mClearRequested = true;
}

template <typename Api> bool ZGraphicDirect3D<Api>::wasRenderTargetLost() {
    if (!mIsRenderTarget)
        return false;
    bool lost = mContentLost;
    mContentLost = false;
    return lost;
}

template <typename Api> void ZGraphicDirect3D<Api>::beginRenderToTarget() {
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (!mIsRenderTarget || !s.device || !s.host)
        return;
    pushTarget<Api>(this);
    s.device->EndScene();
    // Direct3D 9 keeps the bound depth surface for a target without one; Direct3D 8 binds the
    // target's own depth surface or none.
    Api::setTarget(s.device, mTargetSurface, mDepthSurface);
    typename Api::Viewport viewport;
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
    resetSharedStates<Api>();
}

template <typename Api> void ZGraphicDirect3D<Api>::endRenderToTarget() {
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (!mIsRenderTarget)
        return;
    if (s.device && s.host)
        switchToBackBuffer();
    // Closing always pops the target on top; an enclosing one resumes.
    popTarget<Api>();
    if (ZGraphicDirect3D* enclosing = s.targetStack[0]) {
        popTarget<Api>();
        enclosing->beginRenderToTarget();
    }
}

template <typename Api> void ZGraphicDirect3D<Api>::switchToBackBuffer() {
    ZD3DSurfaceState<Api>& s = state<Api>();
    s.device->EndScene();
    Api::setTarget(s.device, s.savedBackBuffer.get(), s.savedDepth.get());
    typename Api::Viewport viewport;
    viewport.X = static_cast<uint32_t>(s.host->offsetX());
    viewport.Y = static_cast<uint32_t>(s.host->offsetY());
    viewport.Width = static_cast<uint32_t>(s.host->actualWidth());
    viewport.Height = static_cast<uint32_t>(s.host->actualHeight());
    viewport.MinZ = 0;
    viewport.MaxZ = 1;
    s.device->SetViewport(&viewport);
    s.device->BeginScene();
    resetSharedStates<Api>();
    s.correction = s.host->pictureCorrection();
    s.host->setDrawArea(s.host->gameWidth(), s.host->gameHeight(), s.host->gameWidth(), s.host->gameHeight(),
                        false);
    s.host->setWorldView(0, 0, 0, 1, false);
}

template <typename Api> void ZGraphicDirect3D<Api>::closeOpenRenderTarget() {
    ZD3DSurfaceState<Api>& s = state<Api>();
    while (ZGraphicDirect3D* open = s.targetStack[0]) {
        DebugTrace("%s: missing endRenderToTarget", Api::kName);
        if (open->mIsRenderTarget)
            open->endRenderToTarget();
        else
            popTarget<Api>();
    }
    resetSharedStates<Api>();
}

template <typename Api> void ZGraphicDirect3D<Api>::unbindRenderTargets() {
    ZD3DSurfaceState<Api>& s = state<Api>();
    while (ZGraphicDirect3D* open = s.targetStack[0]) {
        if (open->mIsRenderTarget)
            open->endRenderToTarget();
        else
            popTarget<Api>();
    }
}

template <typename Api> bool ZGraphicDirect3D<Api>::grabBackBuffer(int, bool tiled, const ZTileRow* table) {
    ZD3DSurfaceState<Api>& s = state<Api>();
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
    return uploadPicture(mPixelCopy.get(), nullptr, 0, width, height, tiled, table);
}
