// OpenGL surface drawing: blend modes, the cached state binding, the untextured primitives,
// the blits (plain, rotated and zoomed, stretched, onto any quadrilateral, masked) and the
// walk over the pieces of a tiled picture. Positions are sent bottom-up: y becomes H - y with
// H the drawing state's target height.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/graphic/ZGLDrawingState.h"
#include "engine/graphic/ZGraphicGL.h"
#include "engine/tiles/ZTiles.h"
#include "engine/window/ZGLEntryPoints.h"
#include "engine/window/ZWindowGL.h"
#include "platform/gl/Gl.h"

using namespace Platform::GL;

namespace {

// Draws surfaces through one small set of shared vertex arrays. Each draw binds its state through
// the cache, which leaves out calls that would change nothing, writes its corners with
// setQuadVertex and sends them with drawQuadArrays. Textured draws go through bindTexture, which
// also sets the divisors that turn texels into texture coordinates, so the binding has to come
// before the corners are computed. Untextured ones go through bindUntextured or set the same state
// themselves. Rotation and zoom are left to the modelview matrix, pushed and popped around the
// draw.
ZGLDrawingState& glDrawState() {
    return ZGLDrawingState::shared();
}

// With a target height of 480, y 100 from the top becomes 380 from the bottom. Textured blits use
// this; untextured primitives use primitiveY, which adds their shift.
float turned(float y) {
    return glDrawState().targetHeight - y;
}

void setBlending(bool on) {
    ZGLDrawingState& s = glDrawState();
    // The cached value can also be kUnknown, which equals neither 0 nor 1, so the first call after
    // a takeover reaches OpenGL.
    if (s.blending != (on ? 1 : 0)) {
        if (on)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        s.blending = on ? 1 : 0;
    }
}

void sendBlendFunctions(GLenum source, GLenum destination) {
    ZGLDrawingState& s = glDrawState();
    // glBlendFunc sets both factors at once, so a change in either one sends the pair.
    if (s.blendSource != static_cast<long long>(source) ||
        s.blendDestination != static_cast<long long>(destination)) {
        glBlendFunc(source, destination);
        s.blendSource = source;
        s.blendDestination = destination;
    }
}

void setColor(float r, float g, float b, float a) {
    ZGLDrawingState& s = glDrawState();
    // Only white is cached. Any other colour is sent on every call, and colorSet then makes the
    // next white draw restore it.
    if (r == 1 && g == 1 && b == 1 && a == 1) {
        if (s.colorSet) {
            glColor4f(1, 1, 1, 1);
            s.colorSet = false;
        }
        return;
    }
    glColor4f(r, g, b, a);
    s.colorSet = true;
}

void textureOff() {
    ZGLDrawingState& s = glDrawState();
    // An unknown binding means texturing is already off, so repeated untextured draws cost nothing
    // here.
    if (s.boundTexture == ZGLDrawingState::kUnknown)
        return;
    if (s.boundTarget != ZGLDrawingState::kUnknown)
        glDisable(static_cast<GLenum>(s.boundTarget));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    s.boundTexture = s.boundTarget = ZGLDrawingState::kUnknown;
    s.divisorX = s.divisorY = 1;
}

// The quad arrays on the client-array pointers (after a batch had its own there).
void bindQuadArrays() {
    ZGLDrawingState& s = glDrawState();
    // Null means the quad arrays are already in place. Otherwise the colour array must go off too,
    // or the batch's colours would override the one from glColor4f.
    if (!s.batchArrays)
        return;
    glVertexPointer(2, GL_FLOAT, 0, s.quadPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, s.quadTexCoords);
    glDisableClientState(GL_COLOR_ARRAY);
    s.batchArrays = nullptr;
}

// Untextured primitives are placed as the other renderers place theirs: their corners and
// points lie half a pixel in from the textured blits', so a point at whole coordinates lights the
// pixel of that number and a rectangle at fractional ones covers the same pixels. A pixel centre
// exactly on an edge belongs to the edge above it on the screen there, where OpenGL, counting
// rows from the bottom, gives it to the edge below: the vertical shift stops a little short of
// half a pixel (two steps of the rasteriser's sub-pixel grid), which settles those ties upwards.
constexpr float kPrimitiveShiftX = 0.5f;
// Comes to 0.4921875, since 1/128 is 0.0078125.
constexpr float kPrimitiveShiftY = 0.5f - 1.0f / 128.0f;

float primitiveX(float x) {
    return x + kPrimitiveShiftX;
}

float primitiveY(float y) {
    return glDrawState().targetHeight - y - kPrimitiveShiftY;
}

// Positions are already bottom-up when they arrive here. Untextured draws pass 0 for u and v, as
// their coordinate array is off.
void setQuadVertex(int i, float x, float y, float u, float v) {
    ZGLDrawingState& s = glDrawState();
    s.quadPositions[i * 2] = x;
    s.quadPositions[i * 2 + 1] = y;
    s.quadTexCoords[i * 2] = u;
    s.quadTexCoords[i * 2 + 1] = v;
}

// glDrawArrays has read the arrays by the time it returns, so the next draw may overwrite them at
// once. The corners must be written before this call.
void drawQuadArrays(GLenum mode, int count) {
    bindQuadArrays();
    glDrawArrays(mode, 0, count);
}

// The position in the table is the kind number, so 1 is GL_ONE and 4 is GL_SRC_ALPHA; reordering
// the entries would change what callers get.
GLenum sourceFactorOfKind(int kind) {
    static constexpr GLenum kFactors[] = {GL_ZERO,
                                          GL_ONE,
                                          GL_DST_COLOR,
                                          GL_ONE_MINUS_DST_COLOR,
                                          GL_SRC_ALPHA,
                                          GL_ONE_MINUS_SRC_ALPHA,
                                          GL_DST_ALPHA,
                                          GL_ONE_MINUS_DST_ALPHA,
                                          GL_SRC_ALPHA_SATURATE,
                                          GL_SRC_COLOR,
                                          GL_ONE_MINUS_SRC_COLOR};
    return kind >= 0 && kind < static_cast<int>(std::size(kFactors)) ? kFactors[kind] : GL_SRC_ALPHA;
}

// Checks the range itself because its fallback differs: an unknown destination gives GL_ONE, where
// the source function would give GL_SRC_ALPHA. The 10 must follow the last index of the table.
GLenum destinationFactorOfKind(int kind) {
    return kind >= 0 && kind <= 10 ? sourceFactorOfKind(kind) : GL_ONE;
}

} // namespace

// Only stores the factors on this surface; the next blended or untextured draw sends them.
void ZGraphicGL::setBlendMode(int mode) {
    switch (mode) {
    case 0:
    case 4:
        mSourceBlend = GL_SRC_ALPHA;
        mDestinationBlend = GL_ONE;
        break;
    case 1:
        mSourceBlend = GL_SRC_ALPHA;
        mDestinationBlend = GL_ONE_MINUS_SRC_ALPHA;
        break;
    // Takes the source colour as it is, which suits pictures whose colour is already multiplied by
    // alpha.
    case 2:
        mSourceBlend = GL_ONE;
        mDestinationBlend = GL_ONE_MINUS_SRC_ALPHA;
        break;
    // Adds no source colour and only darkens what is there: alpha 0.25 leaves 75 percent of it.
    case 3:
        mSourceBlend = GL_ZERO;
        mDestinationBlend = GL_ONE_MINUS_SRC_ALPHA;
        break;
    // Multiplies the two colours: 0.8 on the target under a source of 0.5 becomes 0.4.
    case 5:
        mSourceBlend = GL_ZERO;
        mDestinationBlend = GL_SRC_COLOR;
        break;
    // An unknown mode keeps the factors set before.
    default:
        break;
    }
}

void ZGraphicGL::setBlendFunctions(int sourceKind, int destinationKind) {
    mSourceBlend = sourceFactorOfKind(sourceKind);
    mDestinationBlend = destinationFactorOfKind(destinationKind);
}

void ZGraphicGL::setBlitColor(float r, float g, float b, float a) {
    const float values[4] = {r, g, b, a};
    mBlitColorNotWhite = false;
    // The flag is judged on the clamped values, so (2, 1, 1, 1) counts as white.
    for (int i = 0; i < 4; ++i) {
        mBlitColor[i] = std::clamp(values[i], 0.0f, 1.0f);
        mBlitColorNotWhite = mBlitColorNotWhite || mBlitColor[i] < 1.0f;
    }
}

// ---------------------------------------------------------------------------------------------
// State binding

void ZGraphicGL::bindUntextured(float r, float g, float b, float a) {
    textureOff();
    setBlending(true);
    sendBlendFunctions(mSourceBlend, mDestinationBlend);
    setColor(r, g, b, a);
    bindQuadArrays();
}

// The parameters go to the texture bound to the target, so this must run after glBindTexture, as
// bindTexture does. They stay with that texture, which is why each index has its own flags.
void ZGraphicGL::applyTextureParameters(int index) {
    const GLenum target = mTargets[index];
    if (mFilterDirty[index]) {
        // Mip filters need mip levels; a texture without them is minified with the base filter.
        const bool mipFilter = mFilter == GL_LINEAR_MIPMAP_LINEAR || mFilter == GL_NEAREST_MIPMAP_NEAREST;
        const GLenum base =
            mFilter == GL_LINEAR_MIPMAP_LINEAR || mFilter == GL_LINEAR ? GL_LINEAR : GL_NEAREST;
        // With GL_LINEAR_MIPMAP_LINEAR set, the second texture of a tiled picture is minified with
        // GL_LINEAR. A mip filter on a texture without levels would leave it incomplete and OpenGL
        // would not texture with it.
        const GLenum minFilter = mipFilter && !(index == 0 && mMipmapped) ? base : mFilter;
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
        // Magnifying takes only the two base filters; OpenGL rejects a mip filter here.
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(base));
        mFilterDirty[index] = false;
    }
    if (mWrapDirty[index]) {
        // Rectangle textures only clamp.
        const GLenum wrap = target == GL_TEXTURE_RECTANGLE ? GL_CLAMP_TO_EDGE : mWrap;
        glTexParameteri(target, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
        glTexParameteri(target, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
        mWrapDirty[index] = false;
    }
}

void ZGraphicGL::bindTexture(int index, bool blended, float factor) {
    ZGLDrawingState& s = glDrawState();
    // An empty slot leaves boundTexture unknown, which is what the blits test in order to draw
    // nothing.
    if (index < 0 || index >= ZTextureLayout::kMaxTextures || mTextureIds[index] == 0) {
        textureOff();
    } else {
        const GLuint id = mTextureIds[index];
        const GLenum target = mTargets[index];
        // The coordinate array is on exactly while a texture is recorded as bound, so it needs
        // switching on only when coming from the untextured state.
        if (s.boundTexture == ZGLDrawingState::kUnknown)
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // The old target goes off before the new one comes on: with both enabled, the rectangle
        // texture would win over the 2D one.
        if (s.boundTarget != static_cast<long long>(target)) {
            if (s.boundTarget != ZGLDrawingState::kUnknown)
                glDisable(static_cast<GLenum>(s.boundTarget));
            glEnable(target);
            s.boundTarget = target;
        }
        if (s.boundTexture != static_cast<long long>(id)) {
            glBindTexture(target, id);
            s.boundTexture = id;
        }
        // Callers read the divisors from the shared state afterwards, so they are set even if the
        // texture was bound already.
        s.divisorX = divisorX(index);
        s.divisorY = divisorY(index);
        applyTextureParameters(index);
    }
    setBlending(blended);
    if (blended)
        sendBlendFunctions(mSourceBlend, mDestinationBlend);
    // The factor fades blended draws only: blit alpha 0.5 with factor 0.5 gives 0.25, while an
    // unblended draw keeps 0.5.
    const float alpha = blended ? mBlitColor[3] * factor : mBlitColor[3];
    if (mBlitColorNotWhite)
        setColor(mBlitColor[0], mBlitColor[1], mBlitColor[2], alpha);
    else
        setColor(1, 1, 1, blended ? factor : 1);
}

void ZGraphicGL::bindBlendedForBatch(ZGraphic* surface, int index) {
    // A null surface or one of another renderer fails the cast, and the state stays as it was.
    if (auto* gl = dynamic_cast<ZGraphicGL*>(surface))
        gl->bindTexture(index, true, 1);
}

// ---------------------------------------------------------------------------------------------
// Primitives

void ZGraphicGL::plotPixel(float x, float y, float r, float g, float b, float a) {
    // Written as a negated test so that a NaN alpha is turned away along with zero and negative
    // ones.
    if (!(a > 0))
        return;
    bindUntextured(r, g, b, a);
    setQuadVertex(0, primitiveX(x), primitiveY(y), 0, 0);
    drawQuadArrays(GL_POINTS, 1);
}

void ZGraphicGL::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!(a > 0))
        return;
    bindUntextured(r, g, b, a);
    setQuadVertex(0, primitiveX(x1), primitiveY(y1), 0, 0);
    setQuadVertex(1, primitiveX(x2), primitiveY(y2), 0, 0);
    drawQuadArrays(GL_LINES, 2);
}

void ZGraphicGL::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!(a > 0))
        return;
    bindUntextured(r, g, b, a);
    // Strip order: the two upper corners, then the two lower ones, so that both triangles share
    // the diagonal between corners 1 and 2. The rectangle is filled, not outlined.
    setQuadVertex(0, primitiveX(x1), primitiveY(y1), 0, 0);
    setQuadVertex(1, primitiveX(x2), primitiveY(y1), 0, 0);
    setQuadVertex(2, primitiveX(x1), primitiveY(y2), 0, 0);
    setQuadVertex(3, primitiveX(x2), primitiveY(y2), 0, 0);
    drawQuadArrays(GL_TRIANGLE_STRIP, 4);
}

void ZGraphicGL::fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float r, float g, float b, float a) {
    if (!(a > 0))
        return;
    bindUntextured(r, g, b, a);
    setQuadVertex(0, primitiveX(x1), primitiveY(y1), 0, 0);
    setQuadVertex(1, primitiveX(x2), primitiveY(y2), 0, 0);
    // The corners arrive going round the outline, but a strip zigzags, so the fourth goes before
    // the third. In the order 1, 2, 3, 4 the two triangles would overlap and leave part of the
    // quadrilateral empty.
    setQuadVertex(2, primitiveX(x4), primitiveY(y4), 0, 0);
    setQuadVertex(3, primitiveX(x3), primitiveY(y3), 0, 0);
    drawQuadArrays(GL_TRIANGLE_STRIP, 4);
}

void ZGraphicGL::fillRectBlended(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!(a > 0))
        return;
    // Being static, it has no surface to take blend factors from, so it sets its own state with
    // fixed ones instead of calling bindUntextured.
    textureOff();
    setBlending(true);
    sendBlendFunctions(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setColor(r, g, b, a);
    setQuadVertex(0, primitiveX(x1), primitiveY(y1), 0, 0);
    setQuadVertex(1, primitiveX(x2), primitiveY(y1), 0, 0);
    setQuadVertex(2, primitiveX(x1), primitiveY(y2), 0, 0);
    setQuadVertex(3, primitiveX(x2), primitiveY(y2), 0, 0);
    drawQuadArrays(GL_TRIANGLE_STRIP, 4);
}

// ---------------------------------------------------------------------------------------------
// Blits

void ZGraphicGL::drawQuad(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX,
                          bool flipY) {
    // Draws at source size. The y given is already bottom-up, so the lower edge is found by
    // subtracting: a 32 by 16 source at (10, 380) reaches right to 42 and down to 364.
    drawQuadTo(sx1, sy1, sx2, sy2, x, y, x + (sx2 - sx1), y - (sy2 - sy1), flipX, flipY);
}

void ZGraphicGL::drawQuadTo(float sx1, float sy1, float sx2, float sy2, float left, float top, float right,
                            float bottom, bool flipX, bool flipY) {
    ZGLDrawingState& s = glDrawState();
    if (s.boundTexture == ZGLDrawingState::kUnknown)
        return; // an empty surface draws nothing
    // The divisors belong to the texture bound last, so bindTexture must have run for this surface
    // first.
    const float u1 = sx1 / s.divisorX;
    const float u2 = sx2 / s.divisorX;
    const float v1 = sy1 / s.divisorY;
    const float v2 = sy2 / s.divisorY;
    // A flip swaps the edges on the target while the texture coordinates stay with their corners,
    // which mirrors the picture without moving the area it covers.
    if (flipX)
        std::swap(left, right);
    if (flipY)
        std::swap(top, bottom);
    setQuadVertex(0, left, top, u1, v1);
    setQuadVertex(1, right, top, u2, v1);
    setQuadVertex(2, left, bottom, u1, v2);
    setQuadVertex(3, right, bottom, u2, v2);
    drawQuadArrays(GL_TRIANGLE_STRIP, 4);
}

void ZGraphicGL::blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                           bool flipY) {
    if (isTiled()) {
        // Angle 0 and zoom 1 with no centre offset: the tiled path then places the pieces as a
        // plain blit would.
        blitTiledRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, flipX, flipY, 0, 0);
        return;
    }
    // Unblended, so source alpha does not mix with the target; the blit colour still tints the
    // picture.
    bindTexture(0, false, 1);
    drawQuad(sx1, sy1, sx2, sy2, dx, turned(dy), flipX, flipY);
}

void ZGraphicGL::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                                bool flipY) {
    if (isTiled()) {
        blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY, 0, 0);
        return;
    }
    bindTexture(0, true, 1);
    drawQuad(sx1, sy1, sx2, sy2, dx, turned(dy), flipX, flipY);
}

void ZGraphicGL::fxBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                        float zoom, float blend, bool blended, bool flipX, bool flipY, float centreX,
                        float centreY) {
    // Half the size plus the centre offset gives the pivot, measured from the picture's upper left
    // corner.
    const float t = (sx2 - sx1) / 2 + centreX;
    const float m = (sy2 - sy1) / 2 + centreY;
    bindTexture(0, blended, blend);
    glPushMatrix();
    // OpenGL applies the last matrix first: corners are scaled, then turned, then moved, so both
    // zoom and angle work about the pivot. A 64 by 32 picture at (100, 50), height 480 and no
    // offset, has its pivot at (132, 414); its corner (-32, 16) lands on (100, 430), which is 50
    // from the top.
    glTranslatef(dx + t, turned(dy) - m, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    drawQuad(sx1, sy1, sx2, sy2, -t, m, flipX, flipY);
    glPopMatrix();
}

void ZGraphicGL::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                  float dy2, float blend, float angle, bool flipX, bool flipY, float centreX,
                                  float centreY) {
    // Nothing to see at zero blend, so no state is touched; NaN is turned away too.
    if (!(blend > 0))
        return;
    const float w = dx2 - dx1;
    const float h = dy2 - dy1;
    const float hw = w / 2 + centreX;
    const float hh = h / 2 + centreY;
    bindTexture(0, true, blend);
    glPushMatrix();
    glTranslatef(dx1 + hw, turned(dy1) - hh, 0);
    glRotatef(angle, 0, 0, 1);
    // The edges are measured from the pivot. For dx1 10, dx2 110 and centreX 20, hw is 70, so the
    // quad runs from -70 to 30 about a pivot at 80 and, unrotated, covers 10 to 110. The scaling
    // lies in these sizes, so no glScalef is needed.
    drawQuadTo(sx1, sy1, sx2, sy2, -hw, hh, w - hw, hh - h, flipX, flipY);
    glPopMatrix();
}

void ZGraphicGL::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                   float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                   float dx3, float dy3, float dx4, float dy4) {
    ZGLDrawingState& s = glDrawState();
    if (!isTiled()) {
        bindTexture(0, true, 1);
        // An empty surface leaves nothing bound, and drawing on would give a plain coloured quad.
        if (s.boundTexture == ZGLDrawingState::kUnknown)
            return;
        // Corner 4 goes before corner 3, as in fillQuad, to turn the outline order into strip
        // order.
        setQuadVertex(0, dx1, turned(dy1), sx1 / s.divisorX, sy1 / s.divisorY);
        setQuadVertex(1, dx2, turned(dy2), sx2 / s.divisorX, sy2 / s.divisorY);
        setQuadVertex(2, dx4, turned(dy4), sx4 / s.divisorX, sy4 / s.divisorY);
        setQuadVertex(3, dx3, turned(dy3), sx3 / s.divisorX, sy3 / s.divisorY);
        drawQuadArrays(GL_TRIANGLE_STRIP, 4);
        return;
    }
    const float source[8] = {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4};
    const float destination[8] = {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4};
    // A bent quadrilateral cannot be cut along the tiles as rectangles, so it is drawn triangle by
    // triangle. The first callback binds a texture and reports whether there is one. The second
    // reads the divisors from the shared state at each draw, so it sees those of the texture just
    // bound.
    forEachTiledQuadTriangle(
        source, destination,
        [&](int texture) {
            bindTexture(texture, true, 1);
            return s.boundTexture != ZGLDrawingState::kUnknown;
        },
        [&](const QuadCorner(&corners)[3]) {
            for (int k = 0; k < 3; ++k)
                setQuadVertex(k, corners[k].x, turned(corners[k].y), corners[k].u / s.divisorX,
                              corners[k].v / s.divisorY);
            drawQuadArrays(GL_TRIANGLES, 3);
        },
        [] { return true; });
}

void ZGraphicGL::blitMaskedRect(float sx1, float sy1, float sx2, float sy2, ZGraphic* mask, float mx1,
                                float my1, float mx2, float my2, float dx1, float dy1, float dx2, float dy2,
                                bool flipX, bool flipY) {
    auto* maskSurface = dynamic_cast<ZGraphicGL*>(mask);
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    ZGLDrawingState& s = glDrawState();
    // Without two texture units or without a texture on both sides nothing is drawn. All of this
    // is checked before any state changes, so no cleanup is needed.
    if (!maskSurface || !s.window || !s.window->hasMultitexture() || !e.activeTexture ||
        !e.clientActiveTexture || mTextureIds[0] == 0 || maskSurface->mTextureIds[0] == 0)
        return;
    // Stage 0: this picture, blended with its own functions, tinted by the blit colour.
    bindTexture(0, true, 1);
    float left = dx1, right = dx2, top = turned(dy1), bottom = turned(dy2);
    if (flipX)
        std::swap(left, right);
    if (flipY)
        std::swap(top, bottom);
    const float u1 = sx1 / s.divisorX, u2 = sx2 / s.divisorX, v1 = sy1 / s.divisorY, v2 = sy2 / s.divisorY;
    setQuadVertex(0, left, top, u1, v1);
    setQuadVertex(1, right, top, u2, v1);
    setQuadVertex(2, left, bottom, u1, v2);
    setQuadVertex(3, right, bottom, u2, v2);
    // Stage 1: the mask's alpha multiplies the alpha; the colour passes from stage 0.
    const float mdx = maskSurface->divisorX(0), mdy = maskSurface->divisorY(0);
    // Same corner order as the four vertices above. A flip moved the vertices and not these
    // coordinates, so the mask is mirrored along with the picture.
    const float maskCoords[8] = {mx1 / mdx, my1 / mdy, mx2 / mdx, my1 / mdy,
                                 mx1 / mdx, my2 / mdy, mx2 / mdx, my2 / mdy};
    const GLenum maskTarget = maskSurface->mTargets[0];
    // The cache describes unit 0 only. What is done on unit 1 bypasses it and has to be undone by
    // hand before returning.
    e.activeTexture(GL_TEXTURE1);
    glEnable(maskTarget);
    glBindTexture(maskTarget, maskSurface->mTextureIds[0]);
    maskSurface->mFilterDirty[0] = maskSurface->mWrapDirty[0] = true;
    maskSurface->applyTextureParameters(0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
    // Alpha is the mask's alpha times that of stage 0: 0.5 under a mask of 0.5 gives 0.25. Where
    // the mask is 0 the result has alpha 0, and how that shows depends on this surface's blend
    // factors.
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    e.clientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // OpenGL keeps only the pointer to this local array, so the draw must happen, and the array be
    // disabled, before the method returns.
    glTexCoordPointer(2, GL_FLOAT, 0, maskCoords);
    // Back to unit 0 before drawing, because drawQuadArrays may reset the coordinate pointer after
    // a batch, and that must not hit the mask's.
    e.clientActiveTexture(GL_TEXTURE0);
    drawQuadArrays(GL_TRIANGLE_STRIP, 4);
    // Stage 1 off again; stage 0 active, the quad arrays bound and the colour white.
    e.clientActiveTexture(GL_TEXTURE1);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    e.clientActiveTexture(GL_TEXTURE0);
    // Unit 1 is still the active one for this call and the glDisable after it; switching to unit 0
    // first would alter the picture's unit and leave the mask on.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(maskTarget);
    e.activeTexture(GL_TEXTURE0);
    setColor(1, 1, 1, 1);
}

void ZGraphicGL::tiledBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                           float zoom, float blend, bool blended, bool flipX, bool flipY, float centreX,
                           float centreY) {
    // Zero, negative and NaN zoom draw nothing, as does a surface without tile rows.
    if (mTileCount == 0 || !(zoom > 0))
        return;
    const float hw = (sx2 - sx1) / 2 + centreX;
    const float hh = (sy2 - sy1) / 2 + centreY;
    glPushMatrix();
    // One matrix serves the whole picture, so the pieces turn and grow about a common pivot and
    // keep their places relative to each other.
    glTranslatef(dx + hw, turned(dy) - hh, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    // Pieces come with texel coordinates in their own texture and a position relative to the
    // pivot, already bottom-up as drawQuad expects.
    forEachTilePiece(sx1, sy1, sx2, sy2, hw, hh, flipX, flipY,
                     [&](int texture, float u1, float v1, float u2, float v2, float x, float y) {
                         // Bound anew for each piece, as neighbours may lie in different textures;
                         // for pieces in the same one the cache skips the OpenGL bind.
                         bindTexture(texture, blended, blend);
                         drawQuad(u1, v1, u2, v2, x, y, flipX, flipY);
                     });
    glPopMatrix();
}
