/*
 * Defines the interface through which the engine loads, draws and renders into surfaces without
 * knowing the renderer. A surface gets its pixels from a load call, an array or the back buffer,
 * or by being rendered into as a target. Texture quality, blending, wrap and blit colour are set
 * by separate calls and not passed to each blit. The blits take a source area and a destination,
 * with variants for 16-bit or float positions, for a blend factor and for tiled pictures.
 */
#pragma once
// A renderer surface: one picture held in one or more device textures, drawn from with the
// blits and primitives, or rendered into as a render target. One concrete class per renderer
// back end, made only by ZSystem::createGraphic. The order of the virtual operations is part
// of the interface and is kept as it stands.
#include <cstdint>

#include "engine/graphic/ZObjectListable.h"
#include "engine/tiles/ZTileRow.h"

// Apart from the destructor, the operations declared here are pure virtual, so a new one must be
// implemented in each back end before its surfaces can be created again. One inserted in the
// middle shifts the virtual-table slots of those after it.
class ZGraphic : public ZObjectListable {
public:
    // Load modes.
    static constexpr int kDecodeAndUpload = 0;
    static constexpr int kDecodeOnly = 1;
    static constexpr int kUploadDecoded = 2;

    // Virtual, so that a surface can be deleted through this type, as the window's start-up
    // render-target check does.
    ~ZGraphic() override = default;

    // Pixels whose red, green and blue equal (third, second, first) become transparent.
    virtual void setColorKey(bool on, uint8_t first, uint8_t second, uint8_t third) = 0;
    virtual void setOneBitAlpha(bool on) = 0;
    virtual void setMipmapping(bool on) = 0;
    virtual bool loadPicture(const char* fileName, bool trueColor, bool alpha, bool tiled, int mode,
                             const ZTileRow* table) = 0;
    virtual bool loadPictureFromMemory(const char* name, const unsigned char* data, int size, bool trueColor,
                                       bool alpha, bool tiled, int mode, const ZTileRow* table) = 0;
    // There is no alpha flag here, unlike in loadPicture: the mask supplies the alpha, and in the
    // OpenGL pixel preparation it replaces the picture's own.
    virtual bool loadPictureWithMask(const char* fileName, const char* maskFileName, bool trueColor,
                                     bool tiled, int mode, const ZTileRow* table) = 0;
    virtual bool loadPictureWithMaskFromMemory(const char* name, const unsigned char* data, int size,
                                               const char* maskName, const unsigned char* maskData,
                                               int maskSize, bool trueColor, bool tiled, int mode,
                                               const ZTileRow* table) = 0;
    // Pixels in the engine-image layout (red in the low byte, straight alpha in the high byte).
    virtual bool makePictureFromArray(const uint32_t* pixels, int width, int height, bool trueColor,
                                      bool alpha, bool tiled, const ZTileRow* table) = 0;
    virtual void reuploadPixels() = 0;
    virtual void freePicture() = 0;

    // Returns false when the target cannot be made; the start-up check relies on this with a 256 x
    // 256 target without depth.
    virtual bool makeRenderTarget(int width, int height, bool trueColor, bool alpha, bool wantDepth) = 0;
    virtual void requestTargetClear() = 0;
    // The drawing states of the back ends keep a stack of open targets with four places, so a
    // begin needs its matching endRenderToTarget.
    virtual void beginRenderToTarget() = 0;
    virtual void endRenderToTarget() = 0;
    // Direct3D 9 render targets live in the default pool and lose their content when the device is
    // reset, so a picture drawn once has to be drawn again after a loss.
    virtual bool wasRenderTargetLost() = 0;
    virtual bool grabBackBuffer(int ignored, bool tiled, const ZTileRow* table) = 0;

    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    virtual float getTextureWidth() = 0;
    virtual float getTextureHeight() = 0;
    virtual void setTextureQuality(bool linear) = 0;
    virtual void setBlendMode(int mode) = 0;
    virtual void setBlendFunctions(int sourceKind, int destinationKind) = 0;
    // 0 clamp, 1 wrap, 2 mirror.
    virtual void setTextureWrap(int mode) = 0;
    // The blits take no colour of their own, at most a blend factor; plotPixel, drawLine, drawRect
    // and fillQuad get theirs with each call.
    virtual void setBlitColor(float r, float g, float b, float a) = 0;

    virtual void plotPixel(float x, float y, float r, float g, float b, float a) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float r, float g, float b, float a) = 0;

    // The destination is 16-bit: a float 12.7 arrives as 12 and an int 40000 as -25536. The
    // variants ending in F keep fractions and large positions.
    virtual void blitRect(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX,
                          bool flipY) = 0;
    virtual void blitRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, float angle,
                            float zoom, bool flipX, bool flipY, float centreX, float centreY) = 0;
    virtual void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX,
                               bool flipY) = 0;
    virtual void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                                 float angle, float zoom, float blend, bool flipX, bool flipY, float centreX,
                                 float centreY) = 0;
    // Source and destination corners pair up by number, and all four are given in full, so neither
    // shape has to be a rectangle.
    virtual void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                   float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                   float dx3, float dy3, float dx4, float dy4) = 0;
    // Here blend comes before angle, while blitAlphaRectFx takes angle, zoom, blend. All are
    // floats, so arguments in the wrong order still compile.
    virtual void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                  float dy2, float blend, float angle, bool flipX, bool flipY, float centreX,
                                  float centreY) = 0;
    virtual void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                           bool flipY) = 0;
    virtual void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                             float zoom, bool flipX, bool flipY, float centreX, float centreY) = 0;
    virtual void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                                bool flipY) = 0;
    virtual void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, float blend, bool flipX, bool flipY, float centreX,
                                  float centreY) = 0;
    virtual void blitMaskedRect(float sx1, float sy1, float sx2, float sy2, ZGraphic* mask, float mx1,
                                float my1, float mx2, float my2, float dx1, float dy1, float dx2, float dy2,
                                bool flipX, bool flipY) = 0;
    // What a texel position is divided by to give a texture coordinate: with a divisor of 256,
    // texel 64 becomes 0.25. The OpenGL state holds 1 for rectangle textures, whose coordinates
    // are already in texels.
    virtual float getTexelDivisorX() = 0;
    virtual float getTexelDivisorY() = 0;
    virtual bool isTiled() = 0;
    // The four tiled forms take the same arguments as their untiled namesakes, so a caller can
    // choose between them by isTiled() alone. The plain, stretched, masked and four-corner blits
    // have no tiled form.
    virtual void blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                                 float angle, float zoom, bool flipX, bool flipY, float centreX,
                                 float centreY) = 0;
    virtual void blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                                      float angle, float zoom, float blend, bool flipX, bool flipY,
                                      float centreX, float centreY) = 0;
    virtual void blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, bool flipX, bool flipY, float centreX, float centreY) = 0;
    virtual void blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                       float angle, float zoom, float blend, bool flipX, bool flipY,
                                       float centreX, float centreY) = 0;
};
