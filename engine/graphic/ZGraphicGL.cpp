// OpenGL surfaces: loading, texture layout and upload, filter and wrap settings, freeing, and
// the process-wide drawing state that the window takes over and resets. Drawing and render
// targets live in their own files.
#include "engine/graphic/ZGraphicGL.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/graphic/ZGLDrawingState.h"
#include "engine/graphic/ZGLPixelPreparation.h"
#include "engine/image/ZImageLimits.h"
#include "engine/system/DebugTrace.h"
#include "engine/tiles/ZTiles.h"
#include "engine/window/ZWindowGL.h"
#include "platform/gl/Gl.h"

using namespace Platform::GL;

namespace {

// Turns pixel arrays into the textures of a surface and keeps the shared drawing state in step
// with OpenGL. makePictureFromArray and reuploadPixels both lead to uploadPicture, which plans the
// texture layout, fills a zeroed buffer for each texture and passes it to uploadTexture. Filter
// and wrap setters only store a value and raise dirty flags, which the drawing code acts on when
// it next binds the texture. Uploading binds textures behind the state's back, so the cached
// binding is dropped afterwards. The uploads need a current context.
ZGLDrawingState& state() {
    return ZGLDrawingState::shared();
}

// Without a window in the drawing state the answer is no, and the layout is then planned without
// non-square textures.
bool nonSquareTextures() {
    ZWindowGL* window = state().window;
    return window && window->supportsNonSquareTextures();
}

// True colour asks for eight bits per channel, while the unsized formats leave the depth to the
// driver. uploadTexture compares the result with the format of the existing texture, so a change
// of either flag leads to a new texture.
GLenum internalFormatFor(bool alpha, bool trueColor) {
    if (alpha)
        return trueColor ? GL_RGBA8 : GL_RGBA;
    return trueColor ? GL_RGB8 : GL_RGB;
}

// A texture was bound outside the cache: the cache starts again from texturing off.
void forgetTextureBinding() {
    ZGLDrawingState& s = state();
    // Both targets are switched off because the cache may not know which one is on. bindTexture
    // takes kUnknown to mean that no target and no coordinate array is enabled, so these calls and
    // the fields below must stay together.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    s.boundTexture = ZGLDrawingState::kUnknown;
    s.boundTarget = ZGLDrawingState::kUnknown;
    s.divisorX = s.divisorY = 1;
}

} // namespace

ZObjectList& ZGraphicGL::surfaces() {
    // Never destroyed: surfaces held by other globals may go after it at exit.
    static ZObjectList* list = new ZObjectList;
    return *list;
}

ZGraphicGL::ZGraphicGL()
    : mFilter(GL_NEAREST), mSourceBlend(GL_SRC_ALPHA), mDestinationBlend(GL_ONE_MINUS_SRC_ALPHA),
      mWrap(GL_CLAMP_TO_EDGE) {
    // The destructor unlinks the surface again, so the list holds living surfaces only.
    surfaces().append(this);
}

ZGraphicGL::~ZGraphicGL() {
    freePicture();
    // The array belongs to the caller, so the pointer is dropped and nothing is freed.
    mCallerPixels = nullptr;
    surfaces().unlink(this);
    mPicture.releasePixels();
    mMask.releasePixels();
}

// An unused slot also gives 0, since deleteTexture clears it, so 0 means "no texture here"
// whatever the index.
GLuint ZGraphicGL::textureId(int index) const {
    return index >= 0 && index < ZTextureLayout::kMaxTextures ? mTextureIds[index] : 0;
}

GLenum ZGraphicGL::textureTarget(int index) const {
    return index >= 0 && index < ZTextureLayout::kMaxTextures ? mTargets[index] : 0;
}

GLenum ZGraphicGL::internalFormat(int index) const {
    return index >= 0 && index < ZTextureLayout::kMaxTextures ? mInternalFormats[index] : 0;
}

// Dividing a texel position by this gives the texture coordinate. Rectangle textures are addressed
// in texels, hence 1; a 2D texture runs from 0 to 1, so texel 64 of a 256 wide one becomes 0.25.
// An unused slot has width 1 and so also divides by 1.
float ZGraphicGL::divisorX(int index) const {
    if (index < 0 || index >= ZTextureLayout::kMaxTextures || mTargets[index] == GL_TEXTURE_RECTANGLE)
        return 1;
    return mTextureWidths[index];
}

float ZGraphicGL::divisorY(int index) const {
    if (index < 0 || index >= ZTextureLayout::kMaxTextures || mTargets[index] == GL_TEXTURE_RECTANGLE)
        return 1;
    return mTextureHeights[index];
}

// A false argument leaves the flags as they are, so a change still waiting to be sent is not lost.
void ZGraphicGL::markAllDirty(bool filter, bool wrap) {
    for (int i = 0; i < ZTextureLayout::kMaxTextures; ++i) {
        mFilterDirty[i] = mFilterDirty[i] || filter;
        mWrapDirty[i] = mWrapDirty[i] || wrap;
    }
}

// Swaps the filter for its counterpart with or without mip levels, keeping linear or nearest. The
// levels themselves are made by the next uploadPicture; until then mMipmapped stays as it was and
// applyTextureParameters falls back to the base filter where levels are absent.
void ZGraphicGL::setMipmapping(bool on) {
    if (on == mMipmapping)
        return;
    mMipmapping = on;
    if (on)
        mFilter = mFilter == GL_LINEAR ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    else
        mFilter = mFilter == GL_LINEAR_MIPMAP_LINEAR ? GL_LINEAR : GL_NEAREST;
    markAllDirty(true, false);
}

void ZGraphicGL::setTextureQuality(bool linear) {
    if (linear)
        mFilter = mMipmapping ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    else
        mFilter = mMipmapping ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    markAllDirty(true, false);
}

void ZGraphicGL::setTextureWrap(int mode) {
    switch (mode) {
    case 0:
        mWrap = GL_CLAMP_TO_EDGE;
        break;
    case 1:
        mWrap = GL_REPEAT;
        break;
    case 2:
        mWrap = GL_MIRRORED_REPEAT;
        break;
    // An unknown mode keeps the current wrap; raising the flags below then only sends the same
    // values again.
    default:
        break;
    }
    markAllDirty(false, true);
}

bool ZGraphicGL::makePictureFromArray(const uint32_t* pixels, int width, int height, bool trueColor,
                                      bool alpha, bool tiled, const ZTileRow* table) {
    if (!pixels || !ZImageLimits::acceptable(width, height))
        return false;
    mWidth = static_cast<float>(width);
    mHeight = static_cast<float>(height);
    // Both flags must be set before the upload, because uploadPicture reads them to choose the
    // format and to decide about alpha.
    mTrueColor = trueColor;
    mAlpha = alpha;
    if (!uploadPicture(pixels, nullptr, 0, width, height, tiled, table))
        return false;
    // Only the pointer is kept, not a copy: the array has to outlive every later call of
    // reuploadPixels.
    mCallerPixels = pixels;
    return true;
}

void ZGraphicGL::reuploadPixels() {
    if (!mCallerPixels)
        return;
    // uploadPicture rewrites mTiles while it reads the table it is given, so it gets a copy. The
    // extra row leaves a zeroed one behind even a full table.
    ZTileRow scratch[ZTextureLayout::kMaxTileRows + 1] = {};
    std::copy_n(mTiles, mTileCount, scratch);
    uploadPicture(mCallerPixels, nullptr, 0, static_cast<int>(mWidth), static_cast<int>(mHeight),
                  mTileCount != 0, scratch);
}

// The index is not checked here. Calling it on an empty slot is harmless, and the size goes back
// to 1 so that the divisors stay usable.
void ZGraphicGL::deleteTexture(int index) {
    GLuint& id = mTextureIds[index];
    if (id != 0) {
        ZGLDrawingState& s = state();
        // OpenGL may hand out a deleted name again. If the cache still held it, bindTexture would
        // take a new texture of that name for the bound one and skip glBindTexture.
        if (s.boundTexture == static_cast<long long>(id)) {
            forgetTextureBinding();
        }
        glDeleteTextures(1, &id);
    }
    id = 0;
    mInternalFormats[index] = 0;
    mTargets[index] = 0;
    mTextureWidths[index] = mTextureHeights[index] = 1;
}

void ZGraphicGL::freePicture() {
    releasePbuffer();
    for (int i = 0; i < ZTextureLayout::kMaxTextures; ++i)
        deleteTexture(i);
    mTextureCount = 0;
    mTileCount = 0;
    mMipmapped = false;
    mPicture.releasePixels();
    mMask.releasePixels();
}

bool ZGraphicGL::uploadPicture(const uint32_t* pixels, const uint32_t* mask, int maskWidth, int width,
                               int height, bool tiled, const ZTileRow* table) {
    // Tested before anything is changed, so a refused upload leaves the present textures alone.
    if (!pixels || width <= 0 || height <= 0 || !wglGetCurrentContext())
        return false;
    releasePbuffer(); // a picture upload makes an ordinary picture of a former target
    if (!mAlpha)
        mask = nullptr; // the mask counts only when alpha is wished
    const bool nonSquare = nonSquareTextures();
    const GLenum format = internalFormatFor(mAlpha, mTrueColor);
    ZGLPixelPreparation::Source source;
    source.pixels = pixels;
    source.width = width;
    source.height = height;
    source.mask = mask;
    source.maskWidth = maskWidth;
    source.alpha = mAlpha;
    source.colorKeyOn = mColorKeyOn;
    source.colorKey = mColorKey;

    mTileCount = 0;
    mMipmapped = false;
    if (tiled) {
        if (table) {
            mTileCount = ZTextureLayout::copyTileTable(table, mTiles);
        } else {
            ZTileRow screen[8];
            const int rows = ZTiles::getScreenTiling(width, height, screen);
            // The smaller count wins, so no row beyond those getScreenTiling reported is used.
            mTileCount = std::min(ZTextureLayout::copyTileTable(screen, mTiles), rows);
        }
    }
    std::vector<uint32_t> buffer;
    // The row count decides, not the tiled flag: a table that yields no rows is uploaded as one
    // plain texture.
    if (mTileCount > 0) {
        const ZTextureLayout::TiledPlan plan = ZTextureLayout::planTiled(mTiles, mTileCount, nonSquare);
        // Only slots beyond the plan are emptied. Those within it are left for uploadTexture,
        // which can refill a matching texture in place.
        for (int i = plan.textureCount; i < ZTextureLayout::kMaxTextures; ++i)
            deleteTexture(i);
        mTextureCount = plan.textureCount;
        for (int t = 0; t < plan.textureCount; ++t) {
            const int w = plan.width[t];
            const int h = plan.height[t];
            // Zeroed for each texture, so texels that no piece covers stay transparent black.
            buffer.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
            const ZGLPixelPreparation::Target target{buffer.data(), w, h};
            for (int i = 0; i < mTileCount; ++i) {
                const ZTileRow& r = mTiles[i];
                if (r.texture == t)
                    ZGLPixelPreparation::prepare(source, static_cast<int>(r.x1), static_cast<int>(r.y1),
                                                 static_cast<int>(r.x2), static_cast<int>(r.y2), target,
                                                 static_cast<int>(r.tx), static_cast<int>(r.ty));
            }
            // The shape picks the target: 256 by 256 becomes a 2D texture, 256 by 128 a rectangle
            // texture.
            uploadTexture(t, w, h, w == h ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE, buffer.data(), format);
        }
    } else {
        int w = 0;
        int h = 0;
        ZTextureLayout::untiledSize(width, height, nonSquare, mMipmapping, w, h);
        for (int i = 1; i < ZTextureLayout::kMaxTextures; ++i)
            deleteTexture(i);
        mTextureCount = 1;
        buffer.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        ZGLPixelPreparation::prepare(source, 0, 0, width, height, {buffer.data(), w, h}, 0, 0);
        uploadTexture(0, w, h, w == h ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE, buffer.data(), format);
        // Rectangle textures cannot have mip levels, so a non-square result goes without even when
        // mipmapping is on.
        mMipmapped = mMipmapping && w == h;
        // uploadMipmaps writes to whichever 2D texture is bound, so it has to follow
        // uploadTexture(0) directly.
        if (mMipmapped)
            uploadMipmaps(pixels, mask, maskWidth, width, height, w, format);
    }
    forgetTextureBinding();
    return true;
}

void ZGraphicGL::uploadTexture(int index, int width, int height, GLenum target, const uint32_t* pixels,
                               GLenum internalFormat) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE);
    glEnable(target);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint& id = mTextureIds[index];
    // With equal size, format and target the storage is reused and only the pixels are replaced;
    // any difference needs a new texture.
    if (id != 0 && mTextureWidths[index] == static_cast<float>(width) &&
        mTextureHeights[index] == static_cast<float>(height) && mInternalFormats[index] == internalFormat &&
        mTargets[index] == target) {
        glBindTexture(target, id);
        glTexSubImage2D(target, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        // Clears the whole slot, so the new target, format and size must be stored after it. The
        // id is a reference into mTextureIds, and glGenTextures writes straight into the slot.
        deleteTexture(index);
        glGenTextures(1, &id);
        mTargets[index] = target;
        mInternalFormats[index] = internalFormat;
        mTextureWidths[index] = static_cast<float>(width);
        mTextureHeights[index] = static_cast<float>(height);
        glBindTexture(target, id);
        glTexImage2D(target, 0, static_cast<GLint>(internalFormat), width, height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels);
    }
    // A new texture starts with OpenGL's own parameters, whose minifying filter expects mip
    // levels. The flags make the first bindTexture send the surface's values.
    mFilterDirty[index] = true;
    mWrapDirty[index] = true;
}

void ZGraphicGL::uploadMipmaps(const uint32_t* pixels, const uint32_t* mask, int maskWidth, int width,
                               int height, int textureSize, GLenum internalFormat) {
    // Each further level from a halved copy of the picture (and of the part of the mask under it).
    ZImage work;
    ZImage workMask;
    // Resizing works on the image itself, so the caller's pixels are copied first.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    auto copy = std::make_unique<uint32_t[]>(count);
    std::copy_n(pixels, count, copy.get());
    work.setPixels(width, height, true, std::move(copy));
    if (mask) {
        auto maskCopy = std::make_unique<uint32_t[]>(count);
        // The mask may have longer rows than the picture. Copying row by row gives it the
        // picture's width, so both can be halved together.
        for (int y = 0; y < height; ++y)
            std::copy_n(mask + static_cast<size_t>(y) * static_cast<size_t>(maskWidth), width,
                        maskCopy.get() + static_cast<size_t>(y) * static_cast<size_t>(width));
        workMask.setPixels(width, height, true, std::move(maskCopy));
    }
    std::vector<uint32_t> buffer;
    int level = 0;
    // A 200 by 100 picture in a 256 texture gives level 1 of size 128 holding 100 by 50, level 2
    // of size 64 holding 50 by 25, and so on to level 8 of size 1. The picture's sides stop at 1,
    // and the chain must reach size 1 for the texture to be complete.
    for (int size = textureSize; size > 1;) {
        size /= 2;
        ++level;
        const int w = std::max(1, work.getWidth() / 2);
        const int h = std::max(1, work.getHeight() / 2);
        work.resize(w, h);
        if (mask)
            workMask.resize(w, h);
        ZGLPixelPreparation::Source source;
        source.pixels = work.getPixels();
        source.width = w;
        source.height = h;
        source.mask = mask ? workMask.getPixels() : nullptr;
        source.maskWidth = w;
        source.alpha = mAlpha;
        source.colorKeyOn = mColorKeyOn;
        source.colorKey = mColorKey;
        buffer.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
        ZGLPixelPreparation::prepare(source, 0, 0, w, h, {buffer.data(), size, size}, 0, 0);
        glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(internalFormat), size, size, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, buffer.data());
    }
}

// ---------------------------------------------------------------------------------------------
// The drawing state

void ZGraphicGL::setGLDrawingState(ZWindowGL* window) {
    ZGLDrawingState& s = state();
    s.window = window;
    s.targetHeight = window ? static_cast<float>(window->getGameHeight()) : 0.0f;
    s.divisorX = s.divisorY = 1;
    s.boundTexture = s.boundTarget = ZGLDrawingState::kUnknown;
    s.blendSource = s.blendDestination = ZGLDrawingState::kUnknown;
    s.blending = ZGLDrawingState::kUnknown;
    s.colorSet = false;
    std::fill(std::begin(s.openTargets), std::end(s.openTargets), nullptr);
    // Without a window the state is only forgotten; no OpenGL call is made, as there may be no
    // context.
    if (!window)
        return;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE);
    glShadeModel(GL_SMOOTH);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // The pointers stay on these arrays, so a draw only has to write its corners into them. A null
    // batchArrays records that they are in place.
    glVertexPointer(2, GL_FLOAT, 0, s.quadPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, s.quadTexCoords);
    s.batchArrays = nullptr;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    s.blendSource = GL_SRC_ALPHA;
    s.blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    // White goes with colorSet being false, which setColor reads as "white is already current".
    glColor4f(1, 1, 1, 1);
}

void ZGraphicGL::resetGLDrawingState() {
    ZGLDrawingState& s = state();
    // The loop ends because endRenderToTarget is expected to take the surface out of the first
    // slot; it must keep doing so.
    while (ZGraphicGL* open = s.openTargets[0]) {
        DebugTrace("OpenGL: missing endRenderToTarget");
        open->endRenderToTarget();
    }
    s.divisorX = s.divisorY = 1;
    s.boundTexture = s.boundTarget = ZGLDrawingState::kUnknown;
    s.blendSource = s.blendDestination = ZGLDrawingState::kUnknown;
    s.colorSet = false;
    std::fill(std::begin(s.openTargets), std::end(s.openTargets), nullptr);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glColor4f(1, 1, 1, 1);
}
