/*
 * Collects quads and triangles in client-memory arrays and draws them with OpenGL vertex arrays,
 * and keeps static triangles in memory with a buffer object where the window has them. Between
 * beginBatch and endBatch each primitive asks makeRoom for space, turns y to OpenGL's upward
 * direction and stores its vertices with putVertex. The arrays hold quads or triangles at one
 * time, and a change of shape draws what is there. The shared drawing state remembers whose arrays
 * are set, so each path that replaces or frees them must update it.
 */
#include "engine/batch/ZBatchGL.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/graphic/ZGLDrawingState.h"
#include "engine/graphic/ZGraphicGL.h"
#include "engine/window/ZGLEntryPoints.h"
#include "engine/window/ZWindowGL.h"
#include "platform/gl/Gl.h"

using namespace Platform::GL;

namespace {

// The layout of one static vertex. The stride is 8 floats of 4 bytes, and drawStatic's offsets 12
// and 24 follow from the same order, so all of them must change together.
constexpr int kStaticFloats = 8;  // x, y, z, nx, ny, nz, u, v
constexpr int kStaticStride = 32; // bytes
constexpr float kPi = 3.1415927f;

ZGLDrawingState& state() {
    return ZGLDrawingState::shared();
}

} // namespace

ZObjectList& ZBatchGL::batches() {
    // Never destroyed: batches held by other globals may go after it at exit.
    static ZObjectList* list = new ZObjectList;
    return *list;
}

ZBatchGL::ZBatchGL() {
    batches().append(this);
}

ZBatchGL::~ZBatchGL() {
    freeBuffer();
    if (state().batchArrays == this)
        state().batchArrays = nullptr;
    batches().unlink(this);
}

// Freeing does not touch the list, so the walk can go on. The batches stay registered but hold no
// arrays, and they draw nothing until allocateBuffer is called again.
void ZBatchGL::freeAllBuffers() {
    for (ZObjectListable* o = batches().first(); o; o = o->nextInList())
        static_cast<ZBatchGL*>(o)->freeBuffer();
}

bool ZBatchGL::allocate(int quads) {
    // Six vertices per quad is the shared measure, though a quad takes only four here: allocating
    // 10 quads gives 60 vertices, enough for 15 quads or 20 triangles before a flush.
    return allocateBuffer(quads * 6, kDynamicLit);
}

bool ZBatchGL::allocateBuffer(int vertices, int kind) {
    // Bad arguments are refused before anything is freed, so the present buffer survives a failed
    // call.
    if (kind < kDynamicTransformed || kind > kStatic3D || vertices < 0)
        return false;
    freeBuffer();
    mCapacity = vertices;
    mQuadVertices = mTriangleVertices = 0;
    const size_t count = static_cast<size_t>(vertices);
    if (kind == kStatic3D) {
        // Whole triangles only: a last incomplete one has no room of its own.
        mStatic = std::make_unique<float[]>(count * kStaticFloats);
        const ZGLEntryPoints& e = ZGLEntryPoints::shared();
        ZWindowGL* window = state().window;
        // Without buffer object support the name stays 0, and drawStatic reads the system-memory
        // copy instead.
        if (window && window->hasVertexBuffers() && e.genBuffers)
            e.genBuffers(1, &mBufferObject);
    } else {
        // Sized for the larger layout: triangles store four position floats per vertex, quads only
        // two. Both dynamic kinds get the same arrays and are drawn the same way.
        mPositions = std::make_unique<float[]>(count * 4);
        mTexCoords = std::make_unique<float[]>(count * 2);
        mColors = std::make_unique<float[]>(count * 4);
    }
    return true;
}

void ZBatchGL::freeBuffer() {
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    if (mBufferObject != 0 && e.deleteBuffers)
        e.deleteBuffers(1, &mBufferObject);
    mBufferObject = 0;
    // If the mark stayed, a batch allocated again would still count as the current one, and
    // endBatch would leave OpenGL pointing at the freed colour and texture arrays.
    if (state().batchArrays == this)
        state().batchArrays = nullptr; // its arrays are about to go
    mStatic.reset();
    mColors.reset();
    mTexCoords.reset();
    mPositions.reset();
    mOpen = false;
    mStaticLocked = false;
}

void ZBatchGL::beginBatch(ZGraphic* surface) {
    auto* gl = dynamic_cast<ZGraphicGL*>(surface);
    // Static batches have no position array and so cannot be opened. A null surface or one of
    // another renderer leaves the batch unchanged.
    if (!gl || !mPositions)
        return;
    mSurface = gl;
    mDivisorX = gl->divisorX(0);
    mDivisorY = gl->divisorY(0);
    mQuadVertices = mTriangleVertices = 0;
    mOpen = true;
}

// Draws what was collected and closes the batch. An open batch without vertices returns at once
// and stays open.
void ZBatchGL::endBatch() {
    if (!mOpen || (mQuadVertices == 0 && mTriangleVertices == 0))
        return;
    ZGLDrawingState& s = state();
    // The colour and texture pointers stay valid from one draw to the next of the same batch, so
    // they are set only when another batch, or a static draw, came in between.
    if (s.batchArrays != this) {
        glEnableClientState(GL_COLOR_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, mTexCoords.get());
        glColorPointer(4, GL_FLOAT, 0, mColors.get());
        s.batchArrays = this;
    }
    ZGraphicGL::bindBlendedForBatch(mSurface, 0);
    s.colorSet = true; // the colour array leaves the current colour unknown
    // At most one of the two counts is above zero, because makeRoom flushes when the shape
    // changes. The position pointer is set for each draw since quads use two floats per vertex and
    // triangles four.
    if (mQuadVertices > 0) {
        glVertexPointer(2, GL_FLOAT, 0, mPositions.get());
        glDrawArrays(GL_QUADS, 0, mQuadVertices);
        // OpenGL has read the client arrays by the time glDrawArrays returns, so they can be
        // filled again from the start.
        mQuadVertices = 0;
    } else {
        glVertexPointer(4, GL_FLOAT, 0, mPositions.get());
        glDrawArrays(GL_TRIANGLES, 0, mTriangleVertices);
        mTriangleVertices = 0;
    }
    mOpen = false;
}

// Used to turn y when a vertex is stored, not when it is drawn, so vertices already collected keep
// the height that held at that time.
float ZBatchGL::height() const {
    return state().targetHeight;
}

bool ZBatchGL::makeRoom(bool quad) {
    if (!mOpen)
        return false;
    // A batch is also full for one shape while it holds the other. With a capacity of 6, a second
    // quad would need 8 vertices, so the first is drawn and the batch reopens empty on the same
    // surface.
    const bool full = quad ? (mTriangleVertices > 0 || mQuadVertices + 4 > mCapacity)
                           : (mQuadVertices > 0 || mTriangleVertices + 3 > mCapacity);
    if (full) {
        ZGraphicGL* surface = mSurface;
        endBatch();
        beginBatch(surface);
    }
    // A buffer too small for even one primitive takes none.
    return mOpen && (quad ? mQuadVertices + 4 <= mCapacity : mTriangleVertices + 3 <= mCapacity);
}

// The index counts vertices of the current shape and is not checked, so makeRoom must have
// succeeded. Quad positions are packed by two floats and triangle positions by four, which is why
// the shapes cannot be mixed: quad vertex 2 and triangle vertex 1 both start at float 4. For quads
// z and w are ignored.
void ZBatchGL::putVertex(int index, bool quad, float x, float y, float z, float w, float u, float v,
                         const float (&color)[4]) {
    const size_t i = static_cast<size_t>(index);
    if (quad) {
        mPositions[i * 2] = x;
        mPositions[i * 2 + 1] = y;
    } else {
        mPositions[i * 4] = x;
        mPositions[i * 4 + 1] = y;
        mPositions[i * 4 + 2] = z;
        mPositions[i * 4 + 3] = w;
    }
    mTexCoords[i * 2] = u;
    mTexCoords[i * 2 + 1] = v;
    std::copy(std::begin(color), std::end(color), &mColors[i * 4]);
}

// Corners in the order top-left, top-right, bottom-right, bottom-left; y already turned.
void ZBatchGL::putQuad(const float (&x)[4], const float (&y)[4], const float (&u)[4], const float (&v)[4],
                       const float (&color)[4]) {
    const int first = mQuadVertices;
    mQuadVertices += 4;
    for (int k = 0; k < 4; ++k)
        putVertex(first + k, true, x[k], y[k], 0, 1, u[k], v[k], color);
}

// Gives white unless the surface says it is tinted. The blend factor scales the alpha only.
void ZBatchGL::blitColor(float blend, float (&out)[4]) const {
    const float* c = mSurface ? mSurface->blitColor() : nullptr;
    const bool tinted = mSurface && mSurface->isBlitColorNotWhite();
    out[0] = tinted ? c[0] : 1.0f;
    out[1] = tinted ? c[1] : 1.0f;
    out[2] = tinted ? c[2] : 1.0f;
    out[3] = (tinted ? c[3] : 1.0f) * blend;
}

void ZBatchGL::fillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g,
                            float b, float a) {
    if (!makeRoom(false))
        return;
    const float color[4] = {r, g, b, a};
    const float h = height();
    const int first = mTriangleVertices;
    mTriangleVertices += 3;
    // With a target height of 480, a y of 100 is stored as 380. There is no half-pixel shift as in
    // the Direct3D batch, because OpenGL pixel centres already lie at half coordinates.
    putVertex(first, false, x1, h - y1, 0, 1, 0, 0, color);
    putVertex(first + 1, false, x2, h - y2, 0, 1, 0, 0, color);
    putVertex(first + 2, false, x3, h - y3, 0, 1, 0, 0, color);
}

void ZBatchGL::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!makeRoom(true))
        return;
    const float h = height();
    const float color[4] = {r, g, b, a};
    const float x[4] = {x1, x2, x2, x1};
    const float y[4] = {h - y1, h - y1, h - y2, h - y2};
    const float zero[4] = {};
    putQuad(x, y, zero, zero, color);
}

void ZBatchGL::blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                        bool flipY) {
    if (!makeRoom(true))
        return;
    const float h = height();
    const float w = sx2 - sx1;
    const float ht = sy2 - sy1;
    // Texel positions become texture coordinates: with a divisor of 128, the span from 32 to 64
    // gives 0.25 to 0.5. A flip swaps the two ends, and the screen corners stay where they are.
    float uLeft = sx1 / mDivisorX, uRight = sx2 / mDivisorX;
    float vTop = sy1 / mDivisorY, vBottom = sy2 / mDivisorY;
    if (flipX)
        std::swap(uLeft, uRight);
    if (flipY)
        std::swap(vTop, vBottom);
    // The target has the size of the source rectangle, so this blit does not scale.
    const float x[4] = {dx, dx + w, dx + w, dx};
    const float y[4] = {h - dy, h - dy, h - (dy + ht), h - (dy + ht)};
    const float u[4] = {uLeft, uRight, uRight, uLeft};
    const float v[4] = {vTop, vTop, vBottom, vBottom};
    float color[4];
    blitColor(1, color);
    putQuad(x, y, u, v, color);
}

void ZBatchGL::blitRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                          float zoom, float blend, bool flipX, bool flipY, float centreX, float centreY) {
    // A zoom or blend that is zero, negative or NaN draws nothing, and is tested before makeRoom
    // could flush the batch.
    if (!(zoom > 0) || !(blend > 0) || !makeRoom(true))
        return;
    const float w = sx2 - sx1;
    const float ht = sy2 - sy1;
    // The zoom keeps one point still: the middle of the rectangle moved by centreX and centreY.
    // For a width of 100 at dx 200 with centreX 10 and zoom 2, px is 60 and left is 140, so the
    // point at 260 stays at 260 while the width becomes 200.
    const float px = w / 2 + centreX;
    const float py = ht / 2 + centreY;
    const float left = dx + px - zoom * px;
    const float top = dy + py - zoom * py;
    // Top-left, top-right, bottom-right, bottom-left in game coordinates (y down).
    float x[4] = {left, left + zoom * w, left + zoom * w, left};
    float y[4] = {top, top, top + zoom * ht, top + zoom * ht};
    // The turn goes round the middle of the zoomed rectangle, not round the fixed point of the
    // zoom. It works in game coordinates with y down, where a positive angle turns
    // counterclockwise on the screen: at 90 degrees the right side moves to the top.
    if (angle != 0) {
        const float theta = angle * kPi / 180.0f;
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        const float mx = left + zoom * w / 2;
        const float my = top + zoom * ht / 2;
        for (int k = 0; k < 4; ++k) {
            const float ox = x[k] - mx;
            const float oy = y[k] - my;
            x[k] = mx + ox * c + oy * s;
            y[k] = my - ox * s + oy * c;
        }
    }
    // y is turned only now, since the zoom and the rotation above count it downwards.
    const float h = height();
    for (float& value : y)
        value = h - value;
    float uLeft = sx1 / mDivisorX, uRight = sx2 / mDivisorX;
    float vTop = sy1 / mDivisorY, vBottom = sy2 / mDivisorY;
    if (flipX)
        std::swap(uLeft, uRight);
    if (flipY)
        std::swap(vTop, vBottom);
    const float u[4] = {uLeft, uRight, uRight, uLeft};
    const float v[4] = {vTop, vTop, vBottom, vBottom};
    float color[4];
    blitColor(blend, color);
    putQuad(x, y, u, v, color);
}

void ZBatchGL::blitRectScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                              float blend, float centreX, float centreY) {
    blitRectFx(sx1, sy1, sx2, sy2, dx, dy, 0, zoom, blend, false, false, centreX, centreY);
}

void ZBatchGL::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                 float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                                 float dx4, float dy4) {
    if (!makeRoom(true))
        return;
    const float h = height();
    // The corners go to GL_QUADS in the order given, so the caller must pass them round the
    // outline.
    const float x[4] = {dx1, dx2, dx3, dx4};
    const float y[4] = {h - dy1, h - dy2, h - dy3, h - dy4};
    const float u[4] = {sx1 / mDivisorX, sx2 / mDivisorX, sx3 / mDivisorX, sx4 / mDivisorX};
    const float v[4] = {sy1 / mDivisorY, sy2 / mDivisorY, sy3 / mDivisorY, sy4 / mDivisorY};
    float color[4];
    blitColor(1, color);
    putQuad(x, y, u, v, color);
}

// Homogeneous positions, so that texture coordinates follow the perspective and the depth is
// 1 - z after the division.
void ZBatchGL::putTriangleZ(const float (&s)[6], const float (&xyzw)[12], const float (&colors)[3][4]) {
    if (!makeRoom(false))
        return;
    const float h = height();
    const int first = mTriangleVertices;
    mTriangleVertices += 3;
    for (int k = 0; k < 3; ++k) {
        const float x = xyzw[k * 4], y = xyzw[k * 4 + 1], z = xyzw[k * 4 + 2];
        // The sign of w is dropped, so a negative w does not put the vertex behind the viewer,
        // where it would be clipped.
        const float w = std::fabs(xyzw[k * 4 + 3]);
        // Multiplying by w cancels the later division: an x of 100 with w 4 is stored as 400 and
        // comes out as 100 again. Likewise a z of 0.25 is stored as 3 and gives a depth value of
        // 0.75.
        putVertex(first + k, false, x * w, (h - y) * w, (1 - z) * w, w, s[k * 2] / mDivisorX,
                  s[k * 2 + 1] / mDivisorY, colors[k]);
    }
}

void ZBatchGL::blitTriangleZ(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float x1,
                             float y1, float z1, float w1, float x2, float y2, float z2, float w2, float x3,
                             float y3, float z3, float w3) {
    float color[4];
    blitColor(1, color);
    // All three corners get the surface's own colour, so the triangle is evenly tinted.
    const float colors[3][4] = {{color[0], color[1], color[2], color[3]},
                                {color[0], color[1], color[2], color[3]},
                                {color[0], color[1], color[2], color[3]}};
    putTriangleZ({sx1, sy1, sx2, sy2, sx3, sy3}, {x1, y1, z1, w1, x2, y2, z2, w2, x3, y3, z3, w3}, colors);
}

void ZBatchGL::blitTriangleZShaded(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float x1,
                                   float y1, float z1, float w1, float i1, float x2, float y2, float z2,
                                   float w2, float i2, float x3, float y3, float z3, float w3, float i3) {
    float c[4];
    blitColor(1, c);
    // Each corner's intensity scales red, green and blue alike; the alpha stays that of the
    // surface.
    const float colors[3][4] = {{c[0] * i1, c[1] * i1, c[2] * i1, c[3]},
                                {c[0] * i2, c[1] * i2, c[2] * i2, c[3]},
                                {c[0] * i3, c[1] * i3, c[2] * i3, c[3]}};
    putTriangleZ({sx1, sy1, sx2, sy2, sx3, sy3}, {x1, y1, z1, w1, x2, y2, z2, w2, x3, y3, z3, w3}, colors);
}

void ZBatchGL::blitTriangleZColored(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                    float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                                    float x2, float y2, float z2, float w2, float r2, float g2, float b2,
                                    float x3, float y3, float z3, float w3, float r3, float g3, float b3) {
    float c[4];
    blitColor(1, c);
    // Works like the shaded form with a separate factor for each colour channel.
    const float colors[3][4] = {{c[0] * r1, c[1] * g1, c[2] * b1, c[3]},
                                {c[0] * r2, c[1] * g2, c[2] * b2, c[3]},
                                {c[0] * r3, c[1] * g3, c[2] * b3, c[3]}};
    putTriangleZ({sx1, sy1, sx2, sy2, sx3, sy3}, {x1, y1, z1, w1, x2, y2, z2, w2, x3, y3, z3, w3}, colors);
}

// Locking only permits setVertex to write. The vertices go to the system-memory copy, and a buffer
// object sees them when unlockStaticBuffer uploads them.
void ZBatchGL::lockStaticBuffer() {
    if (mStatic)
        mStaticLocked = true;
}

void ZBatchGL::setVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u,
                         float v) {
    // Vertices outside the buffer, or written without a lock, are dropped. Index 3 starts at float
    // 24.
    if (!mStaticLocked || index < 0 || index >= mCapacity)
        return;
    float* out = &mStatic[static_cast<size_t>(index) * kStaticFloats];
    const float values[kStaticFloats] = {x, y, z, nx, ny, nz, u, v};
    std::copy(std::begin(values), std::end(values), out);
}

void ZBatchGL::unlockStaticBuffer() {
    if (!mStaticLocked)
        return;
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    if (mBufferObject != 0 && e.bindBuffer && e.bufferData) {
        e.bindBuffer(GL_ARRAY_BUFFER_ARB, mBufferObject);
        // The whole buffer is sent at each unlock, even if one vertex changed: 300 vertices are
        // 9600 bytes. The system-memory copy stays, so a later lock can change single vertices.
        e.bufferData(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptr>(mCapacity) * kStaticStride, mStatic.get(),
                     GL_STATIC_DRAW_ARB);
        // Left bound, the buffer object would make OpenGL take the client addresses set by
        // endBatch for offsets into it.
        e.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
    }
    mStaticLocked = false;
}

void ZBatchGL::drawStatic(int first, int count, ZGraphic* surface) {
    // Drawn locked or not: what the buffer holds now (the system-memory copy as written so far,
    // or the buffer object as last unlocked).
    if (!mStatic)
        return;
    // Drawn only inside the buffer, as the other renderers' batches do.
    first = std::max(first, 0);
    if (first >= mCapacity)
        return;
    // Limited by subtraction, so a huge count cannot overflow. With a capacity of 300, first 290
    // and count 30, 10 vertices remain; OpenGL draws 3 triangles and ignores the last vertex.
    count = std::min(count, mCapacity - first);
    if (count < 1)
        return;
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    ZGLDrawingState& s = state();
    // The pointers set below replace those of any dynamic batch. Claiming the arrays here makes
    // the next endBatch set its own again.
    s.batchArrays = this;
    const bool object = mBufferObject != 0 && e.bindBuffer;
    // Offsets into the buffer object, or addresses in the system-memory copy.
    const uintptr_t base = object ? 0 : reinterpret_cast<uintptr_t>(mStatic.get());
    auto at = [base](uintptr_t offset) { return reinterpret_cast<const void*>(base + offset); };
    if (object)
        e.bindBuffer(GL_ARRAY_BUFFER_ARB, mBufferObject);
    glVertexPointer(3, GL_FLOAT, kStaticStride, at(0));
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, kStaticStride, at(12));
    glTexCoordPointer(2, GL_FLOAT, kStaticStride, at(24));
    // Static vertices have no colours, so the array is switched off and OpenGL uses the current
    // colour.
    glDisableClientState(GL_COLOR_ARRAY);
    ZGraphicGL::bindBlendedForBatch(surface, 0);
    s.colorSet = true;
    glDrawArrays(GL_TRIANGLES, first, count);
    // The normal array must not stay on, or later draws of other batches would read normals
    // through this pointer. The colour array goes back on, as endBatch leaves it.
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (object)
        e.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
}
