#pragma once
// A vertex batch: many small primitives that use one surface, collected in memory and sent
// to the device in one draw call, or a static buffer of 3D triangles written once and drawn
// many times. One concrete class per renderer back end, made only by ZSystem::createBatch.
// The order of the virtual operations is part of the interface and is kept as it stands.
#include "engine/graphic/ZObjectListable.h"

class ZGraphic;

class ZBatch : public ZObjectListable {
public:
    // Buffer kinds.
    static constexpr int kDynamicTransformed = 0; // DYNTL: screen-space vertices
    static constexpr int kDynamicLit = 1;         // DYNL: vertices through the device transforms
    static constexpr int kStatic3D = 2;           // STAT3D: static triangles with normals

    ~ZBatch() override = default;

    // A DYNL buffer of six vertices per quad.
    virtual bool allocate(int quads) = 0;
    virtual bool allocateBuffer(int vertices, int kind) = 0;
    virtual void freeBuffer() = 0;
    virtual void beginBatch(ZGraphic* surface) = 0;
    virtual void endBatch() = 0;
    virtual void fillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g,
                              float b, float a) = 0;
    virtual void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                          bool flipY) = 0;
    virtual void blitRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                            float zoom, float blend, bool flipX, bool flipY, float centreX,
                            float centreY) = 0;
    virtual void blitRectScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                                float blend, float centreX, float centreY) = 0;
    virtual void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                   float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                   float dx3, float dy3, float dx4, float dy4) = 0;
    virtual void blitTriangleZ(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float x1,
                               float y1, float z1, float w1, float x2, float y2, float z2, float w2, float x3,
                               float y3, float z3, float w3) = 0;
    virtual void blitTriangleZShaded(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                     float x1, float y1, float z1, float w1, float i1, float x2, float y2,
                                     float z2, float w2, float i2, float x3, float y3, float z3, float w3,
                                     float i3) = 0;
    virtual void blitTriangleZColored(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                      float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                                      float x2, float y2, float z2, float w2, float r2, float g2, float b2,
                                      float x3, float y3, float z3, float w3, float r3, float g3,
                                      float b3) = 0;
    virtual void lockStaticBuffer() = 0;
    virtual void setVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u,
                           float v) = 0;
    virtual void unlockStaticBuffer() = 0;
    virtual void drawStatic(int first, int count, ZGraphic* surface) = 0;
    virtual bool wasBufferLost() = 0;
};
