#pragma once
// The OpenGL surface: a picture in one or more OpenGL textures (several when it is tiled),
// or a render target made of a pbuffer whose colour buffer is bound as its texture; drawn
// with OpenGL 1.x client arrays through the process-wide drawing state (ZGLDrawingState),
// which this class owns.
#include <cstdint>

#include "engine/graphic/ZGraphic.h"
#include "engine/graphic/ZObjectList.h"
#include "engine/graphic/ZTextureLayout.h"
#include "engine/image/ZImage.h"
#include "platform/gl/GlTypes.h"
#include "platform/gl/Wgl.h"

class ZWindowGL;

class ZGraphicGL : public ZGraphic {
public:
    ZGraphicGL();
    ~ZGraphicGL() override;

    void setColorKey(bool on, uint8_t first, uint8_t second, uint8_t third) override;
    void setOneBitAlpha(bool on) override { mOneBitAlpha = on; }
    void setMipmapping(bool on) override;
    bool loadPicture(const char* fileName, bool trueColor, bool alpha, bool tiled, int mode,
                     const ZTileRow* table) override;
    bool loadPictureFromMemory(const char* name, const unsigned char* data, int size, bool trueColor,
                               bool alpha, bool tiled, int mode, const ZTileRow* table) override;
    bool loadPictureWithMask(const char* fileName, const char* maskFileName, bool trueColor, bool tiled,
                             int mode, const ZTileRow* table) override;
    bool loadPictureWithMaskFromMemory(const char* name, const unsigned char* data, int size,
                                       const char* maskName, const unsigned char* maskData, int maskSize,
                                       bool trueColor, bool tiled, int mode, const ZTileRow* table) override;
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

    float getWidth() override { return mWidth; }
    float getHeight() override { return mHeight; }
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

    void blitRect(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX,
                  bool flipY) override;
    void blitRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, float angle,
                    float zoom, bool flipX, bool flipY, float centreX, float centreY) override;
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX,
                       bool flipY) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, float angle,
                         float zoom, float blend, bool flipX, bool flipY, float centreX,
                         float centreY) override;
    void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                           float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                           float dx4, float dy4) override;
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                          float dy2, float blend, float angle, bool flipX, bool flipY, float centreX,
                          float centreY) override;
    void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                   bool flipY) override;
    void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                     bool flipX, bool flipY, float centreX, float centreY) override;
    void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                        bool flipY) override;
    void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                          float zoom, float blend, bool flipX, bool flipY, float centreX,
                          float centreY) override;
    void blitMaskedRect(float sx1, float sy1, float sx2, float sy2, ZGraphic* mask, float mx1, float my1,
                        float mx2, float my2, float dx1, float dy1, float dx2, float dy2, bool flipX,
                        bool flipY) override;
    float getTexelDivisorX() override { return divisorX(0); }
    float getTexelDivisorY() override { return divisorY(0); }
    bool isTiled() override { return mTileCount != 0; }
    void blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, float angle,
                         float zoom, bool flipX, bool flipY, float centreX, float centreY) override;
    void blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, float angle,
                              float zoom, float blend, bool flipX, bool flipY, float centreX,
                              float centreY) override;
    void blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                          float zoom, bool flipX, bool flipY, float centreX, float centreY) override;
    void blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                               float zoom, float blend, bool flipX, bool flipY, float centreX,
                               float centreY) override;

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
    int tileCount() const { return mTileCount; }
    const ZTileRow* tiles() const { return mTiles; }
    Platform::GL::GLenum filter() const { return mFilter; }
    Platform::GL::GLenum wrap() const { return mWrap; }
    Platform::GL::GLenum sourceBlend() const { return mSourceBlend; }
    Platform::GL::GLenum destinationBlend() const { return mDestinationBlend; }
    bool isBlitColorNotWhite() const { return mBlitColorNotWhite; }
    const float* blitColor() const { return mBlitColor; }
    uint32_t colorKey() const { return mColorKey; }
    bool isRenderTarget() const { return mPbuffer != nullptr; }
    bool hasAlpha() const { return mAlpha; }

private:
    bool decodePicture(const char* name, const unsigned char* data, int size);
    bool upload(const uint32_t* pixels, const uint32_t* mask, int maskWidth, int width, int height,
                bool tiled, const ZTileRow* table);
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
                float blend, bool blended, bool flipX, bool flipY, float centreX, float centreY);
    void tiledBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                   float blend, bool blended, bool flipX, bool flipY, float centreX, float centreY);

    bool mColorKeyOn = false;
    uint32_t mColorKey = 0;
    bool mOneBitAlpha = false;
    bool mMipmapping = false;
    ZImage mPicture;
    ZImage mMask;
    const uint32_t* mCallerPixels = nullptr;
    float mWidth = 0;
    float mHeight = 0;
    bool mTrueColor = false;
    bool mAlpha = false;
    Platform::GL::GLenum mFilter;
    Platform::GL::GLenum mSourceBlend;
    Platform::GL::GLenum mDestinationBlend;
    Platform::GL::GLenum mWrap;
    bool mBlitColorNotWhite = false;
    float mBlitColor[4] = {1, 1, 1, 1};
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
    int mTileCount = 0;
    ZTileRow mTiles[ZTextureLayout::kMaxTileRows] = {};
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
