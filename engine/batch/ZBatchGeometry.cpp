/*
 * Fills the four corners of a textured quad from a source rectangle and a destination, as plain
 * arithmetic with no shared state. Place and texture coordinates are worked out separately, so
 * flips, zoom and rotation can be combined freely. The screen-space correction is a step of its
 * own that works on one point at a time.
 */
#include "engine/batch/ZBatchGeometry.h"

#include <cmath>
#include <utility>

namespace ZBatchGeometry {
namespace {

void setTexture(float sx1, float sy1, float sx2, float sy2, float divisorX, float divisorY, bool flipX,
                bool flipY, Corner out[4]) {
    float uLeft = sx1 / divisorX;
    float uRight = sx2 / divisorX;
    float vTop = sy1 / divisorY;
    float vBottom = sy2 / divisorY;
    // A flip swaps only the texture edges; the corners keep their places and their order.
    if (flipX)
        std::swap(uLeft, uRight);
    if (flipY)
        std::swap(vTop, vBottom);
    out[0].u = out[2].u = uLeft;
    out[1].u = out[3].u = uRight;
    out[0].v = out[1].v = vTop;
    out[2].v = out[3].v = vBottom;
}

void setPlace(float left, float top, float right, float bottom, Corner out[4]) {
    out[0].x = out[2].x = left;
    out[1].x = out[3].x = right;
    out[0].y = out[1].y = top;
    out[2].y = out[3].y = bottom;
}

} // namespace

void rectCorners(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float divisorX,
                 float divisorY, bool flipX, bool flipY, Corner out[4]) {
    float left = dx - 0.5f;
    float top = dy - 0.5f;
    setPlace(left, top, left + (sx2 - sx1), top + (sy2 - sy1), out);
    setTexture(sx1, sy1, sx2, sy2, divisorX, divisorY, flipX, flipY, out);
}

void fxCorners(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
               float centreX, float centreY, float divisorX, float divisorY, bool flipX, bool flipY,
               Corner out[4]) {
    float w = sx2 - sx1;
    float h = sy2 - sy1;
    float px = w / 2 + centreX;
    float py = h / 2 + centreY;
    // The fixed point stays put because left moves by px - zoom * px: with w = 100, centreX = 0
    // and zoom = 2, px is 50 and left moves 50 pixels back.
    float left = (dx - 0.5f) + px - zoom * px;
    float top = (dy - 0.5f) + py - zoom * py;
    setPlace(left, top, left + zoom * w, top + zoom * h, out);
    if (angle != 0) {
        float theta = angle * 3.1415927f / 180.0f;
        float c = std::cos(theta);
        float s = std::sin(theta);
        float mx = left + zoom * w / 2;
        float my = top + zoom * h / 2;
        // Both offsets are read before either coordinate is written, since each result needs the
        // old x and y. At 90 degrees a corner at offset (1, 0) lands at (0, -1), above the middle.
        for (int i = 0; i < 4; ++i) {
            float x = out[i].x - mx;
            float y = out[i].y - my;
            out[i].x = mx + x * c + y * s;
            out[i].y = my - x * s + y * c;
        }
    }
    setTexture(sx1, sy1, sx2, sy2, divisorX, divisorY, flipX, flipY, out);
}

void correct(const Correction& correction, float& x, float& y) {
    if (!correction.on)
        return;
    x = x * correction.scaleX + correction.offsetX;
    y = y * correction.scaleY + correction.offsetY;
}

} // namespace ZBatchGeometry
