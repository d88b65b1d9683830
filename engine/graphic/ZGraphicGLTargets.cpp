// OpenGL render targets: a pbuffer with a GL context of its own that shares the window's
// textures, drawn into between beginRenderToTarget and endRenderToTarget (nested up to four
// deep) and then bound as the surface's texture; and the copy of the back buffer into a
// surface.
#include <algorithm>
#include <memory>

#include "engine/graphic/ZGLDrawingState.h"
#include "engine/graphic/ZGraphicGL.h"
#include "engine/system/DebugTrace.h"
#include "engine/window/ZGLEntryPoints.h"
#include "engine/window/ZWindowGL.h"
#include "platform/gl/Gl.h"

using namespace Platform::GL;

namespace {

ZGLDrawingState& glTargetsState() {
    return ZGLDrawingState::shared();
}

// Index 0 is the innermost target. The copy runs from the deep end, so each entry is read before
// it is overwritten: with A on top of B, pushing C turns [A, B, null, null] into [C, A, B, null].
// Pushing on a full stack drops the outermost entry.
void pushTarget(ZGraphicGL* target) {
    ZGraphicGL** stack = glTargetsState().openTargets;
    for (int i = ZGLDrawingState::kTargetStackDepth - 1; i > 0; --i)
        stack[i] = stack[i - 1];
    stack[0] = target;
}

// The reverse shift, from the top down; the last slot is cleared so that the outermost target is
// not left there twice. On an empty stack this only writes nulls again.
void popTarget() {
    ZGraphicGL** stack = glTargetsState().openTargets;
    for (int i = 0; i < ZGLDrawingState::kTargetStackDepth - 1; ++i)
        stack[i] = stack[i + 1];
    stack[ZGLDrawingState::kTargetStackDepth - 1] = nullptr;
}

// The cache starts again from texturing off, with the quad arrays bound and a white colour, in
// the context that has just been made current.
void resetStateForContext(float targetHeight) {
    // There is one cache for all contexts, while GL keeps its state per context, so this must run
    // after wglMakeCurrent. The unknown values match no real texture or blend mode, so nothing
    // remembered from the previous context is taken as already set.
    ZGLDrawingState& s = glTargetsState();
    s.targetHeight = targetHeight;
    s.divisorX = s.divisorY = 1;
    s.boundTexture = s.boundTarget = ZGLDrawingState::kUnknown;
    s.blendSource = s.blendDestination = ZGLDrawingState::kUnknown;
    s.blending = ZGLDrawingState::kUnknown;
    s.colorSet = false;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    // Array pointers belong to the context as well, so each newly current one has to be pointed at
    // the shared quad arrays again. GL keeps the addresses and reads the arrays at draw time;
    // stride 0 means two packed floats per vertex.
    glVertexPointer(2, GL_FLOAT, 0, s.quadPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, s.quadTexCoords);
    s.batchArrays = nullptr;
    glColor4f(1, 1, 1, 1);
}

} // namespace

// Refused arguments return before freePicture, so the surface keeps its old picture; once past
// that point a failure leaves it without one. The unnamed flag has no effect.
bool ZGraphicGL::makeRenderTarget(int width, int height, bool, bool alpha, bool wantDepth) {
    ZWindowGL* window = glTargetsState().window;
    if (!window || !window->hasRenderTargets() || width <= 0 || height <= 0 || width > 16384 ||
        height > 16384)
        return false;
    freePicture();
    int textureWidth = 0;
    int textureHeight = 0;
    ZTextureLayout::paddedSize(width, height, window->supportsNonSquareTextures(), textureWidth,
                               textureHeight);
    // Equal sides give an ordinary 2D texture, other shapes a rectangle texture: 256x256 takes the
    // first, 512x256 the second. Rectangle textures are addressed in texels, not from 0 to 1.
    const GLenum target = textureWidth == textureHeight ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE;
    if (!createPbuffer(textureWidth, textureHeight, target, alpha, wantDepth))
        return false;
    // The size asked for is kept apart from the texture's size, which may be larger.
    // wasRenderTargetLost passes the mTarget fields back in here to build the same target again.
    mWidth = static_cast<float>(width);
    mHeight = static_cast<float>(height);
    mTargetWidth = width;
    mTargetHeight = height;
    mTargetAlpha = alpha;
    mTargetDepth = wantDepth;
    mAlpha = alpha;
    mTextureCount = 1;
    mTileCount = 0;
    // A new pbuffer has undefined contents, so the first openTarget has to clear it.
    mClearRequested = true;
    return true;
}

// Builds in dependency order: texture, pixel format, pbuffer, its device context, its GL context,
// then sharing. Every failure goes through freePicture before returning false. A context must be
// current on entry, since both the GL calls and wglGetCurrentDC depend on it.
bool ZGraphicGL::createPbuffer(int textureWidth, int textureHeight, GLenum target, bool alpha, bool depth) {
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    ZWindowGL* window = glTargetsState().window;
    // The texture the pbuffer's colour buffer is bound to.
    GLuint& id = mTextureIds[0];
    glGenTextures(1, &id);
    mTargets[0] = target;
    mInternalFormats[0] = alpha ? GL_RGBA : GL_RGB;
    mTextureWidths[0] = static_cast<float>(textureWidth);
    mTextureHeights[0] = static_cast<float>(textureHeight);
    glBindTexture(target, id);
    // With a null pointer this only reserves storage; the image comes later from the pbuffer,
    // through bindTexImage.
    glTexImage2D(target, 0, static_cast<GLint>(mInternalFormats[0]), textureWidth, textureHeight, 0, GL_RGBA,
                 GL_FLOAT, nullptr);
    mFilterDirty[0] = mWrapDirty[0] = true;
    applyTextureParameters(0);
    // The cache's texture is bound on that target again.
    ZGLDrawingState& s = glTargetsState();
    // The cache was not told about the binding above, so the real binding is put back to agree
    // with it. When the cache holds another target or the unknown value, 0 is bound.
    glBindTexture(target,
                  s.boundTarget == static_cast<long long>(target) ? static_cast<GLuint>(s.boundTexture) : 0);

    // Name and value pairs, ended by a single 0. The format is single-buffered, which is why the
    // front left buffer is the one bound and released as a texture.
    const int formatAttributes[] = {WGL_SUPPORT_OPENGL_ARB,
                                    1,
                                    WGL_DRAW_TO_PBUFFER_ARB,
                                    1,
                                    WGL_BIND_TO_TEXTURE_RGBA_ARB,
                                    1,
                                    WGL_DOUBLE_BUFFER_ARB,
                                    0,
                                    WGL_PIXEL_TYPE_ARB,
                                    WGL_TYPE_RGBA_ARB,
                                    WGL_RED_BITS_ARB,
                                    8,
                                    WGL_GREEN_BITS_ARB,
                                    8,
                                    WGL_BLUE_BITS_ARB,
                                    8,
                                    WGL_ALPHA_BITS_ARB,
                                    alpha ? 8 : 0,
                                    WGL_DEPTH_BITS_ARB,
                                    depth ? 16 : 0,
                                    0};
    int formats[2] = {};
    unsigned formatCount = 0;
    // The call can succeed and still match nothing, so the count is tested too. Up to two formats
    // are returned and the first is used.
    if (!e.choosePixelFormat ||
        !e.choosePixelFormat(wglGetCurrentDC(), formatAttributes, nullptr, 2, formats, &formatCount) ||
        formatCount == 0) {
        DebugTrace("OpenGL: wglChoosePixelFormatARB ERROR");
        freePicture();
        return false;
    }
    const int pbufferAttributes[] = {WGL_TEXTURE_FORMAT_ARB,
                                     alpha ? WGL_TEXTURE_RGBA_ARB : WGL_TEXTURE_RGB_ARB,
                                     WGL_TEXTURE_TARGET_ARB,
                                     target == GL_TEXTURE_RECTANGLE ? WGL_TEXTURE_RECTANGLE_NV
                                                                    : WGL_TEXTURE_2D_ARB,
                                     WGL_MIPMAP_TEXTURE_ARB,
                                     0,
                                     0};
    mPbuffer = e.createPbuffer(wglGetCurrentDC(), formats[0], textureWidth, textureHeight, pbufferAttributes);
    if (!mPbuffer) {
        DebugTrace("OpenGL: wglCreatePbufferARB ERROR");
        freePicture();
        return false;
    }
    mPbufferDC = e.getPbufferDC(mPbuffer);
    mPbufferContext = mPbufferDC ? wglCreateContext(mPbufferDC) : nullptr;
    if (!mPbufferContext) {
        DebugTrace("OpenGL: no context for the render target's pbuffer, ERROR");
        freePicture();
        return false;
    }
    // The driver may report a size other than the one asked for, and openTarget takes its viewport
    // from these fields. Starting from the requested size keeps that value if a query writes
    // nothing.
    int reportedWidth = textureWidth;
    int reportedHeight = textureHeight;
    e.queryPbuffer(mPbuffer, WGL_PBUFFER_WIDTH_ARB, &reportedWidth);
    e.queryPbuffer(mPbuffer, WGL_PBUFFER_HEIGHT_ARB, &reportedHeight);
    mTextureWidths[0] = static_cast<float>(reportedWidth);
    mTextureHeights[0] = static_cast<float>(reportedHeight);
    // Sharing is set up straight after creation, because wglShareLists expects the second context
    // to hold no objects of its own yet. It makes the window's textures usable while drawing into
    // the target.
    if (window)
        wglShareLists(window->getContext(), mPbufferContext);
    return true;
}

void ZGraphicGL::releasePbuffer() {
    ZGLDrawingState& s = glTargetsState();
    // A target that goes while it is drawn into is closed first, and must not be reached from
    // the stack any more.
    if (mPbuffer && s.openTargets[0] == this)
        endRenderToTarget();
    // Closes the gaps in place; kept never passes i, so no entry is overwritten before it is read.
    // With this object second, [A, this, B, null] becomes [A, B, null, null]. It runs before the
    // early return, so an object without a pbuffer is removed too.
    int kept = 0;
    for (int i = 0; i < ZGLDrawingState::kTargetStackDepth; ++i) {
        if (s.openTargets[i] != this)
            s.openTargets[kept++] = s.openTargets[i];
    }
    while (kept < ZGLDrawingState::kTargetStackDepth)
        s.openTargets[kept++] = nullptr;
    if (!mPbuffer && !mPbufferContext)
        return;
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    if (mPbufferContext) {
        // Deleting the current context would leave the thread with none, so the window's context
        // is made current first.
        if (wglGetCurrentContext() == mPbufferContext) {
            if (s.window)
                wglMakeCurrent(s.window->getDeviceContext(), s.window->getContext());
            else
                wglMakeCurrent(nullptr, nullptr);
        }
        wglDeleteContext(mPbufferContext);
    }
    if (mPbuffer) {
        if (mPbufferDC && e.releasePbufferDC)
            e.releasePbufferDC(mPbuffer, mPbufferDC);
        if (e.destroyPbuffer)
            e.destroyPbuffer(mPbuffer);
    }
    // Cleared handles make a second call stop at the early return.
    mPbuffer = nullptr;
    mPbufferDC = nullptr;
    mPbufferContext = nullptr;
}

// Without a pbuffer or a window nothing is pushed, and endRenderToTarget returns on the same test,
// so a begin and end pair stays balanced.
void ZGraphicGL::beginRenderToTarget() {
    ZWindowGL* window = glTargetsState().window;
    if (!mPbuffer || !window)
        return;
    pushTarget(this);
    openTarget();
}

void ZGraphicGL::openTarget() {
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    ZWindowGL* window = glTargetsState().window;
    // A pbuffer must not be drawn into while its colour buffer is bound as a texture, so the
    // binding is released before its context becomes current.
    e.releaseTexImage(mPbuffer, WGL_FRONT_LEFT_ARB);
    wglMakeCurrent(mPbufferDC, mPbufferContext);
    const int width = static_cast<int>(mTextureWidths[0]);
    const int height = static_cast<int>(mTextureHeights[0]);
    window->setView(width, height, true);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box, so the test goes off before the clear, which must reach the
    // whole texture.
    glDisable(GL_SCISSOR_TEST);
    // A requested clear fills the target with transparent black.
    const float* clear = window->getClearColor();
    // The four values are copied out because the pointer may refer to the very colour that the
    // next call changes.
    const float saved[4] = {clear[0], clear[1], clear[2], clear[3]};
    window->setClearColor(0, 0, 0, 0);
    window->setWorldView(0, 0, 0, 1, mClearRequested);
    window->setClearColor(saved[0], saved[1], saved[2], saved[3]);
    // The request is used up here, so reopening this target after a nested one keeps what was
    // already drawn.
    mClearRequested = false;
    resetStateForContext(0);
}

// Takes the top entry off the stack without comparing it with this object, so ends must come in
// the reverse order of the begins.
void ZGraphicGL::endRenderToTarget() {
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    ZWindowGL* window = glTargetsState().window;
    if (!mPbuffer || !window)
        return;
    glFlush();
    // bindTexImage attaches the pbuffer to the texture bound in the current context, so the
    // window's context and then the texture have to be in place before it.
    wglMakeCurrent(window->getDeviceContext(), window->getContext());
    glEnable(mTargets[0]);
    glBindTexture(mTargets[0], mTextureIds[0]);
    e.bindTexImage(mPbuffer, WGL_FRONT_LEFT_ARB);
    resetStateForContext(static_cast<float>(window->getGameHeight()));
    window->setView(window->getGameWidth(), window->getGameHeight(), false);
    window->restorePictureViewport();
    window->setWorldView(0, 0, 0, 1, false);
    popTarget();
    // beginRenderToTarget pushes its target, so the enclosing one is popped first to avoid a
    // second entry. Ending B in [B, A] gives [A], then an empty stack, then [A] again with A's
    // context current.
    if (ZGraphicGL* enclosing = glTargetsState().openTargets[0]) {
        popTarget();
        enclosing->beginRenderToTarget();
    }
}

// True means that the contents are gone and must be redrawn; it does not tell whether the new
// target could be made. A query that writes nothing leaves lost at 0 and counts as not lost.
bool ZGraphicGL::wasRenderTargetLost() {
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    if (!mPbuffer || !e.queryPbuffer)
        return false;
    int lost = 0;
    e.queryPbuffer(mPbuffer, WGL_PBUFFER_LOST_ARB, &lost);
    if (lost == 0)
        return false;
    // A lost pbuffer stays lost: the target is made again, empty, for its owner to redraw.
    DebugTrace("OpenGL: render target lost, re-creating it");
    makeRenderTarget(mTargetWidth, mTargetHeight, true, mTargetAlpha, mTargetDepth);
    return true;
}

bool ZGraphicGL::grabBackBuffer(int, bool tiled, const ZTileRow* table) {
    ZWindowGL* window = glTargetsState().window;
    if (!window)
        return false;
    // The old picture goes before the read, so a failed read leaves the surface empty.
    freePicture();
    std::unique_ptr<uint32_t[]> pixels;
    if (!window->readPicture(pixels))
        return false;
    ZImage image;
    image.setPixels(window->getActualWidth(), window->getActualHeight(), false, std::move(pixels));
    // With correction on, the window's actual size can differ from the game's, so the copy is
    // scaled to game size and the surface keeps game coordinates.
    if (window->isCorrectionOn())
        image.resize(window->getGameWidth(), window->getGameHeight());
    mWidth = static_cast<float>(image.getWidth());
    mHeight = static_cast<float>(image.getHeight());
    mTrueColor = true;
    mAlpha = false;
    mCallerPixels = nullptr;
    return uploadPicture(image.getPixels(), nullptr, 0, image.getWidth(), image.getHeight(), tiled, table);
}
