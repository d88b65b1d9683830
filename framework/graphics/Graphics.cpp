#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/batch/ZBatch.h"
#include "engine/graphic/ZGraphic.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Transform.h"

namespace Ruba {

namespace {

// Shared by every context: the image whose surface the engine renders into.
RubaImage* gCurrentRenderTargetImage = nullptr;

// The framework's 2D map (column vectors, y down) as the engine's 4x4 (row vectors, A x B
// applies A first, y up): the engine draws a point (x, y) at (x, -y), so the y terms change
// sign on the way in and out, and a transform means the same as it does for the image draws.
ZMatrix toEngineMatrix(Transform& transform) {
    const Matrix3x3& m = transform.GetMatrix();
    ZMatrix out;
    out.setIdentity();
    out.at(0, 0) = m.m[0][0];
    out.at(1, 0) = -m.m[0][1];
    out.at(3, 0) = m.m[0][2];
    out.at(0, 1) = -m.m[1][0];
    out.at(1, 1) = m.m[1][1];
    out.at(3, 1) = -m.m[1][2];
    return out;
}

} // namespace

TreeGraphics& GetTreeGraphics(Graphics& graphics) {
    return graphics;
}

Graphics::Graphics(RubaImage* image) {
    mTranslateX = 0.0f;
    mTranslateY = 0.0f;
    mFont = nullptr;
    mDrawMode = 0;
    mColorizeImages = false;
    mColorCodes = false;
    mLinearFilter = true;
    ZGraphic* surface = image != nullptr ? image->GetTexture() : nullptr;
    if (surface != nullptr) {
        mTargetImage = image;
        mDrawingImage = image;
        if (surface->wasRenderTargetLost()) {
            surface->makeRenderTarget(image->GetWidth(), image->GetHeight(), true, false, false);
            surface->requestTargetClear();
        }
    } else {
        mTargetImage = nullptr;
        mOwnedDrawingImage = std::make_unique<RubaImage>();
        mDrawingImage = mOwnedDrawingImage.get();
        mOwnsDrawingImage = true;
    }
    createBatch();
    mClipRect = IntRect(0, 0, GraphicsHost::ApplicationWidth(), GraphicsHost::ApplicationHeight());
}

Graphics::Graphics(const Graphics& other) : GraphicsState(other), TreeGraphics() {
    createBatch();
}

Graphics::~Graphics() {
    if (mBatch)
        mBatch->freeBuffer();
    // The image only lent to this context may be deleted once the context is gone; the shared
    // render-target pointer must not outlive the context on it.
    if (mTargetImage != nullptr && gCurrentRenderTargetImage == mTargetImage)
        EndRenderTargetImage();
}

void Graphics::createBatch() {
    mBatch.reset(ZSystem::createBatch());
    if (mBatch)
        mBatch->allocateBuffer(kBatchVertices, ZBatch::kDynamicTransformed);
}

void Graphics::PushState() {
    mSavedStates.push_back(static_cast<const GraphicsState&>(*this));
}

void Graphics::PopState() {
    if (mSavedStates.empty())
        return;
    static_cast<GraphicsState&>(*this) = std::move(mSavedStates.back());
    mSavedStates.pop_back();
}

void Graphics::SetFont(RubaFont* font) {
    mFont = font;
}
RubaFont* Graphics::GetFont() {
    return mFont;
}
void Graphics::SetColor(const Color& color) {
    mColor = color;
}
const Color& Graphics::GetColor() {
    return mColor;
}
void Graphics::SetDrawMode(int mode) {
    mDrawMode = mode;
}
int Graphics::GetDrawMode() {
    return mDrawMode;
}
void Graphics::SetColorizeImages(bool on) {
    mColorizeImages = on;
}
bool Graphics::GetColorizeImages() {
    return mColorizeImages;
}
void Graphics::SetColorCodes(bool on) {
    mColorCodes = on;
}
bool Graphics::GetColorCodes() {
    return mColorCodes;
}
void Graphics::SetLinearFilter(bool on) {
    mLinearFilter = on;
}
bool Graphics::GetLinearFilter() {
    return mLinearFilter;
}

void Graphics::SetTransform(Transform& transform) {
    ClearTransforms();
    mTransformStack.push_back(toEngineMatrix(transform));
}

void Graphics::ClearTransforms() {
    mTransformStack.clear();
    if (ZWindow* window = GraphicsHost::Window()) {
        ZMatrix identity;
        identity.setIdentity();
        window->setWorldMatrix(identity);
    }
}

void Graphics::PushTransform(Transform& transform) {
    ZMatrix top;
    if (mTransformStack.empty())
        top.setIdentity();
    else
        top = mTransformStack.back();
    ZMatrix combined;
    toEngineMatrix(transform).multiply(combined, top);
    mTransformStack.push_back(combined);
}

void Graphics::PopTransform() {
    if (!mTransformStack.empty())
        mTransformStack.pop_back();
}

void Graphics::Translate(int dx, int dy) {
    mTranslateX += static_cast<float>(dx);
    mTranslateY += static_cast<float>(dy);
}

void Graphics::TranslateF(float dx, float dy) {
    mTranslateX += dx;
    mTranslateY += dy;
}

int Graphics::targetWidth() {
    if (mTargetImage != nullptr && mTargetImage->GetTexture() != nullptr)
        return static_cast<int>(mTargetImage->GetTexture()->getWidth());
    return GraphicsHost::ApplicationWidth();
}

int Graphics::targetHeight() {
    if (mTargetImage != nullptr && mTargetImage->GetTexture() != nullptr)
        return static_cast<int>(mTargetImage->GetTexture()->getHeight());
    return GraphicsHost::ApplicationHeight();
}

void Graphics::ClearClipRect() {
    mClipRect = IntRect(0, 0, targetWidth(), targetHeight());
}

void Graphics::SetClipRectR(const IntRect& rect) {
    SetClipRect(rect.x, rect.y, rect.width, rect.height);
}

void Graphics::SetClipRect(int x, int y, int width, int height) {
    const IntRect translated(x + static_cast<int>(mTranslateX), y + static_cast<int>(mTranslateY), width,
                             height);
    mClipRect = IntRect::intersection(translated, IntRect(0, 0, targetWidth(), targetHeight()));
}

void Graphics::ClipRectR(const IntRect& rect) {
    ClipRect(rect.x, rect.y, rect.width, rect.height);
}

void Graphics::ClipRect(int x, int y, int width, int height) {
    const IntRect translated(x + static_cast<int>(mTranslateX), y + static_cast<int>(mTranslateY), width,
                             height);
    mClipRect = IntRect::intersection(mClipRect, translated);
}

void Graphics::PrepareDraw() {
    // 1. Render target: the image this context draws into becomes the engine's target; a
    // screen context closes whatever image was open.
    if (mTargetImage != nullptr) {
        if (mTargetImage == gCurrentRenderTargetImage) {
            ZGraphic* surface = mTargetImage->GetTexture();
            if (surface != nullptr && surface->wasRenderTargetLost())
                surface->beginRenderToTarget();
        } else {
            EndRenderTargetImage();
            gCurrentRenderTargetImage = mTargetImage;
            if (ZGraphic* surface = mTargetImage->GetTexture())
                surface->beginRenderToTarget();
        }
    } else {
        EndRenderTargetImage();
    }

    // 2. Without a window there is nothing more to set.
    ZWindow* window = GraphicsHost::Window();
    if (window == nullptr)
        return;

    // 3. The view transform, then 4. the clip in target pixels. The window keeps its view
    // without any clip's shift, so the clip set next adds its own shift to this transform.
    if (mTransformStack.empty()) {
        ZMatrix identity;
        identity.setIdentity();
        window->setWorldMatrix(identity);
    } else {
        window->setWorldMatrix(mTransformStack.back());
    }
    window->setClipRect(true, static_cast<float>(mClipRect.x), static_cast<float>(mClipRect.y),
                        static_cast<float>(mClipRect.x + mClipRect.width),
                        static_cast<float>(mClipRect.y + mClipRect.height));
}

void Graphics::EndRenderTargetImage() {
    if (gCurrentRenderTargetImage == nullptr)
        return;
    if (ZGraphic* surface = gCurrentRenderTargetImage->GetTexture())
        surface->endRenderToTarget();
    gCurrentRenderTargetImage = nullptr;
}

RubaImage* Graphics::CurrentRenderTargetImage() {
    return gCurrentRenderTargetImage;
}

void Graphics::applyImageStates(ZGraphic* surface, RubaImage* image) {
    if (mColorizeImages)
        surface->setBlitColor(
            static_cast<float>(mColor.red) / 255.0f, static_cast<float>(mColor.green) / 255.0f,
            static_cast<float>(mColor.blue) / 255.0f, static_cast<float>(mColor.alpha) / 255.0f);
    else
        surface->setBlitColor(1.0f, 1.0f, 1.0f, 1.0f);
    surface->setBlendMode(mDrawMode == 1 ? 0 : 1);
    surface->setTextureQuality(mLinearFilter && !image->GetNearestFilter());
}

} // namespace Ruba
