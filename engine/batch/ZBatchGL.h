#pragma once
// The OpenGL vertex batch: primitives collected in client-side arrays (positions, texture
// coordinates and colours apart) and drawn with one glDrawArrays when the batch ends, quads
// and triangles never mixed in one batch; or a static buffer of 3D triangles kept in system
// memory and, where the driver has vertex-buffer objects, in one of those.
#include <memory>

#include "engine/batch/ZBatch.h"
#include "engine/graphic/ZObjectList.h"
#include "platform/gl/GlTypes.h"

class ZGraphicGL;

class ZBatchGL : public ZBatch {
public:
    ZBatchGL();
    ~ZBatchGL() override;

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
    bool wasBufferLost() override { return false; }

    // When the window goes: every live batch frees its arrays.
    static void freeAllBuffers();
    static ZObjectList& batches();

    // What the batch holds, for tests.
    int capacity() const { return mCapacity; }
    bool isOpen() const { return mOpen; }
    int quadVertices() const { return mQuadVertices; }
    int triangleVertices() const { return mTriangleVertices; }
    const float* positions() const { return mPositions.get(); }
    const float* textureCoordinates() const { return mTexCoords.get(); }
    const float* colors() const { return mColors.get(); }
    Platform::GL::GLuint bufferObject() const { return mBufferObject; }

private:
    // Ends and begins the batch again when the primitive does not fit or is of the other shape.
    bool makeRoom(bool quad);
    void putVertex(int index, bool quad, float x, float y, float z, float w, float u, float v,
                   const float (&color)[4]);
    void putQuad(const float (&x)[4], const float (&y)[4], const float (&u)[4], const float (&v)[4],
                 const float (&color)[4]);
    void putTriangleZ(const float (&s)[6], const float (&xyzw)[12], const float (&colors)[3][4]);
    void blitColor(float blend, float (&out)[4]) const;
    float height() const;

    int mCapacity = 0;
    std::unique_ptr<float[]> mPositions;
    std::unique_ptr<float[]> mTexCoords;
    std::unique_ptr<float[]> mColors;
    std::unique_ptr<float[]> mStatic;
    bool mOpen = false;
    bool mStaticLocked = false;
    Platform::GL::GLuint mBufferObject = 0;
    ZGraphicGL* mSurface = nullptr;
    float mDivisorX = 1;
    float mDivisorY = 1;
    int mQuadVertices = 0;
    int mTriangleVertices = 0;
};
