#pragma once
// What every hardware surface does the same way, whatever draws it: the picture and mask
// decoded from files or memory before they are handed to the renderer's upload, the colour
// key and the other upload options, the blit colour, the tiling rows of a large picture, the
// blits that only dispatch to the plain, rotated or tiled form, and the walks over the pieces
// of a tiled picture. The renderer's class uploads, binds and draws.
#include <algorithm>
#include <cstdint>

#include "engine/graphic/ZGraphic.h"
#include "engine/graphic/ZTextureLayout.h"
#include "engine/image/ZImage.h"
#include "engine/tiles/ZTileRow.h"
#include "engine/tiles/ZTiles.h"

class ZGraphicPicture : public ZGraphic {
public:
    void setColorKey(bool on, uint8_t first, uint8_t second, uint8_t third) override;
    void setOneBitAlpha(bool on) override { mOneBitAlpha = on; }
    bool loadPicture(const char* fileName, bool trueColor, bool alpha, bool tiled, int mode,
                     const ZTileRow* table) override;
    bool loadPictureFromMemory(const char* name, const unsigned char* data, int size, bool trueColor,
                               bool alpha, bool tiled, int mode, const ZTileRow* table) override;
    bool loadPictureWithMask(const char* fileName, const char* maskFileName, bool trueColor, bool tiled,
                             int mode, const ZTileRow* table) override;
    bool loadPictureWithMaskFromMemory(const char* name, const unsigned char* data, int size,
                                       const char* maskName, const unsigned char* maskData, int maskSize,
                                       bool trueColor, bool tiled, int mode, const ZTileRow* table) override;

    float getWidth() override { return mWidth; }
    float getHeight() override { return mHeight; }
    bool isTiled() override { return mTileCount != 0; }

    // Whole-pixel positions draw as the float ones; the rotated and zoomed blits go to the
    // tiled walk for a tiled picture.
    void blitRect(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX,
                  bool flipY) override;
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX,
                       bool flipY) override;
    void blitRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, float angle,
                    float zoom, bool flipX, bool flipY, float centreX, float centreY) override;
    void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                     bool flipX, bool flipY, float centreX, float centreY) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, float angle,
                         float zoom, float blend, bool flipX, bool flipY, float centreX,
                         float centreY) override;
    void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                          float zoom, float blend, bool flipX, bool flipY, float centreX,
                          float centreY) override;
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

    // What the surface holds, for the window, the batches and tests.
    int tileCount() const { return mTileCount; }
    const ZTileRow* tiles() const { return mTiles; }
    // Red, green, blue and alpha in 0..1 that tint every blit.
    const float* blitColor() const { return mBlitColor; }
    uint32_t colorKey() const { return mColorKey; }
    bool hasAlpha() const { return mAlpha; }

protected:
    static bool validMode(int mode) { return mode >= kDecodeAndUpload && mode <= kUploadDecoded; }

    // The renderer's part of a load.
    // Frees the current picture ahead of a new decode.
    virtual void discardForDecode() = 0;
    // Called after a decode, before the pixels are uploaded.
    virtual void prepareForUpload() {}
    virtual bool uploadPicture(const uint32_t* pixels, const uint32_t* mask, int maskWidth, int width,
                               int height, bool tiled, const ZTileRow* table) = 0;
    // A load from files that decoded: the names it came from (no mask file: null).
    virtual void rememberFiles(const char* /*fileName*/, const char* /*maskFileName*/) {}
    // The renderer's name in traces.
    virtual const char* rendererName() const = 0;
    // The renderer's rotated and zoomed blit of an untiled picture, and of a tiled one.
    virtual void fxBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                        float zoom, float blend, bool blended, bool flipX, bool flipY, float centreX,
                        float centreY) = 0;
    virtual void tiledBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                           float zoom, float blend, bool blended, bool flipX, bool flipY, float centreX,
                           float centreY) = 0;

    // True while a load from files decodes the bytes it read.
    bool isLoadingFromFile() const { return mLoadingFromFile; }

    // Walks the tile rows under the source rectangle and calls
    // draw(texture, u1, v1, u2, v2, x, y) for every piece still to draw, with its texel
    // rectangle and its top-left corner relative to the rotation centre (hw, hh) of the
    // whole source, y upwards. Overlapping rows are drawn once.
    template <typename Draw>
    void forEachTilePiece(float sx1, float sy1, float sx2, float sy2, float hw, float hh, bool flipX,
                          bool flipY, Draw draw) const;

    // A corner of a piece of an arbitrary quadrilateral: its destination position and the
    // texel position (not divided by the texture size) in the piece's texture.
    struct QuadCorner {
        float x, y, u, v;
    };
    // Splits the source quadrilateral (x, y pairs, clockwise) over the tile rows; for every
    // piece it reaches, bind(texture) tells whether it can be drawn, and emit(corners) gets each
    // of its triangles mapped onto the destination quadrilateral. more() false stops the walk.
    template <typename Bind, typename Emit, typename More>
    void forEachTiledQuadTriangle(const float (&source)[8], const float (&destination)[8], Bind bind,
                                  Emit emit, More more) const;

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
    float mBlitColor[4] = {1, 1, 1, 1};
    int mTileCount = 0;
    ZTileRow mTiles[ZTextureLayout::kMaxTileRows] = {};

private:
    bool decodePicture(const char* name, const unsigned char* data, int size);
    // Uploads the decoded picture (and mask), then lets both go.
    bool uploadDecoded(const uint32_t* mask, bool tiled, const ZTileRow* table);

    bool mLoadingFromFile = false;
};

template <typename Draw>
void ZGraphicPicture::forEachTilePiece(float sx1, float sy1, float sx2, float sy2, float hw, float hh,
                                       bool flipX, bool flipY, Draw draw) const {
    const float fullWidth = sx2 - sx1;
    const float fullHeight = sy2 - sy1;
    // The part left of (above) the picture is cut and the rest drawn at its place.
    float shiftX = 0, shiftY = 0;
    if (sx1 < 0) {
        shiftX = -sx1;
        sx1 = 0;
    }
    if (sy1 < 0) {
        shiftY = -sy1;
        sy1 = 0;
    }
    // Texture row down to which each tile row was drawn: overlapping rows are drawn once.
    float drawnTo[ZTextureLayout::kMaxTileRows] = {};
    float g = sy1;
    while (g < sy2) {
        float k = sx1;
        float m = (sy2 - sy1) + 1;
        while (k < sx2) {
            bool found = false;
            const float before = k;
            for (int i = 0; i < mTileCount; ++i) {
                const ZTileRow& r = mTiles[i];
                if (!(r.x1 <= k && k < r.x2 && r.y1 <= g && g < r.y2))
                    continue;
                found = true;
                const float pw = std::min(r.x2, sx2) - k;
                const float ph = std::min(r.y2, sy2) - g;
                const float tu = k - r.x1 + r.tx;
                const float tv = g - r.y1 + r.ty;
                float ox = k - sx1 + shiftX;
                if (flipX)
                    ox = fullWidth - ox - pw;
                float oy = g - sy1 + shiftY;
                if (flipY)
                    oy = fullHeight - oy - ph;
                if (drawnTo[i] < tv + ph && pw > 0) {
                    const float skip = drawnTo[i] > tv ? drawnTo[i] - tv : 0;
                    draw(r.texture, tu, tv + skip, tu + pw, tv + ph, ox - hw, hh - oy - skip);
                    drawnTo[i] = tv + ph;
                }
                k += pw;
                m = std::min(m, ph);
            }
            // No row holds the point, or no progress: the rest of this row is outside the tiles.
            if (!found || !(k > before))
                k = sx2;
        }
        if (!(m > 0) || !(g + m > g))
            break;
        g += m;
    }
}

template <typename Bind, typename Emit, typename More>
void ZGraphicPicture::forEachTiledQuadTriangle(const float (&source)[8], const float (&destination)[8],
                                               Bind bind, Emit emit, More more) const {
    const float* s = source;
    const float* d = destination;
    ZTileRow pieces[ZTextureLayout::kMaxTileRows];
    const int count = ZTiles::splitRectOverTiles(mTileCount, mTiles, mWidth, mHeight, pieces);
    const ZTriangle sources[2] = {{s[0], s[1], s[2], s[3], s[4], s[5]}, {s[0], s[1], s[4], s[5], s[6], s[7]}};
    const ZTriangle destinations[2] = {{d[0], d[1], d[2], d[3], d[4], d[5]},
                                       {d[0], d[1], d[4], d[5], d[6], d[7]}};
    for (int p = 0; p < count && more(); ++p) {
        const ZTileRow& piece = pieces[p];
        // A piece one texel wide or high is a whole column or row of the picture (all of a
        // picture one pixel wide or high, such as a stretched line): only empty pieces are skipped.
        if (!(piece.x2 - piece.x1 > 0) || !(piece.y2 - piece.y1 > 0))
            continue;
        ZTriangle clipped[2][ZTiles::kMaxClippedTriangles];
        int clippedCount[2];
        for (int t = 0; t < 2; ++t)
            clippedCount[t] =
                ZTiles::clipTriangleToRect(sources[t], piece.x1, piece.y1, piece.x2, piece.y2, clipped[t]);
        if (clippedCount[0] + clippedCount[1] == 0)
            continue;
        if (!bind(piece.texture))
            continue;
        for (int t = 0; t < 2; ++t) {
            const ZTriangle& src = sources[t];
            const ZTriangle& dst = destinations[t];
            const float area =
                src.x0 * (src.y1 - src.y2) + src.x1 * (src.y2 - src.y0) + src.x2 * (src.y0 - src.y1);
            if (area == 0)
                continue;
            for (int c = 0; c < clippedCount[t]; ++c) {
                const ZTriangle& tri = clipped[t][c];
                const float points[3][2] = {{tri.x0, tri.y0}, {tri.x1, tri.y1}, {tri.x2, tri.y2}};
                QuadCorner corners[3];
                for (int k = 0; k < 3; ++k) {
                    float x = 0;
                    float y = 0;
                    ZTiles::interpolateInTriangle(area, src.x0, src.y0, src.x1, src.y1, src.x2, src.y2,
                                                  points[k][0], points[k][1], dst.x0, dst.y0, dst.x1, dst.y1,
                                                  dst.x2, dst.y2, x, y);
                    corners[k] = QuadCorner{x, y, points[k][0] - piece.x1 + piece.tx,
                                            points[k][1] - piece.y1 + piece.ty};
                }
                emit(corners);
            }
        }
    }
}
