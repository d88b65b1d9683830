#pragma once
// The corners of the batches' quads: placement on pixel centres, zoom about a fixed point,
// rotation, flips, texture coordinates and the 4:3 correction of screen-space vertices.
namespace ZBatchGeometry {

struct Corner {
    float x, y, u, v;
};

// The 4:3 correction the screen-space (DYNTL) vertices get.
struct Correction {
    bool on = false;
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
};

// Corner order of a quad: top-left, top-right, bottom-left, bottom-right. The six vertices of
// the two triangles take the corners in this order.
constexpr int kQuadVertexOrder[6] = {0, 1, 2, 1, 3, 2};

// A source rectangle at (dx, dy), unscaled; destination points on pixel centres (- 0.5).
void rectCorners(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float divisorX,
                 float divisorY, bool flipX, bool flipY, Corner out[4]);

// The same zoomed about (w / 2 + centreX, h / 2 + centreY) and turned by angle degrees
// (counter-clockwise on the screen for a positive angle) about the middle of the zoomed quad.
void fxCorners(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
               float centreX, float centreY, float divisorX, float divisorY, bool flipX, bool flipY,
               Corner out[4]);

// Applies the correction to a screen-space point.
void correct(const Correction& correction, float& x, float& y);

} // namespace ZBatchGeometry
