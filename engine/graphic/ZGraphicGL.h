#pragma once
// The OpenGL surface: a picture in one or more OpenGL textures (several when it is tiled),
// or a render target made of a pbuffer whose colour buffer is bound as its texture; drawn
// with OpenGL 1.x client arrays through the process-wide drawing state (ZGLDrawingState),
// which this class owns.
#include <cstdint>

#include "engine/graphic/ZGraphicPicture.h"
#include "engine/graphic/ZObjectList.h"
#include "engine/graphic/ZTextureLayout.h"
#include "platform/gl/GlTypes.h"
#include "platform/gl/Wgl.h"

class ZWindowGL;

class ZGraphicGL : public ZGraphicPicture {
public:
    ZGraphicGL();
    ~ZGraphicGL() override;

    void setMipmapping(bool on) override;
    bool makePictureFromArray(const uint32_t* pixels, int width, int height, bool trueColor, bool alpha,
                              bool tiled, const ZTileRow* table) override;
    void reuploadPixels() override;
    void freePicture() override;

    bool makeRenderTarget(int width, int height, bool trueColor, bool alpha, bool wantDepth) override;
    void requestTargetClear() override { mClearRequested = true; }
    void beginRenderToTarget() override;
    void endRenderToTarget() override;
    bool wasRenderTargetLost() override;
    bool grabBackBuffer(int ignored, bool tiled, const ZTileRow* table) override;

    float getTextureWidth() override { return mTextureWidths[0]; }
    float getTextureHeight() override { return mTextureHeights[0]; }
    void setTextureQuality(bool linear) override;
    void setBlendMode(int mode) override;
    void setBlendFunctions(int sourceKind, int destinationKind) override;
    void setTextureWrap(int mode) override;
    void setBlitColor(float r, float g, float b, float a) override;

    void plotPixel(float x, float y, float r, float g, float b, float a) override;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                  float g, float b, float a) override;

    void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                           float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                           float dx4, float dy4) override;
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                          float dy2, float blend, float angle, bool flipX, bool flipY, float centreX,
                          float centreY) override;
    void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                   bool flipY) override;
    void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                        bool flipY) override;
    void blitMaskedRect(float sx1, float sy1, float sx2, float sy2, ZGraphic* mask, float mx1, float my1,
                        float mx2, float my2, float dx1, float dy1, float dx2, float dy2, bool flipX,
                        bool flipY) override;
    float getTexelDivisorX() override { return divisorX(0); }
    float getTexelDivisorY() override { return divisorY(0); }

    // The drawing state: taken over by a window after it made its context and after every
    // display-mode change; reset after every buffer swap (render targets left open are ended).
    static void setGLDrawingState(ZWindowGL* window);
    static void resetGLDrawingState();
    // The blended textured state of a surface's texture for a batch's arrays (which bring their
    // own colours); texturing off for a surface without one.
    static void bindBlendedForBatch(ZGraphic* surface, int index);
    // A rectangle of the current view in one colour, blended with source alpha (the window's
    // bars and fade).
    static void fillRectBlended(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    static ZObjectList& surfaces();

    // What the surface holds, for the window, the batches and tests.
    int textureCount() const { return mTextureCount; }
    Platform::GL::GLuint textureId(int index) const;
    Platform::GL::GLenum textureTarget(int index) const;
    Platform::GL::GLenum internalFormat(int index) const;
    float divisorX(int index) const;
    float divisorY(int index) const;
    Platform::GL::GLenum filter() const { return mFilter; }
    Platform::GL::GLenum wrap() const { return mWrap; }
    Platform::GL::GLenum sourceBlend() const { return mSourceBlend; }
    Platform::GL::GLenum destinationBlend() const { return mDestinationBlend; }
    bool isBlitColorNotWhite() const { return mBlitColorNotWhite; }
    bool isRenderTarget() const { return mPbuffer != nullptr; }

private:
    void discardForDecode() override { freePicture(); }
    bool uploadPicture(const uint32_t* pixels, const uint32_t* mask, int maskWidth, int width, int height,
                       bool tiled, const ZTileRow* table) override;
    const char* rendererName() const override { return "OpenGL"; }
    void uploadTexture(int index, int width, int height, Platform::GL::GLenum target, const uint32_t* pixels,
                       Platform::GL::GLenum internalFormat);
    void uploadMipmaps(const uint32_t* pixels, const uint32_t* mask, int maskWidth, int width, int height,
                       int textureSize, Platform::GL::GLenum internalFormat);
    void deleteTexture(int index);
    void releasePbuffer();
    void markAllDirty(bool filter, bool wrap);
    bool createPbuffer(int textureWidth, int textureHeight, Platform::GL::GLenum target, bool alpha,
                       bool depth);
    void openTarget();

    // State binding.
    void bindUntextured(float r, float g, float b, float a);
    void bindTexture(int index, bool blended, float factor);
    void applyTextureParameters(int index);
    void drawQuad(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX, bool flipY);
    void drawQuadTo(float sx1, float sy1, float sx2, float sy2, float left, float top, float right,
                    float bottom, bool flipX, bool flipY);
    void fxBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                float blend, bool blended, bool flipX, bool flipY, float centreX, float centreY) override;
    void tiledBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                   float blend, bool blended, bool flipX, bool flipY, float centreX, float centreY) override;

    Platform::GL::GLenum mFilter;
    Platform::GL::GLenum mSourceBlend;
    Platform::GL::GLenum mDestinationBlend;
    Platform::GL::GLenum mWrap;
    bool mBlitColorNotWhite = false;
    int mTextureCount = 0;
    Platform::GL::GLuint mTextureIds[ZTextureLayout::kMaxTextures] = {};
    Platform::GL::GLenum mInternalFormats[ZTextureLayout::kMaxTextures] = {};
    float mTextureWidths[ZTextureLayout::kMaxTextures] = {1, 1, 1, 1, 1, 1, 1, 1};
    float mTextureHeights[ZTextureLayout::kMaxTextures] = {1, 1, 1, 1, 1, 1, 1, 1};
    Platform::GL::GLenum mTargets[ZTextureLayout::kMaxTextures] = {};
    bool mFilterDirty[ZTextureLayout::kMaxTextures] = {};
    bool mWrapDirty[ZTextureLayout::kMaxTextures] = {};
    // Texture 0 has its mip levels.
    bool mMipmapped = false;
    bool mClearRequested = false;
    // Render target.
    Platform::GL::Pbuffer mPbuffer = nullptr;
    Platform::GL::DeviceContext mPbufferDC = nullptr;
    Platform::GL::Context mPbufferContext = nullptr;
    int mTargetWidth = 0;
    int mTargetHeight = 0;
    bool mTargetAlpha = false;
    bool mTargetDepth = false;
};
