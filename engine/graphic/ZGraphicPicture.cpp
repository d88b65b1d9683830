/*
 * Decodes a picture, with or without a separate mask, passes the pixels on for upload, and sends
 * scaled and rotated draws to fxBlit or tiledBlit. The file loaders read into buffers and call the
 * memory loaders, which do the real work. The mode can split a load in two: kDecodeOnly stops with
 * the pixels held in mPicture and mMask, and a later kUploadDecoded call uploads them without
 * reading any data. An upload releases both images, so one decode serves one upload. Draws with
 * int16_t positions widen them to float and go through the matching F method.
 */
#include "engine/graphic/ZGraphicPicture.h"

#include <memory>

#include "engine/resource/ZResource.h"
#include "engine/system/DebugTrace.h"

// The key is packed with the first component highest: 255, 0, 128 gives 0xFF0080. Loading reads
// mColorKeyOn when it decides on mAlpha, so the key has to be set before the upload.
void ZGraphicPicture::setColorKey(bool on, uint8_t first, uint8_t second, uint8_t third) {
    mColorKeyOn = on;
    mColorKey = on ? (uint32_t{first} << 16 | uint32_t{second} << 8 | third) : 0;
}

bool ZGraphicPicture::loadPicture(const char* fileName, bool trueColor, bool alpha, bool tiled, int mode,
                                  const ZTileRow* table) {
    if (!validMode(mode))
        return false;
    std::unique_ptr<unsigned char[]> buffer;
    int32_t size = 0;
    // A file that cannot be read returns here, before any member has changed, so the present
    // picture stays. An upload-only call needs no name and goes on with a null buffer and size 0.
    if (mode != kUploadDecoded && (!fileName || !ZResource::loadFile(fileName, buffer, size)))
        return false;
    // The flag is up only during the nested call and comes down whether that succeeds or fails; an
    // early return added in between would leave it set.
    mLoadingFromFile = true;
    const bool result =
        loadPictureFromMemory(fileName, buffer.get(), size, trueColor, alpha, tiled, mode, table);
    mLoadingFromFile = false;
    // Named after the decode, since a load from memory forgets the names of an older file.
    if (mode != kUploadDecoded)
        rememberFiles(fileName, nullptr);
    return result;
}

// The old state is discarded even when the new data turns out to be missing or unreadable, so a
// failed decode does not keep the previous picture. The size is tested before the cast, which
// would turn a negative value into a huge one.
bool ZGraphicPicture::decodePicture(const char* name, const unsigned char* data, int size) {
    discardForDecode();
    return data && size > 0 &&
           mPicture.decode(ZImage::detectFormat(name ? name : ""), data, static_cast<size_t>(size));
}

// The mask's own width is passed because a mask may be wider than its picture, and its rows are
// then further apart. Both images are released even if the upload fails, so another try needs a
// new decode.
bool ZGraphicPicture::uploadDecoded(const uint32_t* mask, bool tiled, const ZTileRow* table) {
    const bool result = uploadPicture(mPicture.getPixels(), mask, mMask.getWidth(), mPicture.getWidth(),
                                      mPicture.getHeight(), tiled, table);
    mPicture.releasePixels();
    mMask.releasePixels();
    return result;
}

bool ZGraphicPicture::loadPictureFromMemory(const char* name, const unsigned char* data, int size,
                                            bool trueColor, bool alpha, bool tiled, int mode,
                                            const ZTileRow* table) {
    if (!validMode(mode))
        return false;
    // An upload-only call skips this block: its trueColor and alpha arguments are ignored, and the
    // values stored by the earlier decode apply.
    if (mode != kUploadDecoded) {
        if (!decodePicture(name, data, size))
            return false;
        mTrueColor = trueColor;
        mAlpha = alpha;
        mWidth = static_cast<float>(static_cast<unsigned>(mPicture.getWidth()));
        mHeight = static_cast<float>(static_cast<unsigned>(mPicture.getHeight()));
        if (mode == kDecodeOnly)
            return true;
    }
    if (!mPicture.getPixels())
        return false;
    prepareForUpload();
    // A mask can be here when loadPictureWithMaskFromMemory did the decoding and this call only
    // uploads.
    const bool maskPresent = mMask.getPixels() != nullptr;
    // Alpha is only ever switched off here, when neither the picture, the mask nor a colour key
    // can supply transparency. A picture without alpha that was loaded with alpha true and no key
    // ends up opaque.
    if (!mPicture.hasAlpha() && !(maskPresent && mMask.hasAlpha()) && !mColorKeyOn)
        mAlpha = false;
    return uploadDecoded(maskPresent ? mMask.getPixels() : nullptr, tiled, table);
}

bool ZGraphicPicture::loadPictureWithMask(const char* fileName, const char* maskFileName, bool trueColor,
                                          bool tiled, int mode, const ZTileRow* table) {
    if (!validMode(mode))
        return false;
    // Both buffers stay owned here until the nested call has returned. If either file fails to
    // load, nothing has been changed yet.
    std::unique_ptr<unsigned char[]> buffer;
    std::unique_ptr<unsigned char[]> maskBuffer;
    int32_t size = 0;
    int32_t maskSize = 0;
    if (mode != kUploadDecoded) {
        if (!fileName || !maskFileName || !ZResource::loadFile(fileName, buffer, size) ||
            !ZResource::loadFile(maskFileName, maskBuffer, maskSize))
            return false;
    }
    mLoadingFromFile = true;
    const bool result =
        loadPictureWithMaskFromMemory(fileName, buffer.get(), size, maskFileName, maskBuffer.get(), maskSize,
                                      trueColor, tiled, mode, table);
    mLoadingFromFile = false;
    if (mode != kUploadDecoded)
        rememberFiles(fileName, maskFileName);
    return result;
}

bool ZGraphicPicture::loadPictureWithMaskFromMemory(const char* name, const unsigned char* data, int size,
                                                    const char* maskName, const unsigned char* maskData,
                                                    int maskSize, bool trueColor, bool tiled, int mode,
                                                    const ZTileRow* table) {
    if (!validMode(mode))
        return false;
    if (mode != kUploadDecoded) {
        if (!decodePicture(name, data, size))
            return false;
        // The picture is already decoded at this point, so a bad mask has to release it; otherwise
        // half a pair would stay behind for a later upload-only call.
        if (!maskData || maskSize <= 0 ||
            !mMask.decode(ZImage::detectFormat(maskName ? maskName : ""), maskData,
                          static_cast<size_t>(maskSize))) {
            mPicture.releasePixels();
            return false;
        }
        // The mask is read at the picture's positions: one smaller than the picture is refused
        // instead of being read past its end.
        if (mMask.getWidth() < mPicture.getWidth() || mMask.getHeight() < mPicture.getHeight()) {
            DebugTrace("%s: mask %dx%d is smaller than its picture %dx%d, ERROR", rendererName(),
                       mMask.getWidth(), mMask.getHeight(), mPicture.getWidth(), mPicture.getHeight());
            mPicture.releasePixels();
            mMask.releasePixels();
            return false;
        }
        mTrueColor = trueColor;
        mAlpha = true;
        mWidth = static_cast<float>(static_cast<unsigned>(mPicture.getWidth()));
        mHeight = static_cast<float>(static_cast<unsigned>(mPicture.getHeight()));
        if (mode == kDecodeOnly)
            return true;
    }
    // Tested again because an upload-only call did not pass through the block above: the held
    // picture may have been decoded without a mask, or nothing may be held at all.
    if (!mPicture.getPixels() || !mMask.getPixels() || mMask.getWidth() < mPicture.getWidth() ||
        mMask.getHeight() < mPicture.getHeight())
        return false;
    prepareForUpload();
    // Set for the upload-only path too, where the assignment in the decode block did not run; with
    // a mask the surface counts as having alpha whatever the picture itself holds.
    mAlpha = true;
    return uploadDecoded(mMask.getPixels(), tiled, table);
}

// Only the destination is in whole pixels; the source rectangle stays in floats and can start
// between texels.
void ZGraphicPicture::blitRect(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX,
                               bool flipY) {
    blitRectF(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
}

void ZGraphicPicture::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                                    bool flipX, bool flipY) {
    blitAlphaRectF(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
}

void ZGraphicPicture::blitRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                                 float angle, float zoom, bool flipX, bool flipY, float centreX,
                                 float centreY) {
    blitRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, centreX, centreY);
}

void ZGraphicPicture::blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, bool flipX, bool flipY, float centreX, float centreY) {
    // Written as a negation so that a NaN zoom is refused along with zero and negative ones.
    if (!(zoom > 0))
        return;
    // Tiled pictures take the other path, so callers need not know how the picture is stored. The
    // tests above have already been made for both paths.
    if (isTiled()) {
        blitTiledRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, centreX, centreY);
        return;
    }
    // The 1 and false are full blend and alpha drawing off; blitAlphaRectFxF passes its own blend
    // and true in the same places.
    fxBlit(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, 1, false, flipX, flipY, centreX, centreY);
}

void ZGraphicPicture::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                                      float angle, float zoom, float blend, bool flipX, bool flipY,
                                      float centreX, float centreY) {
    blitAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, blend, flipX, flipY, centreX, centreY);
}

void ZGraphicPicture::blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                       float angle, float zoom, float blend, bool flipX, bool flipY,
                                       float centreX, float centreY) {
    // A blend of 0 would leave nothing visible, so the draw ends here; NaN is refused in the same
    // way as for the zoom.
    if (!(zoom > 0) || !(blend > 0))
        return;
    if (isTiled()) {
        blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, blend, flipX, flipY, centreX, centreY);
        return;
    }
    fxBlit(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, blend, true, flipX, flipY, centreX, centreY);
}

void ZGraphicPicture::blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                                      float angle, float zoom, bool flipX, bool flipY, float centreX,
                                      float centreY) {
    blitTiledRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, centreX, centreY);
}

void ZGraphicPicture::blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                                           float angle, float zoom, float blend, bool flipX, bool flipY,
                                           float centreX, float centreY) {
    blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, blend, flipX, flipY, centreX, centreY);
}

// Called directly, the tiled methods make no test of zoom or blend and do not ask isTiled: the
// values reach tiledBlit as given.
void ZGraphicPicture::blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                       float angle, float zoom, bool flipX, bool flipY, float centreX,
                                       float centreY) {
    tiledBlit(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, 1, false, flipX, flipY, centreX, centreY);
}

// Differs from blitTiledRectFxF only in passing the caller's blend and switching alpha drawing on.
void ZGraphicPicture::blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                            float angle, float zoom, float blend, bool flipX, bool flipY,
                                            float centreX, float centreY) {
    tiledBlit(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, blend, true, flipX, flipY, centreX, centreY);
}
