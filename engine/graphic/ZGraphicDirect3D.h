#pragma once
// A Direct3D surface: a picture in managed-pool textures (tiled over up to seven of them when
// asked), or a render target in the default pool; drawn with cached device states. One
// implementation for both Direct3D versions (ZD3D9Api, ZD3D8Api): each version has its own
// list of surfaces and its own shared state, and only the shape of some device calls differs.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphic/ZGraphicPicture.h"
#include "engine/graphic/ZObjectList.h"
#include "engine/graphic/ZTextureLayout.h"

template <typename Api> class ZD3DHost;

template <typename Api> class ZGraphicDirect3D : public ZGraphicPicture {
public:
    using Texture = typename Api::Texture;
    using Surface = typename Api::Surface;
    using Window = typename Api::Window;
    using Host = ZD3DHost<Api>;

    ZGraphicDirect3D();
    ~ZGraphicDirect3D() override;

    void setMipmapping(bool on) override;
    bool makePictureFromArray(const uint32_t* pixels, int width, int height, bool trueColor, bool alpha,
                              bool tiled, const ZTileRow* table) override;
    void reuploadPixels() override;
    void freePicture() override;

    bool makeRenderTarget(int width, int height, bool trueColor, bool alpha, bool wantDepth) override;
    void requestTargetClear() override;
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
    float getTexelDivisorX() override { return mTextureWidths[0]; }
    float getTexelDivisorY() override { return mTextureHeights[0]; }

    // Back-end operations called by the window and the batches.
    static void attachDevice(Window* window);
    // Takes a host and its device as the shared state (what attachDevice does for a window).
    static void attachHost(Host* host);
    static void releaseDeviceObjects(bool all);
    static void restoreRenderTargets();
    static void closeOpenRenderTarget();
    // Ends the open render targets, as expected before a device reset (no trace).
    static void unbindRenderTargets();
    static void drawFadeRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    static void bindBlended(ZGraphic* surface, int index);
    void restoreSurface();
    bool createRenderTarget(int width, int height, bool trueColor, bool alpha, bool wantDepth);

    // The global list of live surfaces.
    static ZObjectList& surfaces();

    // What the surface holds, for the window's checks and for tests.
    int textureCount() const { return mTextureCount; }
    Texture* texture(int index) const;
    int textureFormat(int index) const;
    bool isRenderTarget() const { return mIsRenderTarget; }
    Surface* targetSurface() const { return mTargetSurface; }
    const std::string& fileName() const { return mFileName; }

private:
    // Frees the current picture and forgets the file names of a load from memory.
    void discardForDecode() override;
    void prepareForUpload() override;
    bool uploadPicture(const uint32_t* pixels, const uint32_t* mask, int maskWidth, int width, int height,
                       bool tiled, const ZTileRow* table) override;
    void rememberFiles(const char* fileName, const char* maskFileName) override;
    const char* rendererName() const override { return Api::kName; }
    bool uploadTiled(const uint32_t* pixels, const uint32_t* mask, int maskWidth, int width, int height);
    bool uploadUntiled(const uint32_t* pixels, const uint32_t* mask, int maskWidth, int width, int height);
    bool createTexture(int index, int width, int height, bool renderTarget, int levels);
    bool flushForRenderTarget(int width, int height, uint32_t format, uint32_t usage, int levels,
                              Texture** texture, int32_t& result);
    void preparePixels(const uint32_t* pixels, const uint32_t* mask, int maskWidth, int width, int height,
                       int texture, int x1, int y1, int x2, int y2, int tx, int ty, int level);
    void releaseTexture(int index);
    void releaseTargetSurfaces();
    void switchToBackBuffer();
    void scratchTable(ZTileRow* out) const;

    void bindUntextured();
    void bindOpaque(int index);
    void bindTexture(int index, bool blended);
    void drawTexturedQuad(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX,
                          bool flipY, float blend);
    void drawTexturedQuadTo(float sx1, float sy1, float sx2, float sy2, float left, float top, float right,
                            float bottom, bool flipX, bool flipY, float blend);
    void fxBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                float blend, bool blended, bool flipX, bool flipY, float centreX, float centreY) override;
    void tiledBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                   float blend, bool blended, bool flipX, bool flipY, float centreX, float centreY) override;

    std::unique_ptr<uint32_t[]> mPixelCopy;
    int32_t mFilter = 1;
    int32_t mSourceBlend = 5;
    int32_t mDestinationBlend = 6;
    int32_t mWrap = 3;
    int mTextureCount = 0;
    Texture* mTextures[ZTextureLayout::kMaxTextures] = {};
    int32_t mTextureFormats[ZTextureLayout::kMaxTextures] = {-1, -1, -1, -1, -1, -1, -1, -1};
    float mTextureWidths[ZTextureLayout::kMaxTextures] = {};
    float mTextureHeights[ZTextureLayout::kMaxTextures] = {};
    // Rows of the last upload's tiling, kept through freePicture so the picture can be rebuilt.
    int mKeptTileCount = 0;
    bool mIsRenderTarget = false;
    bool mClearRequested = false;
    Surface* mTargetSurface = nullptr;
    Surface* mDepthSurface = nullptr;
    bool mWantDepth = false;
    bool mContentLost = false;
    std::string mFileName;
    std::string mMaskFileName;
};
