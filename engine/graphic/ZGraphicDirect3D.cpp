// Direct3D surfaces: loading, texture layout and upload, and what happens around device
// loss. Drawing and render targets are in the two .inl files compiled with this one, so that
// each back end's surface class is instantiated once, here.
#include "engine/graphic/ZGraphicDirect3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/graphic/ZD3D8Api.h"
#include "engine/graphic/ZD3D9Api.h"
#include "engine/graphic/ZD3DHost.h"
#include "engine/graphic/ZD3DSurfaceState.h"
#include "engine/graphic/ZD3DWindowHost.h"
#include "engine/graphic/ZGraphicBlend.h"
#include "engine/graphic/ZGraphicD3D.h"
#include "engine/graphic/ZGraphicD3D9.h"
#include "engine/graphic/ZTexelConversion.h"
#include "engine/image/ZImage.h"
#include "engine/image/ZImageLimits.h"
#include "engine/resource/ZResource.h"
#include "engine/system/DebugTrace.h"
#include "engine/tiles/ZTiles.h"
#include "platform/d3d8/Device8.h"
#include "platform/d3d8/Surface8.h"
#include "platform/d3d8/Texture8.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"

using namespace Platform::D3D;

namespace {

constexpr size_t kMaxNameLength = 259;

template <typename Api> ZD3DSurfaceState<Api>& state() {
    return ZD3DSurfaceState<Api>::instance();
}

// A null name becomes an empty string, which restoreSurface and flushForRenderTarget read as "no
// file to reload from".
std::string limitedName(const char* name) {
    std::string s = name ? name : "";
    if (s.size() > kMaxNameLength)
        s.resize(kMaxNameLength);
    return s;
}

// Waits while the device is lost, letting the window pump messages and try its reset.
template <typename Api> void waitForD3DDevice() {
    ZD3DHost<Api>* host = state<Api>().host;
    if (!host)
        return;
    // Both the host's own flag and the device's cooperative level must be clear. The loop has no
    // time limit, so progress depends on waitForDevice.
    while (host->isDeviceLost() || (host->device() && host->device()->TestCooperativeLevel() != D3D_OK)) {
        DebugTrace("%s: device lost, waiting for reset", Api::kName);
        host->waitForDevice();
    }
}

} // namespace

template <typename Api> ZObjectList& ZGraphicDirect3D<Api>::surfaces() {
    // Never destroyed: surfaces held by other globals may go after it at exit.
    static ZObjectList* list = new ZObjectList;
    return *list;
}

// Joining the list is what lets releaseDeviceObjects, restoreRenderTargets and
// flushForRenderTarget reach this surface.
template <typename Api> ZGraphicDirect3D<Api>::ZGraphicDirect3D() {
    surfaces().append(this);
}

template <typename Api> ZGraphicDirect3D<Api>::~ZGraphicDirect3D() {
    // Textures and target surfaces go first, while the surface is still whole and listed; leaving
    // the list is the last step.
    freePicture();
    mPixelCopy.reset();
    mCallerPixels = nullptr;
    mWidth = mHeight = 0;
    // A target left on the stack must not be reached after it is gone.
    ZGraphicDirect3D** stack = state<Api>().targetStack;
    // Closes the gap and keeps the order of the others: a stack of A, this, B becomes A, B, null,
    // with the rest of the entries null too.
    int kept = 0;
    for (int i = 0; i < ZD3DSurfaceState<Api>::kTargetStackDepth; ++i) {
        if (stack[i] != this)
            stack[kept++] = stack[i];
    }
    while (kept < ZD3DSurfaceState<Api>::kTargetStackDepth)
        stack[kept++] = nullptr;
    surfaces().unlink(this);
}

template <typename Api>
typename ZGraphicDirect3D<Api>::Texture* ZGraphicDirect3D<Api>::texture(int index) const {
    return index >= 0 && index < ZTextureLayout::kMaxTextures ? mTextures[index] : nullptr;
}

// An index outside the slots gives -1, the same answer as a slot without a texture.
template <typename Api> int ZGraphicDirect3D<Api>::textureFormat(int index) const {
    return index >= 0 && index < ZTextureLayout::kMaxTextures ? mTextureFormats[index] : -1;
}

// Read by uploadUntiled at the next upload; textures that already exist keep their level count,
// and tiled textures are created with a single level.
template <typename Api> void ZGraphicDirect3D<Api>::setMipmapping(bool on) {
    mMipmapping = on;
}

template <typename Api> void ZGraphicDirect3D<Api>::setTextureQuality(bool linear) {
    mFilter = linear ? 2 : 1;
    // The shared cached filter is set to -1, which equals neither value assigned above, so the
    // cache can't pass for either setting.
    state<Api>().filter = -1;
}

// Mode 0 stores 3, which is also the initial value; modes 1 and 2 store their own number. Another
// mode leaves the current wrap in place.
template <typename Api> void ZGraphicDirect3D<Api>::setTextureWrap(int mode) {
    switch (mode) {
    case 0:
        mWrap = 3;
        break;
    case 1:
        mWrap = 1;
        break;
    case 2:
        mWrap = 2;
        break;
    default:
        break;
    }
}

template <typename Api> void ZGraphicDirect3D<Api>::discardForDecode() {
    freePicture();
    if (!isLoadingFromFile()) {
        // Pictures from memory carry no file name: nothing could rebuild them from one.
        mFileName.clear();
        mMaskFileName.clear();
    }
}

template <typename Api> void ZGraphicDirect3D<Api>::prepareForUpload() {
    waitForD3DDevice<Api>();
}

template <typename Api>
void ZGraphicDirect3D<Api>::rememberFiles(const char* fileName, const char* maskFileName) {
    mFileName = limitedName(fileName);
    mMaskFileName = limitedName(maskFileName);
}

// Keeps a private copy of the pixels, from which restoreSurface can rebuild the picture without
// the caller's array. The size is checked before anything changes, so a refused call leaves the
// old picture alone.
template <typename Api>
bool ZGraphicDirect3D<Api>::makePictureFromArray(const uint32_t* pixels, int width, int height,
                                                 bool trueColor, bool alpha, bool tiled,
                                                 const ZTileRow* table) {
    if (!pixels || !ZImageLimits::acceptable(width, height))
        return false;
    // The copy buffer is reused while the size stays the same. This test needs the old mWidth and
    // mHeight, so it must come before they are overwritten below.
    if (mPixelCopy && (width != static_cast<int>(mWidth) || height != static_cast<int>(mHeight)))
        mPixelCopy.reset();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (!mPixelCopy)
        mPixelCopy = std::make_unique<uint32_t[]>(count);
    std::memcpy(mPixelCopy.get(), pixels, count * sizeof(uint32_t));
    // Waits out a lost device before the upload starts to create and lock textures.
    waitForD3DDevice<Api>();
    mWidth = static_cast<float>(width);
    mHeight = static_cast<float>(height);
    mTrueColor = trueColor;
    mAlpha = alpha;
    bool result = uploadPicture(mPixelCopy.get(), nullptr, 0, width, height, tiled, table);
    // The caller's array is borrowed, not owned. reuploadPixels reads it again, so it must stay
    // alive with width x height pixels for as long as that method is used.
    if (result)
        mCallerPixels = pixels;
    return result;
}

// Writes mKeptTileCount rows and a closing zeroed row, so out needs room for one row more than the
// tiling has. Callers pass this copy as the table because the upload writes into mTiles itself.
template <typename Api> void ZGraphicDirect3D<Api>::scratchTable(ZTileRow* out) const {
    for (int i = 0; i < mKeptTileCount; ++i)
        out[i] = mTiles[i];
    out[mKeptTileCount] = ZTileRow{};
}

// Picks up changes the caller made in place in the array given to makePictureFromArray, at the
// same size and with the same tiling. Does nothing if no such array is known.
template <typename Api> void ZGraphicDirect3D<Api>::reuploadPixels() {
    if (!mCallerPixels || !mPixelCopy)
        return;
    const int width = static_cast<int>(mWidth);
    const int height = static_cast<int>(mHeight);
    std::memcpy(mPixelCopy.get(), mCallerPixels,
                static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(uint32_t));
    // One row beyond the maximum, for the closing row that scratchTable adds.
    ZTileRow scratch[ZTextureLayout::kMaxTileRows + 1];
    scratchTable(scratch);
    uploadPicture(mPixelCopy.get(), nullptr, 0, width, height, mKeptTileCount != 0, scratch);
}

template <typename Api> void ZGraphicDirect3D<Api>::releaseTexture(int index) {
    Texture*& texture = mTextures[index];
    if (texture) {
        ZD3DSurfaceState<Api>& s = state<Api>();
        // The texture is unbound before its release, and the cache forgets it. Otherwise a later
        // texture created at the same address could be taken for the one already bound.
        if (s.boundTexture == texture) {
            if (s.device)
                s.device->SetTexture(0, nullptr);
            s.boundTexture = nullptr;
            s.divisorX = s.divisorY = 1;
        }
        texture->Release();
        texture = nullptr;
    }
    // -1 marks the slot as empty; it is set even when there was no texture to release.
    mTextureFormats[index] = -1;
}

// Sets mContentLost only when a target surface really existed, so freeing an ordinary picture
// doesn't mark its content as lost. The depth surface is released only along with a target
// surface.
template <typename Api> void ZGraphicDirect3D<Api>::releaseTargetSurfaces() {
    if (mTargetSurface) {
        if (mDepthSurface) {
            mDepthSurface->Release();
            mDepthSurface = nullptr;
        }
        mContentLost = true;
        mTargetSurface->Release();
        mTargetSurface = nullptr;
    }
}

// Drops the device objects and the decoded images but keeps the size, mKeptTileCount, the file
// names, mPixelCopy and mIsRenderTarget. restoreSurface rebuilds the surface from these, so they
// must not be cleared here.
template <typename Api> void ZGraphicDirect3D<Api>::freePicture() {
    releaseTargetSurfaces();
    for (int i = 0; i < mTextureCount; ++i)
        releaseTexture(i);
    mTextureCount = 0;
    mTileCount = 0;
    mPicture.releasePixels();
    mMask.releasePixels();
}

// Common end of the loads from files, memory and arrays: settles the tile table, then hands over
// to uploadTiled or uploadUntiled. Without a device it returns false before changing any member.
template <typename Api>
bool ZGraphicDirect3D<Api>::uploadPicture(const uint32_t* pixels, const uint32_t* mask, int maskWidth,
                                          int width, int height, bool tiled, const ZTileRow* table) {
    if (!state<Api>().device || !pixels || width <= 0 || height <= 0)
        return false;
    mIsRenderTarget = false; // a picture upload makes an ordinary picture of a former target
    if (!mAlpha)
        mask = nullptr; // the mask counts only when alpha is wished
    if (tiled) {
        if (table) {
            // A table from the caller takes precedence; the screen tiling is computed only when
            // tiling is asked for without one.
            mTileCount = ZTextureLayout::copyTileTable(table, mTiles);
        } else {
            ZTileRow screen[8];
            int rows = ZTiles::getScreenTiling(width, height, screen);
            mTileCount = ZTextureLayout::copyTileTable(screen, mTiles);
            // Caps the count at the rows getScreenTiling reported, so entries of screen beyond
            // them are not uploaded.
            mTileCount = std::min(mTileCount, rows);
        }
        // Remembered separately because freePicture sets mTileCount to zero, while a rebuild still
        // has to know the tiling.
        mKeptTileCount = mTileCount;
        // A table without rows falls through to the untiled upload, which also clears the kept
        // count.
        if (mTileCount > 0)
            return uploadTiled(pixels, mask, maskWidth, width, height);
    }
    mTileCount = 0;
    mKeptTileCount = 0;
    return uploadUntiled(pixels, mask, maskWidth, width, height);
}

// Creates the planned textures one after another and fills each from the tile rows that name it.
// Since a failure frees the whole picture, a partly created set is not left behind.
template <typename Api>
bool ZGraphicDirect3D<Api>::uploadTiled(const uint32_t* pixels, const uint32_t* mask, int maskWidth,
                                        int width, int height) {
    Host* host = state<Api>().host;
    ZTextureLayout::TiledPlan plan =
        ZTextureLayout::planTiled(mTiles, mTileCount, host && host->nonSquareTextures());
    // Textures beyond the new plan are released: going from four to two frees slots 2 and 3. The
    // lower slots stay, since createTexture may reuse them.
    for (int i = plan.textureCount; i < mTextureCount; ++i)
        releaseTexture(i);
    // Set before the textures are created, so that freePicture after a failure covers every
    // planned slot, including those still holding an older texture.
    mTextureCount = plan.textureCount;
    for (int t = 0; t < plan.textureCount; ++t) {
        if (!createTexture(t, plan.width[t], plan.height[t], false, 1)) {
            // Nothing is converted into a texture that does not exist; the upload failed.
            freePicture();
            return false;
        }
        for (int i = 0; i < mTileCount; ++i) {
            const ZTileRow& r = mTiles[i];
            if (r.texture != t)
                continue;
            // Copies the picture rectangle x1, y1 to x2, y2 to the position tx, ty in texture t.
            // The row's coordinates are truncated to whole pixels.
            preparePixels(pixels, mask, maskWidth, width, height, t, static_cast<int>(r.x1),
                          static_cast<int>(r.y1), static_cast<int>(r.x2), static_cast<int>(r.y2),
                          static_cast<int>(r.tx), static_cast<int>(r.ty), 0);
        }
    }
    return true;
}

// Puts the whole picture at the top left of one texture, with further mip levels if mipmapping is
// on.
template <typename Api>
bool ZGraphicDirect3D<Api>::uploadUntiled(const uint32_t* pixels, const uint32_t* mask, int maskWidth,
                                          int width, int height) {
    Host* host = state<Api>().host;
    int textureWidth = 0;
    int textureHeight = 0;
    ZTextureLayout::untiledSize(width, height, host && host->nonSquareTextures(), mMipmapping, textureWidth,
                                textureHeight);
    // Slot 0 is spared, because createTexture can keep its texture when size, format and level
    // count still match.
    for (int i = 1; i < mTextureCount; ++i)
        releaseTexture(i);
    mTextureCount = 1;
    const int levels = mMipmapping ? ZTextureLayout::mipLevels(textureWidth) : 1;
    if (!createTexture(0, textureWidth, textureHeight, false, levels)) {
        freePicture();
        return false;
    }
    preparePixels(pixels, mask, maskWidth, width, height, 0, 0, 0, width, height, 0, 0, 0);
    if (levels > 1) {
        // Each further level from a halved copy of the picture (and of the mask).
        ZImage work;
        ZImage workMask;
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        // The caller's pixels are const and still belong to the caller, while work takes ownership
        // of its buffer and is resized for each level; hence a copy.
        auto copy = std::make_unique<uint32_t[]>(count);
        std::memcpy(copy.get(), pixels, count * sizeof(uint32_t));
        work.setPixels(width, height, true, std::move(copy));
        if (mask) {
            // Only the part under the picture, with the picture's row length.
            auto maskCopy = std::make_unique<uint32_t[]>(count);
            for (int y = 0; y < height; ++y)
                std::memcpy(maskCopy.get() + static_cast<size_t>(y) * static_cast<size_t>(width),
                            mask + static_cast<size_t>(y) * static_cast<size_t>(maskWidth),
                            static_cast<size_t>(width) * sizeof(uint32_t));
            workMask.setPixels(width, height, true, std::move(maskCopy));
        }
        for (int level = 1; level < levels; ++level) {
            // Each level halves the one before, rounding down but not below 1: a 5x3 picture gives
            // 2x1, then 1x1.
            int w = std::max(1, work.getWidth() / 2);
            int h = std::max(1, work.getHeight() / 2);
            work.resize(w, h);
            if (mask)
                workMask.resize(w, h);
            // The mask was resized along with the picture, so its row length is now w and no
            // longer maskWidth.
            preparePixels(work.getPixels(), mask ? workMask.getPixels() : nullptr, w, w, h, 0, 0, 0, w, h, 0,
                          0, level);
        }
    }
    return true;
}

// Fills one slot, either by keeping a matching managed texture or by creating a new one. The
// slot's format and size are recorded only on success; after a failed creation the slot is empty.
template <typename Api>
bool ZGraphicDirect3D<Api>::createTexture(int index, int width, int height, bool renderTarget, int levels) {
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (!s.device || !s.host || index < 0 || index >= ZTextureLayout::kMaxTextures)
        return false;
    Host* host = s.host;
    // Support is asked separately for render targets and for plain textures, so the same colour
    // and alpha wishes can lead to different formats.
    const uint32_t format = ZTextureLayout::chooseFormat(mTrueColor, mAlpha, mOneBitAlpha, [&](uint32_t f) {
        return renderTarget ? host->renderTargetFormatSupported(f) : host->textureFormatSupported(f);
    });
    const uint32_t usage = renderTarget ? D3DUSAGE_RENDERTARGET : 0;
    // Direct3D requires render targets to be in the default pool, whose contents don't survive a
    // device reset. Managed textures are restored by the runtime, so only targets need rebuilding
    // after one.
    const uint32_t pool = renderTarget ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    // A kept texture is not cleared, so texels that the next conversion doesn't write hold their
    // old values. Render targets are created anew each time.
    if (!renderTarget && mTextures[index] && mTextureFormats[index] == static_cast<int32_t>(format) &&
        mTextureWidths[index] == static_cast<float>(width) &&
        mTextureHeights[index] == static_cast<float>(height) &&
        mTextures[index]->GetLevelCount() == static_cast<uint32_t>(levels)) {
        return true;
    }
    // The old texture goes before the new one is requested, so both needn't fit in memory
    // together.
    releaseTexture(index);
    Texture* texture = nullptr;
    HRESULT result = Api::createTexture(s.device, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                        static_cast<uint32_t>(levels), usage, format, pool, &texture);
    if (failed(result) || !texture) {
        if (!renderTarget)
            return false;
        // Only a lack of video memory is worth a retry after flushing; another error would come
        // back unchanged.
        if (result != D3DERR_OUTOFVIDEOMEMORY) {
            DebugTrace(
                "%s: CreateSurface returned 0x%08X for a render target, size %dx%d, pixel format %d, ERROR",
                Api::kName, static_cast<unsigned>(result), width, height, static_cast<int>(format));
            return false;
        }
        if (!flushForRenderTarget(width, height, format, usage, levels, &texture, result))
            return false;
    }
    if (!renderTarget) {
        D3DLOCKED_RECT locked;
        // A new texture's contents are undefined, so level 0 is zeroed, including the part the
        // picture won't cover.
        if (succeeded(texture->LockRect(0, &locked, nullptr, Api::kTextureLockFlags))) {
            typename Api::SurfaceDesc desc;
            texture->GetLevelDesc(0, &desc);
            // Pitch is the byte length of a row as stored, which may exceed the visible width, so
            // whole rows are cleared.
            std::memset(locked.pBits, 0, static_cast<size_t>(locked.Pitch) * desc.Height);
            texture->UnlockRect(0);
        }
    }
    mTextures[index] = texture;
    mTextureFormats[index] = static_cast<int32_t>(format);
    mTextureWidths[index] = static_cast<float>(width);
    mTextureHeights[index] = static_cast<float>(height);
    return true;
}

// Frees file-based pictures one at a time and retries the creation after each, stopping as soon as
// the error is no longer a lack of video memory. On success the caller owns the new texture; on
// failure *texture is null.
template <typename Api>
bool ZGraphicDirect3D<Api>::flushForRenderTarget(int width, int height, uint32_t format, uint32_t usage,
                                                 int levels, Texture** texture, int32_t& result) {
    DebugTrace("%s: out of VRAM for render target, size %dx%d, pixel format %d, flushing", Api::kName, width,
               height, static_cast<int>(format));
    ZD3DSurfaceState<Api>& s = state<Api>();
    // Every flushed picture is rebuilt afterwards, wherever it lies in the list.
    std::vector<ZGraphicDirect3D*> flushed;
    for (ZObjectListable* o = surfaces().first(); o && result == D3DERR_OUTOFVIDEOMEMORY;
         o = o->nextInList()) {
        auto* surface = static_cast<ZGraphicDirect3D*>(o);
        // Skips the surface being created, other render targets, and pictures without a file name,
        // which could not be loaded again from disk.
        if (surface == this || surface->mIsRenderTarget || surface->mFileName.empty())
            continue;
        surface->freePicture();
        flushed.push_back(surface);
        result = Api::createTexture(s.device, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                    static_cast<uint32_t>(levels), usage, format, D3DPOOL_DEFAULT, texture);
    }
    // Reloading waits until the retries are over, since it takes up memory again. It also happens
    // when the target could not be created, so the flushed pictures come back either way.
    for (ZGraphicDirect3D* surface : flushed)
        surface->restoreSurface();
    if (failed(result) || !*texture) {
        DebugTrace(
            "%s: CreateSurface (render target) returned 0x%X after flushing managed textures, size %dx%d, "
            "pixel format %d, ERROR",
            Api::kName, static_cast<unsigned>(result), width, height, static_cast<int>(format));
        if (*texture) {
            (*texture)->Release();
            *texture = nullptr;
        }
        return false;
    }
    const int count = static_cast<int>(flushed.size());
    DebugTrace("%s: render target created after flushing %d texture%s", Api::kName, count,
               count > 1 ? "s" : "");
    return true;
}

// Locks one mip level, converts a rectangle of the picture into it and unlocks it. Failures are
// traced and not returned; if the level can't be described or locked, its texels stay as they
// were.
template <typename Api>
void ZGraphicDirect3D<Api>::preparePixels(const uint32_t* pixels, const uint32_t* mask, int maskWidth,
                                          int width, int height, int textureIndex, int x1, int y1, int x2,
                                          int y2, int tx, int ty, int level) {
    Texture* texture = mTextures[textureIndex];
    if (!texture)
        return;
    const char* what = mask ? "preparePixelsWithMask" : "preparePixels";
    typename Api::SurfaceDesc desc;
    // Size and format are taken from the level itself, since each mip level has its own
    // dimensions.
    HRESULT result = texture->GetLevelDesc(static_cast<uint32_t>(level), &desc);
    if (failed(result)) {
        DebugTrace("%s: GetLevelDesc returned 0x%X for %s, ERROR", Api::kName, static_cast<unsigned>(result),
                   what);
        return;
    }
    D3DLOCKED_RECT locked;
    // The null rectangle locks the entire level, so tx and ty count from its top left corner.
    result = texture->LockRect(static_cast<uint32_t>(level), &locked, nullptr, Api::kTextureLockFlags);
    if (failed(result)) {
        DebugTrace("%s: LockRect returned 0x%X for %s, ERROR", Api::kName, static_cast<unsigned>(result),
                   what);
        return;
    }
    ZTexelConversion::Source source;
    source.pixels = pixels;
    source.width = width;
    source.height = height;
    source.mask = mask;
    source.maskWidth = maskWidth;
    source.colorKeyOn = mColorKeyOn;
    source.colorKey = mColorKey;
    ZTexelConversion::Level target;
    target.bits = static_cast<uint8_t*>(locked.pBits);
    target.pitch = locked.Pitch;
    target.width = static_cast<int>(desc.Width);
    target.height = static_cast<int>(desc.Height);
    target.format = desc.Format;
    // An unsupported format is only traced; control still reaches UnlockRect, because a level left
    // locked could not be locked again.
    if (ZTexelConversion::convert(source, x1, y1, x2, y2, target, tx, ty) ==
        ZTexelConversion::Result::UnsupportedFormat)
        DebugTrace("%s: unsupported texture format %d for %s, ERROR", Api::kName,
                   static_cast<int>(desc.Format), what);
    texture->UnlockRect(static_cast<uint32_t>(level));
}

// Rebuilds the surface from the first source it has: target settings, then the private pixel copy,
// then the files. A surface with none of them keeps what it has, and the texture is unbound in
// each case.
template <typename Api> void ZGraphicDirect3D<Api>::restoreSurface() {
    if (mIsRenderTarget) {
        createRenderTarget(static_cast<int>(mWidth), static_cast<int>(mHeight), mTrueColor, mAlpha,
                           mWantDepth);
    } else if (mPixelCopy) {
        // The rows are copied out because uploadPicture fills mTiles from the table it receives;
        // passing mTiles would make source and destination the same array.
        ZTileRow scratch[ZTextureLayout::kMaxTileRows + 1];
        scratchTable(scratch);
        const bool tiled = mKeptTileCount != 0;
        freePicture();
        uploadPicture(mPixelCopy.get(), nullptr, 0, static_cast<int>(mWidth), static_cast<int>(mHeight),
                      tiled, scratch);
    } else if (!mFileName.empty()) {
        ZTileRow scratch[ZTextureLayout::kMaxTileRows + 1];
        scratchTable(scratch);
        const bool tiled = mKeptTileCount != 0;
        freePicture();
        // Local copies, because the load may clear or reassign mFileName and mMaskFileName through
        // discardForDecode and rememberFiles while still reading the names it was given.
        const std::string file = mFileName;
        const std::string maskFile = mMaskFileName;
        // A remembered mask file selects the masked load, which takes no alpha argument; the plain
        // load gets the stored mAlpha.
        if (!maskFile.empty())
            loadPictureWithMask(file.c_str(), maskFile.c_str(), mTrueColor, tiled, kDecodeAndUpload, scratch);
        else
            loadPicture(file.c_str(), mTrueColor, mAlpha, tiled, kDecodeAndUpload, scratch);
    }
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (s.device)
        s.device->SetTexture(0, nullptr);
    // Keeps the cache in step with the device, which has just lost its stage 0 texture.
    s.boundTexture = nullptr;
}

// Resets the shared state of this Direct3D version for a new host. A null host detaches: the
// device becomes null, the correction takes its default, and nothing is sent to a device.
template <typename Api> void ZGraphicDirect3D<Api>::attachHost(Host* host) {
    ZD3DSurfaceState<Api>& s = state<Api>();
    s.host = host;
    // createTexture, uploadPicture and others use this stored pointer, so a host whose device was
    // replaced must be attached again.
    s.device = host ? host->device() : nullptr;
    s.correction = host ? host->pictureCorrection() : ZBatchGeometry::Correction{};
    // Cached states describe the previous device; kept, they could suppress calls that the new one
    // needs.
    s.forgetStates();
    // Targets opened on the earlier device must not be returned to, so the stack starts empty.
    for (ZGraphicDirect3D*& entry : s.targetStack)
        entry = nullptr;
    s.savedBackBuffer.reset();
    s.savedDepth.reset();
    if (!s.device)
        return;
    s.device->SetTexture(0, nullptr);
    s.device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    s.device->SetTransform(D3DTS_WORLD, &s.identity);
    // The reference is held in shared state until releaseDeviceObjects or the next attachHost
    // drops it.
    HRESULT result = Api::getBackBuffer(s.device, s.savedBackBuffer.put());
    if (failed(result))
        DebugTrace("%s: GetBackBuffer returned 0x%X, ERROR", Api::kName, static_cast<unsigned>(result));
    // Without a wanted depth buffer savedDepth stays empty, and no error is traced for its
    // absence.
    if (host->depthBufferWanted()) {
        result = s.device->GetDepthStencilSurface(s.savedDepth.put());
        if (failed(result))
            DebugTrace("%s: GetStencilDepthBuffer returned 0x%X, ERROR", Api::kName,
                       static_cast<unsigned>(result));
    }
}

// With all false, frees what blocks a device reset: the saved back buffer and depth references and
// the render targets. With all true, the managed pictures go as well.
template <typename Api> void ZGraphicDirect3D<Api>::releaseDeviceObjects(bool all) {
    ZD3DSurfaceState<Api>& s = state<Api>();
    s.savedBackBuffer.reset();
    s.savedDepth.reset();
    for (ZObjectListable* o = surfaces().first(); o; o = o->nextInList()) {
        auto* surface = static_cast<ZGraphicDirect3D*>(o);
        // freePicture leaves mIsRenderTarget set, which is how restoreRenderTargets later finds
        // the targets freed here.
        if (all || surface->mIsRenderTarget)
            surface->freePicture();
    }
    if (all && s.device) {
        s.device->SetTexture(0, nullptr);
        // releaseTexture only ever unbinds stage 0, so stage 1 has to be emptied here.
        s.device->SetTexture(1, nullptr);
        s.boundTexture = nullptr;
    }
}

// Counterpart of releaseDeviceObjects(false), to be called once the device works again. The saved
// back buffer and depth surface are not fetched here; attachHost does that.
template <typename Api> void ZGraphicDirect3D<Api>::restoreRenderTargets() {
    for (ZObjectListable* o = surfaces().first(); o; o = o->nextInList()) {
        auto* surface = static_cast<ZGraphicDirect3D*>(o);
        if (surface->mIsRenderTarget)
            surface->restoreSurface();
    }
}

template <typename Api> void ZGraphicDirect3D<Api>::attachDevice(Window* window) {
    ZD3DWindowHost<Api>& host = ZD3DWindowHost<Api>::shared();
    // The window must be set first, because attachHost reads the device and the correction from
    // the host at once. A null window is still passed to the host, but then the shared state is
    // detached.
    host.setWindow(window);
    attachHost(window ? &host : nullptr);
}

#include "engine/graphic/ZGraphicDirect3DDraw.inl"
#include "engine/graphic/ZGraphicDirect3DTargets.inl"

// Explicit instantiation covers only the members defined up to this point, so these two lines must
// stay below the .inl includes. They supply the code that the extern template declarations in
// ZGraphicD3D9.h and ZGraphicD3D.h rely on.
template class ZGraphicDirect3D<ZD3D9Api>;
template class ZGraphicDirect3D<ZD3D8Api>;
