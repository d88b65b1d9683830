#pragma once
// A Direct3D vertex batch: a system-memory copy of the vertices and a default-pool device
// buffer used as a ring (DISCARD at its start, NOOVERWRITE after), or a static buffer of 3D
// triangles. One implementation for both Direct3D versions (ZD3D9Api, ZD3D8Api), each with its
// own list of batches and its own device.
#include <cstdint>
#include <memory>

#include "engine/batch/ZBatch.h"
#include "engine/graphic/ZObjectList.h"

template <typename Api> class ZD3DHost;
template <typename Api> class ZGraphicDirect3D;

template <typename Api> class ZBatchDirect3D : public ZBatch {
public:
    using VertexBuffer = typename Api::VertexBuffer;
    using Window = typename Api::Window;
    using Surface = ZGraphicDirect3D<Api>;

    // Screen-space vertex.
    struct TransformedVertex {
        float x, y, z, rhw;
        uint32_t color;
        float u, v;
    };
    // Vertex through the device transforms (y is the negated game y).
    struct LitVertex {
        float x, y, z;
        uint32_t color;
        float u, v;
    };
    // Static 3D vertex with its normal.
    struct StaticVertex {
        float x, y, z, nx, ny, nz, u, v;
    };

    ZBatchDirect3D();
    ~ZBatchDirect3D() override;

    bool allocate(int quads) override;
    bool allocateBuffer(int vertices, int kind) override;
    void freeBuffer() override;
    void beginBatch(ZGraphic* surface) override;
    void endBatch() override;
    void fillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                      float a) override;
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                  bool flipY) override;
    void blitRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                    float blend, bool flipX, bool flipY, float centreX, float centreY) override;
    void blitRectScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                        float blend, float centreX, float centreY) override;
    void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                           float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                           float dx4, float dy4) override;
    void blitTriangleZ(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float x1, float y1,
                       float z1, float w1, float x2, float y2, float z2, float w2, float x3, float y3,
                       float z3, float w3) override;
    void blitTriangleZShaded(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float x1,
                             float y1, float z1, float w1, float i1, float x2, float y2, float z2, float w2,
                             float i2, float x3, float y3, float z3, float w3, float i3) override;
    void blitTriangleZColored(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float x1,
                              float y1, float z1, float w1, float r1, float g1, float b1, float x2, float y2,
                              float z2, float w2, float r2, float g2, float b2, float x3, float y3, float z3,
                              float w3, float r3, float g3, float b3) override;
    void lockStaticBuffer() override;
    void setVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u,
                   float v) override;
    void unlockStaticBuffer() override;
    void drawStatic(int first, int count, ZGraphic* surface) override;
    bool wasBufferLost() override;

    // Back-end operations called by the window.
    static void setBatchDevice(Window* window);
    static void setBatchHost(ZD3DHost<Api>* host);
    static void releaseBatchBuffers();
    static void restoreBatchBuffers();
    // End of frame: every batch restarts its ring at 0 and is closed.
    static void resetBatchFrames();
    static ZObjectList& batches();

    // What the batch holds, for tests.
    int capacity() const { return mCapacity; }
    int kind() const { return mKind; }
    int ringStart() const { return mRingStart; }
    int collected() const { return mCollected; }
    bool isOpen() const { return mOpen; }
    VertexBuffer* deviceBuffer() const { return mBuffer; }
    const TransformedVertex* transformedVertices() const { return mTransformed.get(); }
    const LitVertex* litVertices() const { return mLit.get(); }

private:
    bool createDeviceBuffer();
    bool makeRoom(int n);
    // Writes one vertex of the current batch; x and y are already on pixel centres.
    void put(float x, float y, float z, float rhw, uint32_t color, float u, float v);
    void putQuad(const float (&x)[4], const float (&y)[4], const float (&u)[4], const float (&v)[4],
                 uint32_t color);
    uint32_t blitColor(float blend) const;

    int mCapacity = 0;
    int mKind = -1;
    VertexBuffer* mBuffer = nullptr;
    std::unique_ptr<TransformedVertex[]> mTransformed;
    std::unique_ptr<LitVertex[]> mLit;
    StaticVertex* mStaticLock = nullptr;
    bool mOpen = false;
    Surface* mSurface = nullptr;
    float mDivisorX = 1;
    float mDivisorY = 1;
    int mRingStart = 0;
    int mCollected = 0;
    bool mLost = false;
};
