/*
 * Collects triangles in system memory and draws them through a Direct3D vertex buffer used as a
 * ring, with one template serving both device versions. beginBatch opens the batch on a surface,
 * the fill and blit calls ask makeRoom for space and store vertices with put, and endBatch copies
 * the new stretch to the device and draws it. Static triangles take another path: lock, setVertex,
 * unlock, then drawStatic. Each version shares one batch list and one device among its batches, so
 * that buffers can be released and restored around a device reset.
 */
#include "engine/batch/ZBatchDirect3D.h"

#include <cmath>
#include <cstring>

#include "engine/batch/ZBatchD3D.h"
#include "engine/batch/ZBatchD3D9.h"
#include "engine/batch/ZBatchGeometry.h"
#include "engine/batch/ZBatchRing.h"
#include "engine/graphic/ZD3D8Api.h"
#include "engine/graphic/ZD3D9Api.h"
#include "engine/graphic/ZD3DHost.h"
#include "engine/graphic/ZD3DSurfaceState.h"
#include "engine/graphic/ZD3DWindowHost.h"
#include "engine/graphic/ZGraphicBlend.h"
#include "engine/graphic/ZGraphicDirect3D.h"
#include "engine/system/DebugTrace.h"
#include "platform/d3d8/Device8.h"
#include "platform/d3d8/VertexBuffer8.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/VertexBuffer9.h"

using namespace Platform::D3D;

namespace {

// What the device must know about one buffer kind: its vertex layout, the bytes per vertex and how
// the buffer is used. The name appears only in the trace message.
struct KindInfo {
    const char* name;
    uint32_t fvf;
    uint32_t stride;
    uint32_t usage;
};

// Indexed directly by the buffer kind, so the rows must stay in the order of kDynamicTransformed,
// kDynamicLit and kStatic3D. The format flags describe the same fields as the vertex structs.
const KindInfo kKinds[3] = {
    {"DYNTL", D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY},
    {"DYNL", D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, 24, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY},
    {"STAT3D", D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32, D3DUSAGE_WRITEONLY},
};

// endBatch copies count times stride bytes straight out of the struct arrays, so a struct whose
// size differs from its stride would shift every vertex after the first. The fields do not depend
// on the Api, so checking one instantiation covers both.
static_assert(sizeof(ZBatchDirect3D<ZD3D9Api>::TransformedVertex) == 28, "DYNTL vertices are 28 bytes");
static_assert(sizeof(ZBatchDirect3D<ZD3D9Api>::LitVertex) == 24, "DYNL vertices are 24 bytes");
static_assert(sizeof(ZBatchDirect3D<ZD3D9Api>::StaticVertex) == 32, "STAT3D vertices are 32 bytes");

template <typename Api> ZD3DSurfaceState<Api>& state() {
    return ZD3DSurfaceState<Api>::instance();
}

// The batches' own view of the device (the surfaces' state holds the same after attachDevice).
template <typename Api> struct BatchDevice {
    ZD3DHost<Api>* host = nullptr;
    typename Api::Device* device = nullptr;
};

// One instance per Api, so the Direct3D 8 and Direct3D 9 batches do not share a device.
template <typename Api> BatchDevice<Api>& batchDevice() {
    static BatchDevice<Api> d;
    return d;
}

// Counts a missing device or host as lost as well, so a caller that gets false may use the device
// pointer without a further check.
template <typename Api> bool deviceLost() {
    BatchDevice<Api>& d = batchDevice<Api>();
    return !d.device || !d.host || d.host->isDeviceLost();
}

} // namespace

template <typename Api> ZObjectList& ZBatchDirect3D<Api>::batches() {
    // Never destroyed: batches held by other globals may go after it at exit.
    static ZObjectList* list = new ZObjectList;
    return *list;
}

// Being in the list is what lets releaseBatchBuffers, restoreBatchBuffers and resetBatchFrames
// reach this batch; the destructor takes it out again.
template <typename Api> ZBatchDirect3D<Api>::ZBatchDirect3D() {
    batches().append(this);
}

template <typename Api> ZBatchDirect3D<Api>::~ZBatchDirect3D() {
    freeBuffer();
    batches().unlink(this);
}

template <typename Api> bool ZBatchDirect3D<Api>::allocate(int quads) {
    // The bound keeps the multiplication by six small: at most 2796202 quads, which is 16777212
    // vertices.
    if (quads < 0 || quads > (1 << 24) / 6)
        return false;
    return allocateBuffer(quads * 6, kDynamicLit);
}

template <typename Api> bool ZBatchDirect3D<Api>::allocateBuffer(int vertices, int kind) {
    freeBuffer();
    // A buffer too small for one primitive, or not of whole triangles, would be overrun by
    // the ring: the request is rounded up to whole triangles or refused.
    const int capacity = ZBatchRing::capacityFor(vertices, kind);
    // A refused request has already lost the old buffer. Capacity 0 and kind -1 then make
    // makeRoom, the static calls and createDeviceBuffer do nothing with this batch.
    if (capacity < 0) {
        mCapacity = 0;
        mKind = -1;
        return false;
    }
    const size_t count = static_cast<size_t>(capacity);
    // Only the dynamic kinds get a system-memory copy. Static vertices are written straight into
    // the locked device buffer, so they cannot be restored from here after a device loss.
    if (kind == kDynamicTransformed && count > 0)
        mTransformed = std::make_unique<TransformedVertex[]>(count);
    if (kind == kDynamicLit && count > 0)
        mLit = std::make_unique<LitVertex[]>(count);
    mCapacity = capacity;
    mKind = kind;
    mRingStart = 0;
    mCollected = 0;
    mOpen = false;
    // The result is not passed on. Without a device the batch still has its capacity and kind, and
    // restoreBatchBuffers can create the buffer later; until then beginBatch does not open the
    // batch.
    createDeviceBuffer();
    return true;
}

// Replaces the device buffer according to mCapacity and mKind and leaves the system-memory
// vertices alone, so it serves both a new allocation and a restored device. A batch of capacity 0
// needs no buffer and counts as a success.
template <typename Api> bool ZBatchDirect3D<Api>::createDeviceBuffer() {
    if (mCapacity == 0)
        return true;
    // A static buffer may still be locked here. It is unlocked before its release, and mStaticLock
    // is cleared because it points into that buffer's memory.
    if (mStaticLock && mBuffer)
        mBuffer->Unlock();
    mStaticLock = nullptr;
    if (mBuffer) {
        mBuffer->Release();
        mBuffer = nullptr;
    }
    if (mKind < 0 || mKind > 2)
        return false;
    typename Api::Device* device = batchDevice<Api>().device;
    if (!device)
        return false;
    const KindInfo& info = kKinds[mKind];
    // The default pool ties the buffer to the device: it must be released before the device is
    // reset and created anew afterwards, which is what releaseBatchBuffers and restoreBatchBuffers
    // do.
    HRESULT result = Api::createVertexBuffer(device, static_cast<uint32_t>(mCapacity) * info.stride,
                                             info.usage, info.fvf, D3DPOOL_DEFAULT, &mBuffer);
    if (failed(result) || !mBuffer) {
        DebugTrace("%s: CreateVertexBuffer returned 0x%X for %d %s vertices, error", Api::kName,
                   static_cast<unsigned>(result), mCapacity, info.name);
        mBuffer = nullptr;
        return false;
    }
    return true;
}

template <typename Api> void ZBatchDirect3D<Api>::freeBuffer() {
    if (mStaticLock && mBuffer)
        mBuffer->Unlock();
    mStaticLock = nullptr;
    if (mBuffer) {
        mBuffer->Release();
        mBuffer = nullptr;
    }
    mLit.reset();
    mTransformed.reset();
}

// Needs a surface of the same Direct3D version and an existing device buffer; otherwise it changes
// nothing. The texel divisors are read once here and used for every blit until the next
// beginBatch.
template <typename Api> void ZBatchDirect3D<Api>::beginBatch(ZGraphic* surface) {
    auto* d3d = dynamic_cast<Surface*>(surface);
    if (!d3d || !mBuffer)
        return;
    mSurface = d3d;
    mDivisorX = d3d->getTexelDivisorX();
    mDivisorY = d3d->getTexelDivisorY();
    mCollected = 0;
    mOpen = true;
}

// Uploads and draws what was collected since beginBatch. An open batch with nothing collected
// returns at once and stays open.
template <typename Api> void ZBatchDirect3D<Api>::endBatch() {
    if (!mOpen || mCollected == 0)
        return;
    ZD3DSurfaceState<Api>& s = state<Api>();
    typename Api::Device* device = batchDevice<Api>().device;
    // The vertices already hold their final positions, so a world transform left by other drawing
    // would move the DYNL ones. It is set back to identity only if it was changed.
    if (s.worldChanged && device) {
        device->SetTransform(D3DTS_WORLD, &s.identity);
        s.worldChanged = false;
    }
    Surface::bindBlended(mSurface, 0);
    if (mBuffer && !deviceLost<Api>() && (mKind == kDynamicTransformed || mKind == kDynamicLit)) {
        const KindInfo& info = kKinds[mKind];
        void* locked = nullptr;
        // The flags depend on the ring position: a lock at 0 discards the old contents, and a
        // later one promises not to touch vertices the device may still be reading. That promise
        // holds because the copy starts at mRingStart, past the stretches drawn before.
        if (succeeded(Api::lockBuffer(mBuffer, ZBatchRing::lockFlags(mRingStart), &locked)) && locked) {
            const void* from = mKind == kDynamicTransformed
                                   ? static_cast<const void*>(mTransformed.get() + mRingStart)
                                   : static_cast<const void*>(mLit.get() + mRingStart);
            // Both copies use the same offsets. With mRingStart 12, 6 vertices collected and a
            // stride of 24, 144 bytes go to byte 288, and the draw below starts at vertex 12 with
            // 2 triangles.
            std::memcpy(static_cast<uint8_t*>(locked) + static_cast<size_t>(mRingStart) * info.stride, from,
                        static_cast<size_t>(mCollected) * info.stride);
            mBuffer->Unlock();
            // The device is asked again after the copy. If it is lost by now the draw is skipped,
            // but the ring still moves on past the copied vertices.
            if (!deviceLost<Api>()) {
                Api::setVertexFormat(device, info.fvf);
                Api::setStream(device, mBuffer, info.stride);
                device->DrawPrimitive(D3DPT_TRIANGLELIST, static_cast<uint32_t>(mRingStart),
                                      static_cast<uint32_t>(mCollected / 3));
            }
            mRingStart = ZBatchRing::advance(mRingStart, mCollected, mCapacity);
            mCollected = 0;
        }
    }
    mOpen = false;
}

// Must succeed before put is called n times, because put checks no bounds. It refuses a closed
// batch, a static one, and a primitive larger than the whole buffer.
template <typename Api> bool ZBatchDirect3D<Api>::makeRoom(int n) {
    if (!mOpen || (mKind != kDynamicTransformed && mKind != kDynamicLit) || n > mCapacity)
        return false;
    if (ZBatchRing::needsRestart(mRingStart, mCollected, n, mCapacity)) {
        // When the rest of the ring is too short, the collected vertices are drawn and the batch
        // reopens on the same surface at position 0. The order matters: endBatch still needs the
        // old mRingStart to find those vertices.
        Surface* surface = mSurface;
        endBatch();
        mRingStart = 0;
        beginBatch(surface);
    }
    return mOpen;
}

template <typename Api>
void ZBatchDirect3D<Api>::put(float x, float y, float z, float rhw, uint32_t color, float u, float v) {
    // Collected vertices follow the stretches already drawn: with mRingStart 12 and 3 collected,
    // the next goes to slot 15.
    const int slot = mRingStart + mCollected;
    if (mKind == kDynamicTransformed) {
        ZBatchGeometry::correct(state<Api>().correction, x, y);
        mTransformed[static_cast<size_t>(slot)] = TransformedVertex{x, y, z, rhw, color, u, v};
    } else {
        // The device transforms have y pointing up, so y is negated, and rhw is dropped since this
        // layout has no such field.
        mLit[static_cast<size_t>(slot)] = LitVertex{x, -y, z, color, u, v};
    }
    ++mCollected;
}

template <typename Api>
void ZBatchDirect3D<Api>::putQuad(const float (&x)[4], const float (&y)[4], const float (&u)[4],
                                  const float (&v)[4], uint32_t color) {
    // Expands four corners into the six vertices of two triangles, so the caller must have made
    // room for 6. The corners come as top-left, top-right, bottom-left, bottom-right, unlike the
    // outline order of blitArbitraryQuad.
    for (int corner : ZBatchGeometry::kQuadVertexOrder)
        put(x[corner], y[corner], 0, 1, color, u[corner], v[corner]);
}

// The surface's blit colour as a packed value, or white if there is none. The blend factor scales
// the alpha only.
template <typename Api> uint32_t ZBatchDirect3D<Api>::blitColor(float blend) const {
    const float* c = mSurface ? mSurface->blitColor() : nullptr;
    if (!c)
        return ZGraphicBlend::packColor(1, 1, 1, blend);
    return ZGraphicBlend::packColor(c[0], c[1], c[2], blend * c[3]);
}

template <typename Api>
void ZBatchDirect3D<Api>::fillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r,
                                       float g, float b, float a) {
    // Written as a negation so that a NaN alpha is refused too. It is tested before makeRoom, so
    // an invisible shape cannot cause a flush.
    if (!(a > 0) || !makeRoom(3))
        return;
    const uint32_t color = ZGraphicBlend::packColor(r, g, b, a);
    // These Direct3D versions put pixel centres at whole coordinates. Moving by half a pixel makes
    // an edge span from 10 to 20 run from 9.5 to 19.5, which covers exactly pixels 10 to 19.
    put(x1 - 0.5f, y1 - 0.5f, 0, 1, color, 0, 0);
    put(x2 - 0.5f, y2 - 0.5f, 0, 1, color, 0, 0);
    put(x3 - 0.5f, y3 - 0.5f, 0, 1, color, 0, 0);
}

template <typename Api>
void ZBatchDirect3D<Api>::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                                   float a) {
    if (!(a > 0) || !makeRoom(6))
        return;
    const float x[4] = {x1 - 0.5f, x2 - 0.5f, x1 - 0.5f, x2 - 0.5f};
    const float y[4] = {y1 - 0.5f, y1 - 0.5f, y2 - 0.5f, y2 - 0.5f};
    const float zero[4] = {0, 0, 0, 0};
    putQuad(x, y, zero, zero, ZGraphicBlend::packColor(r, g, b, a));
}

namespace {

// Turns the corner records of ZBatchGeometry into the separate arrays that putQuad takes, keeping
// their order.
void split(const ZBatchGeometry::Corner (&c)[4], float (&x)[4], float (&y)[4], float (&u)[4], float (&v)[4]) {
    for (int i = 0; i < 4; ++i) {
        x[i] = c[i].x;
        y[i] = c[i].y;
        u[i] = c[i].u;
        v[i] = c[i].v;
    }
}

} // namespace

template <typename Api>
void ZBatchDirect3D<Api>::blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                                   bool flipY) {
    if (!makeRoom(6))
        return;
    ZBatchGeometry::Corner corners[4];
    ZBatchGeometry::rectCorners(sx1, sy1, sx2, sy2, dx, dy, mDivisorX, mDivisorY, flipX, flipY, corners);
    float x[4], y[4], u[4], v[4];
    split(corners, x, y, u, v);
    putQuad(x, y, u, v, blitColor(1));
}

template <typename Api>
void ZBatchDirect3D<Api>::blitRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                     float angle, float zoom, float blend, bool flipX, bool flipY,
                                     float centreX, float centreY) {
    // A zoom or blend that is zero, negative or NaN draws nothing, and does so before makeRoom
    // could flush the batch.
    if (!(zoom > 0) || !(blend > 0) || !makeRoom(6))
        return;
    ZBatchGeometry::Corner corners[4];
    ZBatchGeometry::fxCorners(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, centreX, centreY, mDivisorX, mDivisorY,
                              flipX, flipY, corners);
    float x[4], y[4], u[4], v[4];
    split(corners, x, y, u, v);
    putQuad(x, y, u, v, blitColor(blend));
}

template <typename Api>
void ZBatchDirect3D<Api>::blitRectScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                         float zoom, float blend, float centreX, float centreY) {
    blitRectFx(sx1, sy1, sx2, sy2, dx, dy, 0, zoom, blend, false, false, centreX, centreY);
}

template <typename Api>
void ZBatchDirect3D<Api>::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                            float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                            float dx3, float dy3, float dx4, float dy4) {
    if (!makeRoom(6))
        return;
    const uint32_t color = blitColor(1);
    const float points[4][4] = {
        {dx1, dy1, sx1, sy1}, {dx2, dy2, sx2, sy2}, {dx3, dy3, sx3, sy3}, {dx4, dy4, sx4, sy4}};
    // The four points run round the outline, and the two triangles share the diagonal between the
    // second and the fourth point.
    for (int p : {0, 1, 3, 1, 2, 3})
        put(points[p][0] - 0.5f, points[p][1] - 0.5f, 0, 1, color, points[p][2] / mDivisorX,
            points[p][3] / mDivisorY);
}

template <typename Api>
void ZBatchDirect3D<Api>::blitTriangleZ(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                        float x1, float y1, float z1, float w1, float x2, float y2, float z2,
                                        float w2, float x3, float y3, float z3, float w3) {
    blitTriangleZColored(sx1, sy1, sx2, sy2, sx3, sy3, x1, y1, z1, w1, 1, 1, 1, x2, y2, z2, w2, 1, 1, 1, x3,
                         y3, z3, w3, 1, 1, 1);
}

template <typename Api>
void ZBatchDirect3D<Api>::blitTriangleZShaded(float sx1, float sy1, float sx2, float sy2, float sx3,
                                              float sy3, float x1, float y1, float z1, float w1, float i1,
                                              float x2, float y2, float z2, float w2, float i2, float x3,
                                              float y3, float z3, float w3, float i3) {
    blitTriangleZColored(sx1, sy1, sx2, sy2, sx3, sy3, x1, y1, z1, w1, i1, i1, i1, x2, y2, z2, w2, i2, i2, i2,
                         x3, y3, z3, w3, i3, i3, i3);
}

template <typename Api>
void ZBatchDirect3D<Api>::blitTriangleZColored(float sx1, float sy1, float sx2, float sy2, float sx3,
                                               float sy3, float x1, float y1, float z1, float w1, float r1,
                                               float g1, float b1, float x2, float y2, float z2, float w2,
                                               float r2, float g2, float b2, float x3, float y3, float z3,
                                               float w3, float r3, float g3, float b3) {
    // Limited to DYNTL buffers, whose vertices carry the rhw needed for perspective; the DYNL
    // layout would lose it.
    if (mKind != kDynamicTransformed || !makeRoom(3))
        return;
    const float* c = mSurface->blitColor();
    const float vertices[3][9] = {{sx1, sy1, x1, y1, z1, w1, r1, g1, b1},
                                  {sx2, sy2, x2, y2, z2, w2, r2, g2, b2},
                                  {sx3, sy3, x3, y3, z3, w3, r3, g3, b3}};
    for (const auto& p : vertices) {
        // Each row holds the source point, the screen point, z, w and the corner colour. The
        // corner colour scales the surface's red, green and blue, while alpha comes from the
        // surface alone.
        const uint32_t color = ZGraphicBlend::packColor(c[0] * p[6], c[1] * p[7], c[2] * p[8], c[3]);
        // The device expects the reciprocal of w and uses it to interpolate the texture in
        // perspective: a w of 4 gives 0.25. The absolute value drops the sign of w.
        put(p[2] - 0.5f, p[3] - 0.5f, p[4], std::fabs(1 / p[5]), color, p[0] / mDivisorX, p[1] / mDivisorY);
    }
}

// A non-null mStaticLock is the mark of a locked buffer for the other static calls. A second lock
// is ignored, and a failed one leaves it null, so the following setVertex calls do nothing.
template <typename Api> void ZBatchDirect3D<Api>::lockStaticBuffer() {
    if (mKind != kStatic3D || mStaticLock || !mBuffer)
        return;
    void* locked = nullptr;
    if (succeeded(Api::lockBuffer(mBuffer, 0, &locked)))
        mStaticLock = static_cast<StaticVertex*>(locked);
}

template <typename Api>
void ZBatchDirect3D<Api>::setVertex(int index, float x, float y, float z, float nx, float ny, float nz,
                                    float u, float v) {
    if (!mStaticLock)
        return;
    // A negative position means the index was refused, and the vertex is dropped.
    const int position = ZBatchRing::staticPosition(index, mCapacity);
    if (position < 0)
        return;
    mStaticLock[position] = StaticVertex{x, y, z, nx, ny, nz, u, v};
}

template <typename Api> void ZBatchDirect3D<Api>::unlockStaticBuffer() {
    if (!mStaticLock)
        return;
    if (mBuffer)
        mBuffer->Unlock();
    mStaticLock = nullptr;
}

template <typename Api> void ZBatchDirect3D<Api>::drawStatic(int first, int count, ZGraphic* surface) {
    int start = 0;
    int triangles = 0;
    // staticRange fills in the start vertex and the triangle count, or refuses the range.
    if (mKind != kStatic3D || !ZBatchRing::staticRange(first, count, mCapacity, start, triangles))
        return;
    // Nothing is drawn while the buffer is locked, so unlockStaticBuffer must come first. Unlike
    // endBatch, this leaves the world transform as the caller set it.
    if (deviceLost<Api>() || mStaticLock || !mBuffer)
        return;
    typename Api::Device* device = batchDevice<Api>().device;
    Surface::bindBlended(surface, 0);
    Api::setVertexFormat(device, kKinds[kStatic3D].fvf);
    Api::setStream(device, mBuffer, kKinds[kStatic3D].stride);
    device->DrawPrimitive(D3DPT_TRIANGLELIST, static_cast<uint32_t>(start), static_cast<uint32_t>(triangles));
}

// Reports a loss once: reading the flag clears it. The owner of a static batch must then write its
// vertices again, because a restored buffer does not bring them back.
template <typename Api> bool ZBatchDirect3D<Api>::wasBufferLost() {
    bool lost = mLost;
    mLost = false;
    return lost;
}

// The device pointer is copied here and not asked for again, so this must be called anew when the
// host's device changes. A null host detaches the batches.
template <typename Api> void ZBatchDirect3D<Api>::setBatchHost(ZD3DHost<Api>* host) {
    batchDevice<Api>().host = host;
    batchDevice<Api>().device = host ? host->device() : nullptr;
}

// Drops every device buffer but keeps capacity, kind and system-memory vertices, from which
// restoreBatchBuffers works. Each batch is marked as lost, even one that held no buffer.
template <typename Api> void ZBatchDirect3D<Api>::releaseBatchBuffers() {
    for (ZObjectListable* o = batches().first(); o; o = o->nextInList()) {
        auto* batch = static_cast<ZBatchDirect3D*>(o);
        batch->mLost = true;
        if (batch->mStaticLock && batch->mBuffer)
            batch->mBuffer->Unlock();
        batch->mStaticLock = nullptr;
        if (batch->mBuffer) {
            batch->mBuffer->Release();
            batch->mBuffer = nullptr;
        }
    }
}

template <typename Api> void ZBatchDirect3D<Api>::restoreBatchBuffers() {
    for (ZObjectListable* o = batches().first(); o; o = o->nextInList())
        static_cast<ZBatchDirect3D*>(o)->createDeviceBuffer();
}

// Vertices still waiting in an open batch are not drawn: the batch is closed here, and the next
// beginBatch sets the count to 0. Starting again at 0 makes the next lock discard the old
// contents.
template <typename Api> void ZBatchDirect3D<Api>::resetBatchFrames() {
    for (ZObjectListable* o = batches().first(); o; o = o->nextInList()) {
        auto* batch = static_cast<ZBatchDirect3D*>(o);
        batch->mRingStart = 0;
        batch->mOpen = false;
    }
}

template <typename Api> void ZBatchDirect3D<Api>::setBatchDevice(Window* window) {
    ZD3DWindowHost<Api>& host = ZD3DWindowHost<Api>::shared();
    // The window is set first because setBatchHost asks the host for its device straight away.
    host.setWindow(window);
    setBatchHost(window ? &host : nullptr);
}

// The headers of both concrete classes declare these instantiations extern, so the member code
// they link against is produced here, where the definitions are visible.
template class ZBatchDirect3D<ZD3D9Api>;
template class ZBatchDirect3D<ZD3D8Api>;
